// The 640 x 480 full screen: the field in the middle with black beside it, transitions kept to
// the field, the 480-high screen's bottom bound and raised y values, and the full-screen
// display set up and given back.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/backgrounds.h"
#include "game/game_state.h"
#include "game/ranking.h"
#include "game/ship.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"
#include "shots/pool_routines.h"
#include "shots/pools.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

constexpr int kLeft = 140, kRight = 500;  // the field's screen columns
constexpr std::uint32_t kTitleColour = 0xF80000u;
constexpr std::uint32_t kBackdropColour = 0x00F800u;
constexpr std::uint32_t kRankingColour = 0x0000F8u;

class ScreenLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.host().UseEmbeddedResources(false);
    // Pictures as wide as the field or wider, so any of them drawn unclipped would reach past
    // the field's edges.
    program_.AddAllAssets(
        {"IMAGE/TITLEC.BMP", "IMAGE/BACK/Kiti01.BMP", "IMAGE/RANKING1.BMP", "IMAGE/SUJI09_2.BMP"});
    program_.AddPicture("IMAGE/TITLEC.BMP", 360, 480, [](int, int) { return kTitleColour; });
    program_.AddPicture("IMAGE/BACK/Kiti01.BMP", 360, 360,
                        [](int, int) { return kBackdropColour; });
    program_.AddPicture("IMAGE/RANKING1.BMP", 400, 100, [](int, int) { return kRankingColour; });
    program_.AddPicture("IMAGE/SUJI09_2.BMP", 200, 25, [](int, int) { return kRankingColour; });
    program_.LoadAssets();
  }

  // Pixels of the last picture outside the field that are not black.
  int LitBesideTheField() {
    int lit = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if ((x < kLeft || x >= kRight) && program_.host().PixelAt(x, y) != 0) ++lit;
    return lit;
  }
  int FieldPixelsOf(std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = kLeft; x < kRight; ++x) n += program_.host().PixelAt(x, y) == colour;
    return n;
  }

  GameProgram program_;
};

TEST_F(ScreenLayout, TheScreenIsFullScreen640x480WithTheFieldInTheMiddle) {
  EXPECT_EQ(ScreenWidth, 640);
  EXPECT_EQ(ScreenHeight, 480);
  EXPECT_EQ(ViewRect.left, kLeft);
  EXPECT_EQ(ViewRect.top, 0);
  EXPECT_EQ(ViewRect.right, kRight);
  EXPECT_EQ(ViewRect.bottom, 480);
  const zv::ScriptHost& host = program_.host();
  EXPECT_TRUE(host.FullScreen());
  EXPECT_EQ(host.DisplayModeWidth(), 640);
  EXPECT_EQ(host.DisplayModeHeight(), 480);
  // The earlier edition runs full screen at 16 bits whatever the desktop's depth.
  EXPECT_EQ(host.DisplayModeBits(), 16);
  EXPECT_EQ(DisplayBits, 16);
  EXPECT_TRUE(host.CursorConfined());
  EXPECT_FALSE(host.Minimised());

  zvSystem::Shutdown();
  EXPECT_FALSE(host.FullScreen()) << "the desktop gets its display mode back";
  EXPECT_TRUE(host.Minimised());
  EXPECT_FALSE(host.CursorConfined());
}

TEST_F(ScreenLayout, TitleFillsTheFieldFromTheTopAndTheSidesStayBlack) {
  StepFrame(kSixteenth);
  // The 480-high title picture sits at y 0 here, so it covers the whole field.
  EXPECT_EQ(FieldPixelsOf(program_.host().PixelAt(kLeft, 0)), 360 * 480);
  EXPECT_NE(program_.host().PixelAt(kLeft, 0), 0u);
  EXPECT_NE(program_.host().PixelAt(kRight - 1, 479), 0u);
  EXPECT_EQ(LitBesideTheField(), 0);
}

TEST_F(ScreenLayout, TheTitlesDissolveAndTheBackdropStayInsideTheField) {
  StepFrame(kSixteenth);
  const std::uint32_t title = program_.host().PixelAt(kLeft, 0);
  TapKey(VK_RETURN);
  StepFrame(kSixteenth);  // the title acts on Enter after its present
  ASSERT_EQ(SceneNumber, 2);
  // Stage 1's first frames: its backdrop (360 wide at the field's x - 40) and, over it, the
  // shaken rows of the captured title.
  for (int frame = 0; frame < 10; ++frame) {
    SCOPED_TRACE(frame);
    StepFrame(kSixteenth);
    ASSERT_GT(TransitionStep, 0);
    EXPECT_GT(FieldPixelsOf(title), 0) << "the old picture shows in the field";
    EXPECT_EQ(LitBesideTheField(), 0);
  }
}

TEST_F(ScreenLayout, RankingBoardIsCentredOnTheLowerScreen) {
  zvDraw::ClearScreen();
  DrawRanking();
  zvDraw::Present();
  const zv::ScriptHost& host = program_.host();
  // The 400-wide heading starts 20 left of the field and 40 from the top, clipped to the field.
  EXPECT_EQ(host.PixelAt(kLeft, 39), 0u);
  EXPECT_NE(host.PixelAt(kLeft, 40), 0u);
  EXPECT_NE(host.PixelAt(kRight - 1, 139), 0u);
  EXPECT_EQ(host.PixelAt(kLeft, 140), 0u);
  EXPECT_EQ(LitBesideTheField(), 0);
  // The first row's place digit at (field + 10, 165).
  EXPECT_EQ(host.PixelAt(kLeft + 10, 164), 0u);
  EXPECT_NE(host.PixelAt(kLeft + 10, 165), 0u);
}

TEST_F(ScreenLayout, ANewGameStartsLowerDownAndLaysTheBackgroundsFromTheTop) {
  StartNewGameAt(2);
  EXPECT_EQ(PlayerX, 290);
  EXPECT_EQ(PlayerY, 400);
  EXPECT_EQ(Stage1Backdrop.x, 100);
  EXPECT_EQ(Stage1Backdrop.y, 120);
  EXPECT_EQ(Stage1Strip[0].x, 100);
  EXPECT_EQ(Stage1Strip[0].y, 0);
  EXPECT_EQ(Stage1Strip[1].y, -480);
}

TEST_F(ScreenLayout, ShipKeepsToTheFieldAndCannotGoBelow420) {
  StartNewGameAt(3);
  FrameSeconds = kEighth;
  struct Case {
    int key;
    float wantX, wantY;
  };
  const Case cases[] = {
      {VK_LEFT, 140, 300}, {VK_RIGHT, 440, 300}, {VK_UP, 290, 100}, {VK_DOWN, 290, 420}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    for (int vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) program_.host().SetKeyDown(vk, false);
    MovePlayer();
    PlayerX = 290;
    PlayerY = 300;
    program_.host().SetKeyDown(c.key, true);
    for (int i = 0; i < 40; ++i) MovePlayer();
    EXPECT_EQ(PlayerX, c.wantX);
    EXPECT_EQ(PlayerY, c.wantY);
  }
}

TEST_F(ScreenLayout, AFallingShotIsDroppedOnceItPasses480) {
  FrameSeconds = kSixteenth;  // the drop falls 17.5 pixels a frame
  PlayerX = PlayerY = 1000;
  PlayerAlive = 1;
  struct Case {
    float y;
    bool dropped;
  };
  for (const Case c : {Case{462.5f, false}, Case{463, true}}) {
    SCOPED_TRACE(c.y);
    ParkPool(PoolId::Stage1DropA);
    LaneShot& r = PoolRecords<LaneShot>(PoolId::Stage1DropA)[0];
    r.x = 300;
    r.y = c.y;
    r.active = 1;
    MoveShotPool(PoolId::Stage1DropA);
    EXPECT_EQ(r.active, c.dropped ? 0 : 1);
    EXPECT_EQ(r.y, c.dropped ? 2550 : 480);
  }
}

}  // namespace
