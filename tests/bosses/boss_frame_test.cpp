// The boss frames: the hull picture chosen by hit points, the damage storms, the engine flames
// and their animation.
#include <gtest/gtest.h>

#include "bosses/boss_frames.h"
#include "bosses/boss_records.h"
#include "game/load_assets.h"
#include "platform/crt_random.h"
#include "shots/draw_probe.h"

namespace {

class BossFrameTest : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    ParkBossRecords();
    ParkBossBlasts();
    ImgBOSS11 = MakeProbe(1, 440, 360);
    ImgBOSS71 = MakeProbe(1, 500, 400);
    ImgBOSS71_1 = MakeProbe(2, 500, 400);
    ImgBOSS71_2 = MakeProbe(3, 500, 400);
    ImgBOSS71_3 = MakeProbe(4, 500, 400);
    ImgBOSS41 = MakeProbe(1, 440, 380);
    ImgBOSS41_1 = MakeProbe(2, 440, 380);
    ImgBOSS41_2 = MakeProbe(3, 440, 380);
    ImgBOSS41_3 = MakeProbe(4, 440, 380);
    ImgZBAK3B = MakeProbe(5, 800, 80);
    ImgBBAK1B = MakeProbe(6, 640, 160);
  }
};

struct HullCase {
  void (*frame)();
  Boss* boss;
  float hp;
  int picture;  // 0: none
};

TEST_F(BossFrameTest, HullPictureFollowsHitPoints) {
  const HullCase cases[] = {
      {Stage2BossFrame, &Stage2Boss, 1000, 1},   {Stage2BossFrame, &Stage2Boss, 1000.5f, 0},
      {Stage2BossFrame, &Stage2Boss, 500.5f, 1}, {Stage2BossFrame, &Stage2Boss, 500, 2},
      {Stage2BossFrame, &Stage2Boss, 300, 3},    {Stage2BossFrame, &Stage2Boss, 150, 4},
      {Stage2BossFrame, &Stage2Boss, -99.5f, 4}, {Stage2BossFrame, &Stage2Boss, -100, 0},
      {Stage3BossFrame, &Stage3Boss, 600, 1},    {Stage3BossFrame, &Stage3Boss, 400, 2},
      {Stage3BossFrame, &Stage3Boss, 0, 4},      {Stage3BossFrame, &Stage3Boss, -150, 0},
      {Stage1BossFrame, &Stage1Boss, 1020, 1},   {Stage1BossFrame, &Stage1Boss, -500, 1},
      {Stage1BossFrame, &Stage1Boss, 5000, 1},
  };
  for (const HullCase& c : cases) {
    SCOPED_TRACE(c.hp);
    // At no hit points the defeat runs after the hull and draws its blasts where the previous
    // case left them; parked, they show nothing in this frame.
    ParkBossBlasts();
    zvDraw::ClearScreen();
    c.boss->X = 10.75f;
    c.boss->Y = 0;
    c.boss->Hp = c.hp;
    c.frame();
    if (c.picture == 0) {
      EXPECT_EQ(At(20, 5), std::nullopt);
    } else {
      EXPECT_EQ(At(20, 5), (ProbePixel{c.picture, 10, 5}));
    }
  }
}

TEST_F(BossFrameTest, OnlyTheStage1FrameClearsTheHitFlag) {
  Stage1Boss.Hit = 1;
  Stage2Boss.Hit = 1;
  Stage2Boss.HitSeen = 0;
  Stage1BossFrame();
  Stage2BossFrame();
  EXPECT_EQ(Stage1Boss.Hit, 0);
  EXPECT_EQ(Stage1Boss.HitSeen, 1);
  EXPECT_EQ(Stage2Boss.Hit, 1);
  EXPECT_EQ(Stage2Boss.HitSeen, 0);
}

struct FlameCase {
  const char* name;
  void (*frame)();
  Boss* boss;
  float hp;
  int tick;
  int x, y;  // a flame's top-left corner, from the boss's
  bool lit;
};

// Pair A burns from 90 hit points down, pair B from 70; both go out at 0. Each steps down
// the hull with the flame frame.
TEST_F(BossFrameTest, FlamesBurnAtLowHitPoints) {
  const FlameCase cases[] = {
      {"stage 1 A at 90", Stage1BossFrame, &Stage1Boss, 90, 2, 140, 106, true},
      {"stage 1 A right at 90", Stage1BossFrame, &Stage1Boss, 90, 2, 220, 106, true},
      {"stage 1 A at 90.5", Stage1BossFrame, &Stage1Boss, 90.5f, 2, 140, 106, false},
      {"stage 1 B at 90", Stage1BossFrame, &Stage1Boss, 90, 0, 60, 100, false},
      {"stage 1 B at 70", Stage1BossFrame, &Stage1Boss, 70, 0, 60, 100, true},
      {"stage 1 B right at 70", Stage1BossFrame, &Stage1Boss, 70, 1, 300, 128, true},
      {"stage 1 A at 0", Stage1BossFrame, &Stage1Boss, 0, 2, 140, 106, false},
      {"stage 2 A", Stage2BossFrame, &Stage2Boss, 50, 3, 270, 154, true},
      {"stage 2 B", Stage2BossFrame, &Stage2Boss, 50, 3, 90, 84, true},
      {"stage 3 B", Stage3BossFrame, &Stage3Boss, 1, 9, 300, 321, true},
      {"stage 3 A", Stage3BossFrame, &Stage3Boss, 1, 4, 220, 182, true},
  };
  for (const FlameCase& c : cases) {
    SCOPED_TRACE(c.name);
    zvDraw::ClearScreen();
    c.boss->X = 0.5f;  // drawn from whole pixels
    c.boss->Y = 0;
    c.boss->Hp = c.hp;
    c.boss->FlameTick = c.tick;
    c.frame();
    const auto pixel = At(c.x, c.y);
    if (c.lit) {
      EXPECT_EQ(pixel, (ProbePixel{5, 80 * c.tick, 0}));
    } else {
      EXPECT_NE(pixel, (ProbePixel{5, 80 * c.tick, 0}));
    }
  }
}

TEST_F(BossFrameTest, FlameAnimationWraps) {
  Stage3Boss.FlameTick = 8;
  Stage3Boss.FlameStep = 4;
  Stage3BossFrame();
  EXPECT_EQ(Stage3Boss.FlameTick, 9);
  EXPECT_EQ(Stage3Boss.FlameStep, 4);
  Stage3BossFrame();
  EXPECT_EQ(Stage3Boss.FlameTick, 0);
  EXPECT_EQ(Stage3Boss.FlameStep, 0);
  Stage3BossFrame();
  EXPECT_EQ(Stage3Boss.FlameStep, 0);
  for (int i = 0; i < 10; ++i) Stage3BossFrame();
  EXPECT_EQ(Stage3Boss.FlameTick, 1);
  EXPECT_EQ(Stage3Boss.FlameStep, 1);
}

// While the hit points pass through a storm band, the eight blasts are drawn where the last
// frame put them, step their frame and jump somewhere over the hull: two random draws each,
// x before y.
TEST_F(BossFrameTest, DamageStormsInTheirBands) {
  struct StormCase {
    float hp;
    bool storm;
  };
  const StormCase cases[] = {{530, true},  {470, false}, {470.5f, true}, {330, true},
                             {270, false}, {180, true},  {120, false},   {600, false}};
  for (const StormCase& c : cases) {
    SCOPED_TRACE(c.hp);
    zvDraw::ClearScreen();
    Stage2Boss.X = 20;
    Stage2Boss.Y = 30;
    Stage2Boss.Hp = c.hp;
    for (int i = 0; i < kBigBlastCount; ++i) BossBlasts[i] = {i % 4, 40.0f * i, 500.0f};
    SeedRand(77);
    Stage2BossFrame();
    const int after = Rand();  // the first draw after the frame's own
    SeedRand(77);
    for (int i = 0; i < kBigBlastCount; ++i) {
      SCOPED_TRACE(i);
      const BossBlast& b = BossBlasts[i];
      if (c.storm) {
        const int rx = Rand(), ry = Rand();
        EXPECT_EQ(b.Frame, (i + 1) % 4);
        EXPECT_EQ(b.X, 20 + static_cast<float>(rx % 440) - 100);
        EXPECT_EQ(b.Y, 30 + static_cast<float>(ry % 360) - 100);
      } else {
        EXPECT_EQ(b.Frame, i % 4);
        EXPECT_EQ(b.X, 40.0f * i);
      }
    }
    // Two draws per blast in a storm, none outside one.
    EXPECT_EQ(Rand(), after);
    // The last blast lies over the others: its old place shows its old frame.
    EXPECT_EQ(At(280, 500) == (ProbePixel{6, 160 * 3, 0}), c.storm);
  }
}

}  // namespace
