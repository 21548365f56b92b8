// Start-up loading: every picture lands in the slot its place in the load table gives it,
// whether or not the pictures before it could be loaded.
#include "game/load_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/game_state.h"
#include "platform/platform_state.h"
#include "support/frame_stepper.h"

namespace {

using zvtest::GameProgram;

// The sprite slot the table's n-th picture takes: slots 0 to 3 are the screen's own, and the
// sounds take no sprite slot.
std::vector<int> ExpectedPictureSlots(const std::string& missing = "") {
  std::vector<int> slots;
  int slot = 4;
  for (int i = 0; i < kAssetLoadCount; ++i) {
    if (kAssetLoads[i].kind == AssetKind::Sound) {
      slots.push_back(-1);
      continue;
    }
    slots.push_back(kAssetLoads[i].path == missing ? 0 : slot);
    ++slot;
  }
  return slots;
}

TEST(LoadAssets, EveryPictureTakesTheSlotOfItsPlaceInTheTable) {
  GameProgram program;
  program.LoadStandInAssets();

  EXPECT_TRUE(program.host().ErrorBoxes().empty());
  EXPECT_EQ(kAssetLoadCount, 240);
  const std::vector<int> expected = ExpectedPictureSlots();
  for (int i = 0; i < kAssetLoadCount; ++i) {
    if (kAssetLoads[i].kind == AssetKind::Sound) continue;
    EXPECT_EQ(*kAssetLoads[i].global, expected[i]) << kAssetLoads[i].path;
  }
  EXPECT_EQ(ImgCOIN1, 4);
  EXPECT_EQ(ImgZFIRE2, 227);
  EXPECT_EQ(ImgKiti01, 228);  // the two sounds between them take no sprite slot
  EXPECT_EQ(ImgCONTINU1, 241);
  EXPECT_EQ(ImgVAL402, 181);
  EXPECT_EQ(ImgVAL402Spare, 182);
  EXPECT_GE(SndSHOT, 0);
  EXPECT_GE(SndBOM, 0);
  EXPECT_NE(SndSHOT, SndBOM);
}

TEST(LoadAssets, AMissingPictureKeepsSlotZeroAndShiftsNothing) {
  for (const char* missing : {"IMAGE/COIN1.BMP", "IMAGE/MYMY.BMP", "IMAGE/CONTINU1.BMP"}) {
    SCOPED_TRACE(missing);
    GameProgram program;
    program.host().UseEmbeddedResources(false);
    program.AddAllAssets({missing});
    program.LoadAssets();

    ASSERT_EQ(program.host().ErrorBoxes().size(), 1u);
    EXPECT_NE(program.host().ErrorBoxes()[0].text.find("zvDraw::LoadObject"), std::string::npos);
    const std::vector<int> expected = ExpectedPictureSlots(missing);
    for (int i = 0; i < kAssetLoadCount; ++i) {
      if (kAssetLoads[i].kind == AssetKind::Sound) continue;
      EXPECT_EQ(*kAssetLoads[i].global, expected[i]) << kAssetLoads[i].path;
    }
  }
}

// The pictures are decoded on worker threads while the window is made, but each failed load
// shows its box when the load runs, in the table's order, among the sounds' own boxes.
TEST(LoadAssets, EachFailedLoadShowsItsBoxInTheTablesOrder) {
  GameProgram program;
  const std::filesystem::path folder =
      std::filesystem::path(testing::TempDir()) / ("zv-load-order-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "IMAGE");
  // A file that is no picture, beside the program, with no resource to fall back on.
  std::ofstream(folder / "IMAGE" / "ZFIRE2.BMP") << "BM damaged";
  program.host().SetExeFolder(folder.string() + "/");
  program.host().UseEmbeddedResources(false);
  program.AddAllAssets({"IMAGE/ZFIRE2.BMP", "SOUND/BOM.WAV", "IMAGE/BACK/Kiti01.BMP"});
  program.LoadAssets();
  std::filesystem::remove_all(folder);

  std::vector<std::string> captions;
  for (const auto& box : program.host().ErrorBoxes())
    captions.push_back(box.text.substr(0, box.text.find(" : ")));
  EXPECT_EQ(captions, (std::vector<std::string>{"zvDraw::LoadObject", "zvSound::LoadObject",
                                                "zvDraw::LoadObject"}));
  EXPECT_EQ(ImgZFIRE2, 0);
  EXPECT_EQ(SndBOM, -1);
  EXPECT_EQ(ImgKiti01, 0);
  EXPECT_EQ(ImgBBACK1S, 229);
}

TEST(LoadAssets, AMissingSoundKeepsTheFailureValue) {
  GameProgram program;
  program.host().UseEmbeddedResources(false);
  program.AddAllAssets({"SOUND/BOM.WAV"});
  program.LoadAssets();
  EXPECT_EQ(SndBOM, -1);
  EXPECT_GE(SndSHOT, 0);
  EXPECT_EQ(ImgKiti01, 228);
  EXPECT_EQ(ImgCONTINU1, 241);
}

TEST(LoadAssets, SetsUpTheFieldTheHighScoreAndTheTitle) {
  GameProgram program;
  program.host().UseEmbeddedResources(false);
  program.AddAllAssets();
  HiScore = 77;
  program.LoadAssets();

  EXPECT_EQ(ScreenWidth, 360);
  EXPECT_EQ(ScreenHeight, 600);
  EXPECT_EQ(ViewRect.left, FieldLeft);
  EXPECT_EQ(ViewRect.top, 0);
  EXPECT_EQ(ViewRect.right, FieldLeft + 360);
  EXPECT_EQ(ViewRect.bottom, 600);
  EXPECT_EQ(HiScore, 500);
  // A new game's state, so that the title has a ship position and a life counter to show.
  EXPECT_EQ(LifeCounter, 999);
  EXPECT_EQ(PlayerX, FieldLeft + 150.0f);
  EXPECT_EQ(PlayerY, 520.0f);
  // The loop enters the title on its first frame.
  EXPECT_EQ(SceneNumber, 1);
  EXPECT_EQ(PrevScene, 0);
}

}  // namespace
