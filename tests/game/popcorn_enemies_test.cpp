// The popcorn enemies: the eleven crossing patterns, leaving the field, the spawn's draws, the
// explosion with its coin, sound and guard, and what each look draws where.
#include "game/popcorn_enemies.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/coins.h"
#include "game/game_state.h"
#include "game/hits.h"
#include "game/load_assets.h"
#include "platform/crt_random.h"
#include "platform/platform_state.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

class PopcornEnemies_ : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.LoadStandInAssets();
    StartNewGameAt(2);
    FrameSeconds = kSixteenth;
    PlayerX = 200;
    PlayerY = 500;
  }
  // An enemy in flight at (100, 100) with the speeds a spawn can give.
  static PopcornEnemy& Flying(int slot) {
    PopcornEnemy& e = PopcornEnemies[slot];
    e.active = 1;
    e.exploding = 0;
    e.x = 100;
    e.y = 100;
    e.vx = 32;
    e.vy = 80;
    e.timer = 0;
    e.angle = 0;
    e.radialSpeed = 170;
    return e;
  }
  GameProgram program_;
};

// Positions after a number of 1/16 s calls from (100, 100), vx 32, vy 80, with the ship's x at
// 200. Each pattern moves with the speeds of the previous call, so its table's speeds show a
// call late; every value here is exact in binary.
struct PatternCase {
  int pattern;
  int calls;
  float x, y;
  float vx, vy;
};

const PatternCase kPatternCases[] = {
    {0, 8, 100, 140, 32, 80},  // straight down at its own speed
    // Towards the ship: its own 32 px/s for one call, then 50 px/s.
    {1, 8, 123.875f, 140, 50, 80},
    // Weave: right for 32 calls (the 32nd, at clock 20, goes right and back), left for the
    // next 32, still at clock 40.625, and the clock restarts at 41.25.
    {2, 66, 98, 430, 32, 80},
    // Sweeps fall at 120 px/s; 10 px/s from the first call, a gap at clock 20.625, 15 px/s
    // from clock 21.25.
    {3, 40, 128.25f, 400, 15, 80},
    {4, 40, 71.75f, 400, 15, 80},
    // Dives: 220 down from the first call, sideways 40 from clock 12.5.
    {5, 6, 104.5f, 173.75f, 40, 220},
    {6, 6, 95.5f, 173.75f, 40, 220},
    // Hooks: 320 down, then 280 down and 40 sideways from clock 15.
    {7, 4, 104.5f, 162.5f, 40, 280},
    {8, 4, 95.5f, 162.5f, 40, 280},
    // Circles start at angle 0 running left (9) or right (10): 170 px/s for 1/16 s.
    {9, 1, 89.375f, 100, 32, 80},
    {10, 1, 110.625f, 100, 32, 80},
    // Any other pattern stands still.
    {11, 8, 100, 100, 32, 80},
    {-1, 8, 100, 100, 32, 80},
};

TEST_F(PopcornEnemies_, EachPatternCrossesTheFieldItsOwnWay) {
  for (const PatternCase& c : kPatternCases) {
    SCOPED_TRACE(testing::Message() << "pattern " << c.pattern);
    PopcornEnemy& e = Flying(3);
    for (int i = 0; i < c.calls; ++i) MoveEnemy(3, c.pattern, 80, 80);
    EXPECT_EQ(e.x, c.x);
    EXPECT_EQ(e.y, c.y);
    EXPECT_EQ(e.vx, c.vx);
    EXPECT_EQ(e.vy, c.vy);
    EXPECT_EQ(e.active, 1);
  }
}

TEST_F(PopcornEnemies_, TheChaseKeepsItsSpeedRightAboveTheShip) {
  PopcornEnemy& e = Flying(0);
  e.vx = -50;
  PlayerX = 100 - 50.0f / 16;  // the enemy arrives exactly at the ship's x
  MoveEnemy(0, 1, 80, 80);
  EXPECT_EQ(e.x, PlayerX);
  EXPECT_EQ(e.vx, -50);
}

TEST_F(PopcornEnemies_, CirclesTurnADegreeAFrameAndCloseAfterAFullTurn) {
  // At 1/64 s a frame the circle (1 degree and 170/64 px a call) has a radius of about 152.
  FrameSeconds = kSixtyFourth;
  const float degree = static_cast<float>(M_PI / 180);
  // The steps taken at 1 to 90 degrees, summed in double precision.
  double across = 0, down = 0;
  for (int k = 1; k <= 90; ++k) {
    across += std::cos(k * M_PI / 180) * 170 / 64;
    down += std::sin(k * M_PI / 180) * 170 / 64;
  }
  for (int pattern : {9, 10}) {
    SCOPED_TRACE(pattern);
    PopcornEnemy& e = Flying(9);
    e.x = 180;
    e.y = 200;
    // A freshly placed slot has no circle speed yet: its first call only turns.
    e.radialSpeed = 0;
    MoveEnemy(9, pattern, 80, 80);
    EXPECT_EQ(e.x, 180);
    EXPECT_EQ(e.y, 200);
    EXPECT_EQ(e.radialSpeed, 170);
    EXPECT_FLOAT_EQ(e.angle, pattern == 9 ? degree : -degree);
    // A quarter turn later it has run a quarter circle: left then down (9), or right then
    // down (10).
    e.x = 180;
    for (int i = 0; i < 90; ++i) MoveEnemy(9, pattern, 80, 80);
    ASSERT_EQ(e.active, 1);
    EXPECT_NEAR(e.x, pattern == 9 ? 180 - across : 180 + across, 0.01);
    EXPECT_NEAR(e.y, 200 + down, 0.01);
    // Once round, back where it started; the angle starts again from one degree.
    for (int i = 90; i < 360; ++i) MoveEnemy(9, pattern, 80, 80);
    EXPECT_NEAR(e.x, 180, 1.0f);
    EXPECT_NEAR(e.y, 200, 1.0f);
    MoveEnemy(9, pattern, 80, 80);
    EXPECT_LT(std::fabs(e.angle), 2.5f * degree);
    EXPECT_GT(std::fabs(e.angle), 0.5f * degree);
  }
}

TEST_F(PopcornEnemies_, AnEnemyLeavesOnlyWhenItsWholeBoxIsOutside) {
  struct Case {
    float x, y;
    int w, h;
    bool leaves;
  };
  const Case cases[] = {
      {100, -80, 80, 80, false},     // just placed: y + h is 0, not below it
      {100, -80.5f, 80, 80, true},   //
      {100, 680, 80, 80, false},     // the bottom bound is a box height below the screen
      {100, 680.5f, 80, 80, true},   //
      {100, 1260, 240, 660, false},  // the carriers' taller box reaches further
      {-80, 100, 80, 80, false},     //
      {-80.5f, 100, 80, 80, true},   //
      {360, 100, 80, 80, false},     // the right bound is the screen's edge itself
      {360.5f, 100, 80, 80, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    PopcornEnemy& e = Flying(4);
    e.x = c.x;
    e.y = c.y;
    e.exploding = 1;
    MoveEnemy(4, 99, c.w, c.h);
    EXPECT_EQ(e.active, c.leaves ? 0 : 1);
    EXPECT_EQ(e.x, c.leaves ? kParkedX : c.x);
    EXPECT_EQ(e.exploding, 1) << "leaving does not end an explosion";
  }
}

TEST_F(PopcornEnemies_, SpawnDrawsPlaceVariantAndSpeedsInThatOrderOnlyForAnIdleSlot) {
  SeedRand(1234);
  const int rx = Rand(), rv = Rand(), rvy = Rand(), rvx = Rand();
  SeedRand(1234);
  PopcornEnemy& e = PopcornEnemies[6];
  e.explodeFrame = 4;
  e.flameFrame = 7;
  e.timer = 33;
  e.angle = 2;
  SpawnEnemy(6, 80, 300);
  EXPECT_EQ(e.x, static_cast<float>(rx % 290 + FieldLeft));
  EXPECT_EQ(e.y, -300);
  EXPECT_EQ(e.variant, rv % 4);
  EXPECT_EQ(e.vy, static_cast<float>(rvy % 70 + 70));
  EXPECT_EQ(e.vx, static_cast<float>(rvx % 20 + 20));
  EXPECT_EQ(e.active, 1);
  EXPECT_EQ(e.explodeFrame, 0);
  EXPECT_EQ(e.flameFrame, 0);
  EXPECT_EQ(e.timer, 0);
  EXPECT_EQ(e.angle, 0);
  // An active slot is left alone and draws nothing.
  SeedRand(99);
  const int other = Rand();
  SeedRand(99);
  e.x = 42;
  SpawnEnemy(6, 80, 80);
  EXPECT_EQ(e.x, 42);
  EXPECT_EQ(Rand(), other);
}

TEST_F(PopcornEnemies_, AnExplosionRunsTwentyFramesDropsOneCoinAndKeepsItsGuardToTheEnd) {
  PopcornEnemy& e = Flying(2);
  e.variant = 1;
  MarkEnemyHit(2);
  EXPECT_EQ(e.guard, 1) << "a hit raises the guard, so the enemy scores once";
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    DrawEnemy(2, 1);
    if (frame == 1) {
      // The coin drops a little inside the enemy's box.
      EXPECT_EQ(Coins[2].active, 1);
      EXPECT_EQ(Coins[2].x, 120);
      EXPECT_EQ(Coins[2].y, 120);
      EXPECT_EQ(e.vx, 0);
      EXPECT_EQ(e.vy, 0);
      Coins[2].y = 300;  // falling; further explosion frames leave it alone
    }
    if (frame < 20) {
      EXPECT_EQ(e.exploding, 1);
      EXPECT_EQ(e.guard, 1);
      EXPECT_EQ(e.x, 100);
      EXPECT_EQ(Coins[2].y, 300);
    }
  }
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.exploding, 0);
  EXPECT_EQ(e.guard, 0);
  EXPECT_EQ(e.explodeLoops, 0);
  EXPECT_EQ(e.x, kParkedX);
  EXPECT_EQ(e.y, kParkedY);
}

TEST_F(PopcornEnemies_, AnExplodingEnemyDriftsOnlyOnPatternsThatIgnoreItsSpeed) {
  struct Case {
    int pattern;
    bool moves;
  };
  const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {5, false},
                        {6, false}, {7, false}, {8, false}, {9, true}, {10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    ParkCoins();
    PopcornEnemy& e = Flying(5);
    e.exploding = 1;
    e.explodeFrame = 0;
    e.explodeLoops = 0;
    DrawEnemy(5, 0);
    for (int i = 0; i < 4; ++i) {
      MoveEnemy(5, c.pattern, 80, 80);
      DrawEnemy(5, 0);
    }
    EXPECT_EQ(e.x != 100 || e.y != 100, c.moves);
    if (c.pattern == 3) {
      EXPECT_EQ(e.y, 130) << "its fall is fixed at 120 px/s";
    }
  }
}

TEST_F(PopcornEnemies_, AnEnemyThatLeftWhileExplodingExplodesOnAndItsSuccessorCanBeHit) {
  PopcornEnemy& e = Flying(7);
  e.y = 675;
  MarkEnemyHit(7);
  DrawEnemy(7, 0);
  MoveEnemy(7, 3, 80, 80);  // 7.5 px down: past 680
  ASSERT_EQ(e.active, 0);
  ASSERT_EQ(e.y, kParkedY);
  // Outside a spawn window the explosion plays out at the parking place and ends on time.
  for (int frame = 2; frame < 20; ++frame) DrawEnemy(7, 0);
  EXPECT_EQ(e.exploding, 1);
  DrawEnemy(7, 0);
  EXPECT_EQ(e.exploding, 0);
  EXPECT_EQ(e.guard, 0);

  // Inside a window the slot is placed again at once, cutting the explosion short: the new
  // enemy starts unguarded, so shots hit it.
  PopcornEnemy& f = Flying(8);
  f.y = 675;
  MarkEnemyHit(8);
  DrawEnemy(8, 0);
  MoveEnemy(8, 3, 80, 80);
  SpawnEnemy(8, 80, 80);
  EXPECT_EQ(f.active, 1);
  EXPECT_EQ(f.exploding, 0);
  EXPECT_EQ(f.guard, 0);
}

}  // namespace
