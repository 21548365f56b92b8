// The fan, pair, drop and diagonal movers: lane drift, fall, the bottom bound, the pool-clear
// flag and the ship hit test; and the second move the fan pools get under DoubleSpeedMode.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/stage_frames.h"
#include "mover_fixture.h"
#include "shots/pools.h"
#include "support/frame_stepper.h"

namespace {

using LaneMoverTest = MoverTest;

struct MotionCase {
  PoolId pool;
  int record;
  float sideways;  // px/s: the lane's drift plus the pool's own sideways speed
  float fall;      // px/s
};

// One second of 1/16 s frames: every lane and pool speed shows whole.
TEST_F(LaneMoverTest, EachShotDriftsByItsLaneAndFallsAtItsPoolsSpeed) {
  const MotionCase cases[] = {
      {PoolId::Stage1FanA, 0, -210, 200},      {PoolId::Stage1FanA, 10, 0, 200},
      {PoolId::Stage1FanA, 34, 210, 200},      {PoolId::Stage1FanB, 2, 90, 120},
      {PoolId::Stage1FanC, 0, -30, 120},       {PoolId::Stage1PairA, 0, -120, 250},
      {PoolId::Stage1PairA, 1, 120, 250},      {PoolId::Stage2PairA, 3, 120, 250},
      {PoolId::Stage3PairA, 0, -20, 200},      {PoolId::Stage3PairA, 19, 20, 200},
      {PoolId::Stage2FanA, 49, 100, 230},      {PoolId::Stage2FanF, 1, -50, 130},
      {PoolId::Stage2FanG, 0, -100, 120},      {PoolId::Stage2FanK, 1, 0, 180},
      {PoolId::Stage2FanL, 4, 100, 180},       {PoolId::Stage3FanB, 2, 30, 250},
      {PoolId::Stage3FanC, 2, -30, 250},       {PoolId::Stage3FanD, 0, -10, 110},
      {PoolId::Stage3FanD, 4, 190, 110},       {PoolId::Stage3FanE, 4, 10, 110},
      {PoolId::Stage3FanG, 3, 50, 280},        {PoolId::Stage1DropA, 0, 0, 280},
      {PoolId::Stage1DropD, 7, 0, 150},        {PoolId::Stage2DropD, 0, 0, 143},
      {PoolId::Stage2DiagonalA, 0, -143, 143}, {PoolId::Stage2DiagonalF, 5, 143, 143},
      {PoolId::Stage3DropB, 19, 0, 200},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(std::string(Pool(c.pool).name) + " record " + std::to_string(c.record));
    ParkPool(c.pool);
    LaneShot& r = Arm(c.pool, c.record, 180, 40);
    Move(c.pool, 16);
    EXPECT_EQ(r.x, 180 + c.sideways);
    EXPECT_EQ(r.y, 40 + c.fall);
    EXPECT_EQ(r.active, 1);
  }
}

// The drift of a lane is added in K passes of u x FrameSeconds, and the separate additions
// round differently from one addition of the whole: at 16 ms a Stage2FanF lane-0 shot makes
// five steps of -0.32 from x = 180 and lands on 178.39996, where one step of -1.6 would give
// 178.39999.
TEST_F(LaneMoverTest, DriftIsAddedPassByPass) {
  FrameSeconds = 0.016f;
  LaneShot& r = Arm(PoolId::Stage2FanF, 0, 180, 40);
  MoveStage2FanF();
  EXPECT_EQ(r.x, 178.399963f);
  EXPECT_NE(r.x, 180.0f + 5.0f * (-20.0f * 0.016f));
}

// Nothing bounds a lane shot sideways, and the lanes drift idle records too, though they stay
// far below the screen.
TEST_F(LaneMoverTest, DriftingOffTheSideKeepsAShotAliveAndIdleRecordsDrift) {
  LaneShot& out = Arm(PoolId::Stage1FanA, 0, -300, 100);
  const LaneShot& idle = Stage1FanA[7];  // lane 0 too
  MoveStage1FanA();
  EXPECT_EQ(out.active, 1);
  EXPECT_EQ(out.x, -300 - 13.125f);
  EXPECT_EQ(out.y, 112.5f);
  EXPECT_EQ(idle.active, 0);
  EXPECT_EQ(idle.x, -500 - 13.125f);
  EXPECT_EQ(idle.y, 2550);
}

struct BottomCase {
  const char* name;
  PoolId pool;
  int screenHeight;
  float y;  // before the call
  bool parked;
};

TEST_F(LaneMoverTest, ShotIsParkedOnceItsTopIsBelowTheScreen) {
  const BottomCase cases[] = {
      {"lands exactly on the bottom", PoolId::Stage1DropA, 600, 582.5f, false},
      {"half a pixel past", PoolId::Stage1DropA, 600, 583, true},
      {"diagonal on the bottom", PoolId::Stage2DiagonalB, 600, 591.0625f, false},
      {"diagonal past", PoolId::Stage2DiagonalB, 600, 591.5f, true},
      {"480-high screen, on its bottom", PoolId::Stage3FanA, 480, 466.875f, false},
      {"480-high screen, past", PoolId::Stage3FanA, 480, 467, true},
  };
  for (const BottomCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkPool(c.pool);
    ScreenHeight = c.screenHeight;
    LaneShot& r = Arm(c.pool, 2, 180, c.y);
    MoveShotPool(c.pool);
    EXPECT_EQ(r.active, c.parked ? 0 : 1);
    if (c.parked) {
      EXPECT_EQ(r.x, -500);
      EXPECT_EQ(r.y, 2550);
    } else {
      EXPECT_EQ(r.y, c.screenHeight);
    }
  }
}

// The pool-clear flag parks every shot in flight, except in the two slow stage-1 fans.
TEST_F(LaneMoverTest, ClearShotsParksAllButTheSlowStageOneFans) {
  ClearShots = 1;
  int lanePools = 0;
  for (int i = 0; i < kPoolCount; ++i) {
    if (kPools[i].mover != MoverFamily::Lane) continue;
    ++lanePools;
    const PoolId id = static_cast<PoolId>(i);
    SCOPED_TRACE(kPools[i].name);
    LaneShot& r = Arm(id, 0, 180, 100);
    MoveShotPool(id);
    const bool kept = id == PoolId::Stage1FanB || id == PoolId::Stage1FanC;
    EXPECT_EQ(r.active, kept ? 1 : 0);
    EXPECT_EQ(r.y, kept ? 100 + 7.5f : 2550);
  }
  EXPECT_EQ(lanePools, 44);
}

// With FrameSeconds 0 nothing moves, so each shot is tested exactly where it was put.
TEST_F(LaneMoverTest, HitBoxesIncludeTheirEnds) {
  const HitCase cases[] = {
      {"drop, right end of its small box", PoolId::Stage1DropA, 20, 0, true},
      {"drop, just right of it", PoolId::Stage1DropA, 20.5f, 0, false},
      {"drop, just left of it", PoolId::Stage2DropC, -0.5f, 10, false},
      {"wide fan, left end", PoolId::Stage1FanA, -10, 0, true},
      {"wide fan, past the left end", PoolId::Stage1FanA, -10.5f, 0, false},
      {"wide fan, bottom-right corner", PoolId::Stage1FanA, 30, 30, true},
      {"wide fan, below", PoolId::Stage1FanA, 30, 30.5f, false},
      {"slow fan, top-left corner", PoolId::Stage1FanB, 10, 20, true},
      {"slow fan, left of it", PoolId::Stage1FanB, 9.5f, 25, false},
      {"slow fan, above it", PoolId::Stage3FanE, 20, 19.5f, false},
      {"tall drop, far corner", PoolId::Stage1DropD, -120, -140, true},
      {"tall drop, past it", PoolId::Stage1DropE, -120.5f, -100, false},
      {"left-reaching drop", PoolId::Stage2DropD, -90, -80, true},
      {"narrower drop, same place", PoolId::Stage2DropE, -90, -80, false},
      {"narrower drop, its own corner", PoolId::Stage2DropF, -30, -80, true},
      {"pair, left end", PoolId::Stage3PairA, -10, 0, true},
      {"small fan, corner", PoolId::Stage2FanJ, 20, 20, true},
      {"small fan, right of it", PoolId::Stage2FanG, 21, 20, false},
      {"diagonal over the ship", PoolId::Stage2DiagonalA, 10, 20, false},
      {"diagonal at the ship's corner", PoolId::Stage2DiagonalD, 0, 0, false},
  };
  FrameSeconds = 0;
  ExpectHits(
      cases, 150, 300, [](const HitCase& c, float x, float y) { Arm(c.pool, 5, x, y); },
      // a shot that hits falls on
      [](const HitCase& c) { EXPECT_EQ(PoolRecords<LaneShot>(c.pool)[5].active, 1); });
}

// The whole lane drift is done before any shot falls or is tested.
TEST_F(LaneMoverTest, HitTestSeesTheDriftedPosition) {
  PlayerX = 150;
  PlayerY = 300;
  // Lane 6 drifts 13.125 px right and every shot falls 12.5 px per 1/16 s: this one ends
  // exactly on the box's top-left corner.
  Arm(PoolId::Stage1FanA, 6, PlayerX - 10 - 13.125f, PlayerY - 12.5f);
  MoveStage1FanA();
  EXPECT_EQ(PlayerAlive, 0);
}

// A shot parked for passing the bottom is tested where it is parked, far from any ship.
TEST_F(LaneMoverTest, ShotParkedAtTheBottomCannotHit) {
  PlayerX = 150;
  PlayerY = 580;
  Arm(PoolId::Stage1DropA, 0, PlayerX + 10, 583);  // 600.5 after its fall: 20.5 below the ship
  MoveStage1DropA();
  EXPECT_EQ(PlayerAlive, 1);
  EXPECT_EQ(Stage1DropA[0].active, 0);
}

TEST_F(LaneMoverTest, DeadShipIsNotTestedButShotsStillFall) {
  PlayerAlive = 0;
  PlayerX = 150;
  PlayerY = 300;
  LaneShot& r = Arm(PoolId::Stage3DropA, 0, PlayerX, PlayerY - 12.5f);
  MoveStage3DropA();
  EXPECT_EQ(r.y, PlayerY);
  EXPECT_EQ(PlayerAlive, 0);
}

// Under DoubleSpeedMode the stage frame moves the listed fan pools a second time each frame;
// the others move once.
class DoubleSpeedFans : public ::testing::Test {
 protected:
  void SetUp() override { program_.LoadStandInAssets(); }
  zvtest::GameProgram program_;
};

struct DoubleSpeedCase {
  int scene;
  PoolId pool;
  float fall;  // px/s
  bool movedTwice;
};

TEST_F(DoubleSpeedFans, ListedFansFallTwiceAsFar) {
  const DoubleSpeedCase cases[] = {
      {2, PoolId::Stage1FanB, 120, true},   {2, PoolId::Stage1FanC, 120, true},
      {2, PoolId::Stage1FanA, 200, false},  {3, PoolId::Stage2FanA, 230, true},
      {3, PoolId::Stage2FanE, 120, true},   {3, PoolId::Stage2FanF, 130, false},
      {6, PoolId::Stage3FanA, 210, true},   {6, PoolId::Stage3FanG, 280, true},
      {6, PoolId::Stage3DropA, 200, false},
  };
  for (const DoubleSpeedCase& c : cases) {
    SCOPED_TRACE(Pool(c.pool).name);
    zvtest::StartNewGameAt(c.scene);
    DoubleSpeedMode = 1;
    LaneShot& r = PoolRecords<LaneShot>(c.pool)[2];
    r.x = 180;
    r.y = 40;
    r.active = 1;
    zvtest::StepFrame(zvtest::kSixteenth);
    EXPECT_EQ(r.y, 40 + (c.movedTwice ? 2 : 1) * c.fall / 16);
  }
}

}  // namespace
