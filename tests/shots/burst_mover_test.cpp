// The burst movers: each record's own sideways step taken once per record pass, the order in
// which a call drifts, moves and tests the records, the bottom bound and the hit box.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/game_state.h"
#include "mover_fixture.h"
#include "shots/pools.h"

namespace {

using BurstMoverTest = MoverTest;

struct SpreadCase {
  PoolId pool;
  std::array<float, 4> sideways;  // px/s of each record: its step times the pool's record count
  float fall;
};

// A volley armed at one point, after one second of 1/16 s frames.
TEST_F(BurstMoverTest, VolleySpreadsByRecordCountTimesEachStep) {
  const SpreadCase cases[] = {
      {PoolId::Stage1BurstA, {-60, 60}, 190},
      {PoolId::Stage2BurstH, {-30, 30}, 140},
      {PoolId::Stage3BurstC, {-30, 30}, 140},
      {PoolId::Stage1BurstB, {-69, 0, 69}, 220},
      {PoolId::Stage2BurstK, {-39, 0, 39}, 120},
      {PoolId::Stage3BurstG, {-39, 0, 39}, 120},
      {PoolId::Stage1BurstC, {-28, 28, -80, 80}, 260},
      {PoolId::Stage2BurstG, {-28, 28, -80, 80}, 110},
      {PoolId::Stage3BurstI, {-28, 28, -80, 80}, 110},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(Pool(c.pool).name);
    const int n = Pool(c.pool).records;
    for (int j = 0; j < n; ++j) Arm(c.pool, j, 180, 40);
    Move(c.pool, 16);
    for (int j = 0; j < n; ++j) {
      const LaneShot& r = PoolRecords<LaneShot>(c.pool)[j];
      EXPECT_EQ(r.x, 180 + c.sideways[j]) << "record " << j;
      EXPECT_EQ(r.y, 40 + c.fall) << "record " << j;
      EXPECT_EQ(r.active, 1);
    }
  }
}

struct PassCase {
  const char* name;
  int record;
  float dx;  // the shot's corner minus the ship's before the call
  bool hits;
};

// Record i is tested after the first i + 1 of the call's drift steps. In Stage3BurstI at 1/16 s
// record 0 steps -0.4375 and record 3 +1.25 per pass, and each falls 6.875 onto the box's top.
TEST_F(BurstMoverTest, RecordIsTestedAfterItsOwnPassOfDrift) {
  const PassCase cases[] = {
      {"record 0 on the left edge after one step", 0, 14.4375f, true},
      {"record 0 on the right edge only after four steps", 0, 31.75f, false},
      {"record 3 on the left edge after four steps", 3, 9, true},
      {"record 3 on the right edge only after one step", 3, 28.75f, false},
  };
  PlayerX = 150;
  PlayerY = 300;
  for (const PassCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkPool(PoolId::Stage3BurstI);
    PlayerAlive = 1;
    Arm(PoolId::Stage3BurstI, c.record, PlayerX + c.dx, PlayerY + 24 - 6.875f);
    MoveStage3BurstI();
    EXPECT_EQ(PlayerAlive, c.hits ? 0 : 1);
  }
}

// A record parked in its own pass keeps taking its step in the passes after it; y stays.
TEST_F(BurstMoverTest, ParkedRecordDriftsThroughTheRestOfTheCall) {
  Arm(PoolId::Stage2BurstK, 0, 100, 595);  // falls 7.5 past the bottom in pass 0
  Arm(PoolId::Stage2BurstK, 1, 100, 595);  // the middle record has no step
  MoveStage2BurstK();
  EXPECT_EQ(Stage2BurstK[0].active, 0);
  EXPECT_EQ(Stage2BurstK[0].x, -500 - 2 * 0.8125f);
  EXPECT_EQ(Stage2BurstK[0].y, 2550);
  EXPECT_EQ(Stage2BurstK[1].x, -500);
  // The idle record 2 took all three of its steps.
  EXPECT_EQ(Stage2BurstK[2].x, -500 + 3 * 0.8125f);
}

struct BottomCase {
  const char* name;
  int screenHeight;
  float y;  // before the call; Stage2BurstH falls 8.75 per 1/16 s
  int clearShots;
  bool parked;
};

TEST_F(BurstMoverTest, LeavesOnlyPastTheBottomOrOnClearShots) {
  const BottomCase cases[] = {
      {"lands on the bottom", 600, 591.25f, 0, false},
      {"past the bottom", 600, 591.5f, 0, true},
      {"480-high screen, on its bottom", 480, 471.25f, 0, false},
      {"480-high screen, past", 480, 472, 0, true},
      {"cleared mid-field", 600, 100, 1, true},
  };
  for (const BottomCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkPool(PoolId::Stage2BurstH);
    ScreenHeight = c.screenHeight;
    ClearShots = c.clearShots;
    LaneShot& r = Arm(PoolId::Stage2BurstH, 1, 100, c.y);
    MoveStage2BurstH();
    EXPECT_EQ(r.active, c.parked ? 0 : 1);
    EXPECT_EQ(r.y, c.parked ? 2550 : c.y + 8.75f);
  }
}

// With FrameSeconds 0 nothing moves and the tests run where the shots were put.
TEST_F(BurstMoverTest, EveryBurstSharesOneInclusiveBox) {
  const HitCase cases[] = {
      {"top-left corner", PoolId::Stage2BurstH, 14, 24, true},
      {"bottom-right corner", PoolId::Stage3BurstE, 30, 30, true},
      {"just left", PoolId::Stage2BurstP, 13.5f, 27, false},
      {"just above", PoolId::Stage3BurstA, 20, 23.5f, false},
      {"just right", PoolId::Stage1BurstB, 30.5f, 27, false},
      {"just below", PoolId::Stage2BurstO, 20, 30.5f, false},
  };
  FrameSeconds = 0;
  ExpectHits(cases, 150, 300, [](const HitCase& c, float x, float y) { Arm(c.pool, 1, x, y); });
}

}  // namespace
