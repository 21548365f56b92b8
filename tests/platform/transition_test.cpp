// The screen transitions the present draws from the captured old picture in slot 1.
#include <gtest/gtest.h>

#include "platform/crt_random.h"
#include "platform/draw/draw_surfaces.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform_fixture.h"

namespace {

class TransitionTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    host.UseEmbeddedResources(false);
    OpenScreen();
    // The old picture: every pixel tells where it was.
    zv::Surface* back = GetBackSurface();
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 360; ++x) back->SetRgb(x, y, Old(x, y));
    zvDraw::CaptureScreen(1, 0, 0, 360, 600);
    zvDraw::ClearScreen();  // the new scene draws nothing: black
    zvDraw::SetVSync(0);
  }
  static std::uint32_t Old(int x, int y) { return 0x800000u | (y << 9) | x; }
  static int OldX(std::uint32_t c) { return static_cast<int>(c & 0x1FF); }
  static int OldY(std::uint32_t c) { return static_cast<int>((c >> 9) & 0x3FF); }
  void Start(int type, int steps, int step, int direction) {
    TransitionType = type;
    TransitionSteps = steps;
    TransitionStep = step;
    TransitionDirection = direction;
  }
};

TEST_F(TransitionTest, TheGamesShakingTransitionRunsTwentySixPresents) {
  const int n = 26;
  SeedRand(4242);
  Start(3, n, n, -1);
  std::uint32_t replay = 4242;  // the offsets the shake must draw, row by row, top to bottom
  for (int present = 1; present <= n; ++present) {
    SCOPED_TRACE(present);
    const int s = n - present + 1;
    ASSERT_EQ(TransitionStep, s);
    zvDraw::ClearScreen();
    zvDraw::Present();
    for (int y = 0; y < 600; ++y) {
      if (y % s == 0) {
        // Rows that are multiples of the step show the new frame.
        ASSERT_EQ(host.PixelAt(180, y), 0u) << y;
        continue;
      }
      replay = replay * 214013u + 2531011u;
      const int draw = static_cast<int>((replay >> 16) & 0x7FFF);
      const int dx = draw % (2 * (n - s) + 2) - (n - s) - 1;
      ASSERT_GE(dx, -(n - s + 1));
      ASSERT_LE(dx, n - s);
      ASSERT_EQ(host.PixelAt(180, y), Old(180 - dx, y)) << y;
      // The strip that the shift uncovers shows the new frame.
      if (dx < 0) {
        ASSERT_EQ(host.PixelAt(359, y), 0u);
      }
      if (dx > 0) {
        ASSERT_EQ(host.PixelAt(0, y), 0u);
      }
    }
    if (present == 1) {
      // The first present: every 26th row new, each old row shifted by -1 or 0.
      EXPECT_EQ(host.PixelAt(5, 26), 0u);
      EXPECT_EQ(OldY(host.PixelAt(5, 27)), 27);
    }
  }
  // The last present (s = 1) showed only the new frame, and the transition is over.
  for (int y = 0; y < 600; y += 37) EXPECT_EQ(host.PixelAt(100, y), 0u);
  EXPECT_EQ(TransitionStep, 0);
  EXPECT_EQ(TransitionDirection, 0);
  zvDraw::Present();
  EXPECT_EQ(host.PixelAt(100, 1), 0u);
}

TEST_F(TransitionTest, EachTypeDrawsTheOldPictureWhereItBelongs) {
  // A 128 x 48 tile strip for type 0.
  host.AddResource("IMAGE/TILE.BMP", "BITMAP", [] {
    std::vector<std::uint32_t> px(128 * 48);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 128; ++x) px[y * 128 + x] = Old(x, y);
    return MakeBmp(128, 48, px);
  }());
  const int tiles = zvDraw::LoadObject("IMAGE/TILE.BMP", 2);
  ASSERT_NE(tiles, 0);

  constexpr int kNew = -1;
  const struct {
    int type, steps, step, direction;
    int x, y;
    int fromX, fromY;  // the old picture's pixel shown there, or kNew
  } cases[] = {
      {0, 0, 2, 1, 0, 0, 64, 0},        {0, 0, 2, 1, 70, 50, 70, 2},
      {0, 0, 2, 1, 100, 500, kNew, 0},  {1, 10, 10, -1, 5, 0, kNew, 0},
      {1, 10, 10, -1, 5, 1, 5, 1},      {1, 10, 10, -1, 5, 20, kNew, 0},
      {2, 10, 3, -1, 5, 3, 5, 3},       {2, 10, 3, -1, 5, 4, kNew, 0},
      {2, 10, 3, -1, 5, 9, kNew, 0},    {2, 10, 3, -1, 5, 10, 5, 10},
      {5, 10, 10, -1, 9, 0, 9, 60},     {5, 10, 10, -1, 9, 540, kNew, 0},
      {6, 10, 10, -1, 9, 59, kNew, 0},  {6, 10, 10, -1, 9, 60, 9, 0},
      {7, 10, 10, -1, 0, 7, 36, 7},     {7, 10, 10, -1, 324, 7, kNew, 0},
      {8, 10, 9, -1, 35, 7, kNew, 0},   {8, 10, 9, -1, 72, 7, 0, 7},
      {9, 10, 10, -1, 9, 0, 9, 30},     {9, 10, 10, -1, 9, 270, kNew, 0},
      {9, 10, 10, -1, 9, 329, kNew, 0}, {9, 10, 10, -1, 9, 330, 9, 300},
      {10, 10, 10, -1, 0, 9, 18, 9},    {10, 10, 10, -1, 170, 9, kNew, 0},
      {10, 10, 10, -1, 198, 9, 180, 9}, {11, 10, 4, -1, 143, 9, 143, 9},
      {11, 10, 4, -1, 144, 9, kNew, 0}, {12, 10, 4, -1, 251, 9, kNew, 0},
      {12, 10, 4, -1, 252, 9, 252, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "type " << c.type << " s " << c.step << " at " << c.x << "," << c.y);
    Start(c.type, c.steps, c.step, c.direction);
    TransitionTileSlot = tiles;
    zvDraw::ClearScreen();
    zvDraw::Present();
    if (c.fromX == kNew)
      EXPECT_EQ(host.PixelAt(c.x, c.y), 0u);
    else
      EXPECT_EQ(host.PixelAt(c.x, c.y), Old(c.fromX, c.fromY));
  }
}

TEST_F(TransitionTest, EveryTypeEndsAfterItsSteps) {
  for (int type = 0; type <= 12; ++type) {
    SCOPED_TRACE(type);
    // Type 0 counts up to 10; the others count down from N.
    const int direction = type == 0 ? 1 : -1;
    Start(type, 12, type == 0 ? 1 : 12, direction);
    int presents = 0;
    while (TransitionStep != 0 && presents < 100) {
      zvDraw::Present();
      ++presents;
    }
    EXPECT_EQ(presents, type == 0 ? 10 : 12);
    EXPECT_EQ(TransitionDirection, 0);
  }
}

TEST_F(TransitionTest, AStepCountOfZeroOrAStepBeyondItDrawsNothing) {
  for (int type = 1; type <= 13; ++type) {
    for (auto [steps, step] : {std::pair{0, 5}, std::pair{10, 11}, std::pair{-3, 1}}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << " N " << steps << " s " << step);
      Start(type, steps, step, -1);
      zvDraw::ClearScreen();
      zvDraw::Present();
      EXPECT_EQ(
          host.Presents().back().checksum,
          zv::ScriptHost::Checksum(std::vector<std::uint32_t>(360 * 600, 0).data(), 360, 600, 360));
      EXPECT_EQ(TransitionStep, step - 1);  // the steps still count down
    }
  }
}

TEST_F(TransitionTest, ATransitionOnlyCoversTheView) {
  zvDraw::SetViewRect(100, 0, 200, 600);
  Start(5, 10, 10, -1);
  zvDraw::ClearScreen();
  zvDraw::Present();
  EXPECT_EQ(host.PixelAt(99, 0), 0u);
  EXPECT_EQ(host.PixelAt(100, 0), Old(100, 60));  // the picture moves; the view cuts it
  EXPECT_EQ(host.PixelAt(200, 0), 0u);
}

}  // namespace
