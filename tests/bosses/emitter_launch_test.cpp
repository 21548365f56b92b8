// The emitters with their real spawners: each family hands the spawner the arguments its
// shape needs (the group's first record, the record alone for the rings, the record twice for
// the spirals, the record alone for the curls), so the shots leave in the pattern's shape.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss_records.h"
#include "bosses/cadences.h"
#include "bosses/volleys.h"
#include "game/game_state.h"
#include "shots/pools.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class EmitterLaunchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParkBossRecords();
    ParkEnemyShotPools();
    for (Boss* b : {&Stage1Boss, &Stage2Boss, &Stage3Boss}) {
      b->X = -40;
      b->Y = 0;
    }
    PlayerX = 150;
    PlayerY = 500;
  }
};

template <class Fire>
void Calls(int n, Fire fire) {
  for (int i = 0; i < n; ++i) fire();
}

// FanA's first arc leaves on the 25th call: seven shots in one column at the arc's heights.
TEST_F(EmitterLaunchTest, FanAArcLeavesOnItsPhase) {
  Calls(24, EmitStage1FanA);
  EXPECT_EQ(Stage1FanA[0].active, 0);
  EmitStage1FanA();
  const float heights[] = {154, 183, 194, 200, 194, 183, 154};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(Stage1FanA[k].active, 1) << k;
    EXPECT_EQ(Stage1FanA[k].x, 160) << k;
    EXPECT_EQ(Stage1FanA[k].y, heights[k]) << k;
  }
  EXPECT_EQ(Stage1FanA[7].active, 0);
}

// A V whose shots are all still falling when its phase comes round again is left as it is.
TEST_F(EmitterLaunchTest, GroupInFlightIsSkipped) {
  Calls(10, EmitStage2FanK);
  for (int k = 0; k < 5; ++k) {
    ASSERT_EQ(Stage2FanK[k].active, 1);
    Stage2FanK[k].y = 400;  // falling
  }
  for (LaneShot& r : Stage2FanK) r.wave = 149;
  Calls(11, EmitStage2FanK);  // the count wraps and comes round to 10
  EXPECT_EQ(Stage2FanK[0].wave, 10);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Stage2FanK[k].y, 400) << k;
}

// The rings hand their spawner the record alone: every shot of a 12-shot group turns by its
// place in the whole pool, 30 degrees a record, so the second group's first shot is a full
// turn from the first's.
TEST_F(EmitterLaunchTest, RingShotsTurnByTheirPlaceInThePool) {
  Calls(50, EmitStage2SpreadI);
  const float base = Stage2SpreadI[0].angle;
  for (int k = 0; k < 24; ++k) {
    EXPECT_EQ(Stage2SpreadI[k].active, 1) << k;
    EXPECT_NEAR(Stage2SpreadI[k].angle - base, k * kPi / 6, 1e-4) << k;
  }
  EXPECT_EQ(Stage2SpreadI[24].active, 0);
}

// The spirals hand the record as the step count too: shot k leaves at k x 10 degrees.
TEST_F(EmitterLaunchTest, SpiralShotsWindOutTenDegreesApart) {
  Calls(100, EmitStage1RingH);
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(Stage1RingH[k].active, 1) << k;
    EXPECT_EQ(Stage1RingH[k].angle, static_cast<float>(k * kPi / 18)) << k;
  }
  EXPECT_EQ(Stage1RingH[9].angle, static_cast<float>(kPi / 2));
  EXPECT_EQ(Stage1RingH[10].active, 0);
  Calls(90, EmitStage1RingL);  // the other hand
  EXPECT_EQ(Stage1RingL[8].angle, static_cast<float>(8 * -kPi / 18));
}

// The curls release record 1 on the 3rd call, record 2 on the 6th; record 0 never leaves.
TEST_F(EmitterLaunchTest, CurlsLeaveEveryThirdCall) {
  Stage3Boss.X = -40.7f;
  Stage3Boss.Y = 12.9f;
  Calls(5, EmitStage3CurlA);
  EXPECT_EQ(Stage3CurlA[1].active, 1);
  EXPECT_EQ(Stage3CurlA[1].x, 95);
  EXPECT_EQ(Stage3CurlA[1].y, 147);
  EXPECT_EQ(Stage3CurlA[2].active, 0);
  EmitStage3CurlA();
  EXPECT_EQ(Stage3CurlA[2].active, 1);
  Calls(150, EmitStage3CurlA);
  EXPECT_EQ(Stage3CurlA[0].active, 0);
}

// A timed stream drops record k on call 10 (k + 1) at its muzzle.
TEST_F(EmitterLaunchTest, TimedStreamDropsOneShotEveryTenCalls) {
  Calls(30, EmitStage2DiagonalE);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(Stage2DiagonalE[k].active, 1) << k;
    EXPECT_EQ(Stage2DiagonalE[k].x, 370) << k;
    EXPECT_EQ(Stage2DiagonalE[k].y, 90) << k;
  }
  EXPECT_EQ(Stage2DiagonalE[3].active, 0);
}

// An aimed spread: the middle shot of the group flies at the ship.
TEST_F(EmitterLaunchTest, SpreadCentresOnTheShip) {
  PlayerX = 150;
  PlayerY = 500;
  Calls(40, EmitStage3SpreadG);  // 15 shots from (200, 130)
  const AngledShot<16>& middle = Stage3SpreadG[7];
  const float aim = std::atan2(510.0f - 130.0f, 160.0f - 160.0f);
  EXPECT_EQ(Stage3SpreadG[14].active, 1);
  EXPECT_NEAR(middle.angle, aim, 1e-5);
  EXPECT_NEAR(Stage3SpreadG[0].angle, aim - 84 * kPi / 180, 1e-5);
}

}  // namespace
