// The game's own start-up loads every generated picture and sound without an error box, from
// the tree beside the program and, with no tree there, from the program's resources.
#include <gtest/gtest.h>

#include "asset_tree.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "platform/draw/sprite_table.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "support/frame_stepper.h"

namespace {

using zvtest::GameProgram;

// Each test ends the program's sound as its shutdown does, so that the next test's program
// starts from a closed device.
class AssetLoading : public ::testing::Test {
 protected:
  void TearDown() override { zvSound::ReleaseAll(); }
  GameProgram program;
};

void ExpectEverythingLoaded(GameProgram& program) {
  EXPECT_TRUE(program.host().ErrorBoxes().empty());
  for (const auto& box : program.host().ErrorBoxes())
    ADD_FAILURE() << box.title << ": " << box.text;
  EXPECT_EQ(ImgCOIN1, 4);
  EXPECT_EQ(ImgVAL402, 181);
  EXPECT_EQ(ImgVAL402Spare, 182);
  EXPECT_EQ(ImgCONTINU1, 241);
  EXPECT_EQ(SndSHOT, 0);
  EXPECT_EQ(SndBOM, 1);
  // The slots hold the generated pictures at their full size.
  EXPECT_EQ(SpriteTable[ImgBOSS71].width, 500);
  EXPECT_EQ(SpriteTable[ImgBOSS71].height, 400);
  EXPECT_EQ(SpriteTable[ImgBBACK1S].width, 360);
  EXPECT_EQ(SpriteTable[ImgBBACK1S].height, 480);
  for (int i = 0; i < kAssetLoadCount; ++i) {
    if (kAssetLoads[i].kind == AssetKind::Picture) {
      EXPECT_NE(SpriteTable[*kAssetLoads[i].global].surface, nullptr) << kAssetLoads[i].path;
    }
  }
}

TEST_F(AssetLoading, FromTheTreeBesideTheProgram) {
  program.host().UseEmbeddedResources(false);
  program.host().SetExeFolder(assets_test::BuildDir() + "/");
  program.LoadAssets();
  ExpectEverythingLoaded(program);
}

TEST_F(AssetLoading, FromTheProgramsOwnResourcesWhenNoTreeIsThere) {
  program.host().UseEmbeddedResources(true);
  program.host().SetExeFolder("/nonexistent/zorvant-without-its-folders/");
  program.LoadAssets();
  ExpectEverythingLoaded(program);
}

TEST_F(AssetLoading, TheTitleFrameShowsTheTitlePictureUpright) {
  program.LoadAssets();  // from the program's own resources
  ASSERT_TRUE(program.host().ErrorBoxes().empty());
  zvtest::EnterScene(1);
  zvtest::StepFrame(zvtest::kEighth);
  const auto title = assets_test::LoadPicture("IMAGE/TITLEC.BMP");
  ASSERT_TRUE(title.has_value());
  int mismatches = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 360; ++x)
      if (program.host().PixelAt(x, 60 + y) != title->pixels[static_cast<std::size_t>(y) * 360 + x])
        ++mismatches;
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(program.host().PixelAt(180, 30), 0u) << "the band above the picture stays black";
}

}  // namespace
