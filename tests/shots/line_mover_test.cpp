// The aimed-line movers: motion along the heading, the swerve of the two swerving pools, the
// group rule that retires a whole line when its record 0 leaves the field, and the ship hit
// test, which looks at every record, in flight or not.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "mover_fixture.h"
#include "platform/platform_state.h"
#include "shots/line_movers.h"
#include "shots/pool_routines.h"
#include "shots/pools.h"

namespace {

using LineMoverTest = MoverTest;

TEST_F(LineMoverTest, ShotsFlyAlongTheirHeading) {
  Launch(Stage2AimedLineA[0], 100, 100, kDown, 160);
  Launch(Stage2AimedLineA[1], 100, 100, 0, 320);
  MoveStage2AimedLineA();
  EXPECT_FLOAT_EQ(Stage2AimedLineA[0].x, 100);
  EXPECT_EQ(Stage2AimedLineA[0].y, 110);
  EXPECT_EQ(Stage2AimedLineA[1].x, 120);
  EXPECT_EQ(Stage2AimedLineA[1].y, 100);
  // Idle records stay where they are.
  EXPECT_EQ(Stage2AimedLineA[2].x, -500);
  EXPECT_EQ(Stage2AimedLineA[2].y, 2550);
}

struct BoundCase {
  const char* name;
  PoolId pool;
  float x0, y0;  // where record 0 stands after this frame's motion (it is not moving)
  bool retired;
};

// The line ends as soon as record 0 is past a bound; the bounds themselves are inside. The
// top and left bounds lie 30 pixels out (20 for the two small stage-1 lines).
TEST_F(LineMoverTest, RecordZeroDecidesTheWholeLine) {
  const BoundCase cases[] = {
      {"inside", PoolId::Stage1AimedLineB, 100, 100, false},
      {"on the right bound", PoolId::Stage1AimedLineB, 360, 100, false},
      {"past the right bound", PoolId::Stage1AimedLineB, 360.5f, 100, true},
      {"on the bottom bound", PoolId::Stage3AimedLineK, 100, 600, false},
      {"past the bottom bound", PoolId::Stage3AimedLineK, 100, 600.5f, true},
      {"on the left margin", PoolId::Stage2AimedLineC, -30, 100, false},
      {"past the left margin", PoolId::Stage2AimedLineC, -30.5f, 100, true},
      {"past the top margin", PoolId::Stage2AimedLineC, 100, -31, true},
      {"on the small line's margin", PoolId::Stage1AimedLineA, -20, -20, false},
      {"past the small line's margin", PoolId::Stage1AimedLineA, -20.5f, 100, true},
      {"past the swerving line's margin", PoolId::Stage3SwerveA, 100, -30.5f, true},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkPool(c.pool);
    LineShot* line = PoolRecords<LineShot>(c.pool);
    const int n = Pool(c.pool).records;
    Launch(line[0], c.x0, c.y0, kDown, 0);
    line[0].swerve = 300;  // past its swerve, so a swerving shot stands still too
    for (int k = 1; k < n; ++k) Launch(line[k], 200, 200 + k, kDown, 0);
    MoveShotPool(c.pool);
    for (int k = 0; k < n; ++k) EXPECT_EQ(line[k].active, c.retired ? 0 : 1) << k;
    // Retired shots stay where they stopped.
    EXPECT_EQ(line[0].x, c.x0);
    EXPECT_EQ(line[n - 1].y, 200 + n - 1);
  }
}

// Record 0 moves before the test, in the same call.
TEST_F(LineMoverTest, RecordZeroIsTestedAfterItsMove) {
  Launch(Stage1AimedLineD[0], 100, 590, kDown, 320);  // 20 pixels down: 610
  Launch(Stage1AimedLineD[1], 100, 400, kDown, 340);
  MoveStage1AimedLineD();
  EXPECT_EQ(Stage1AimedLineD[0].active, 0);
  EXPECT_EQ(Stage1AimedLineD[1].active, 0);
  EXPECT_EQ(Stage1AimedLineD[1].y, 421.25f);
}

TEST_F(LineMoverTest, HitBoxEndsIncluded) {
  const HitCase cases[] = {
      {"top-left corner", PoolId::Stage1AimedLineB, 0, 10, true},
      {"bottom-right corner", PoolId::Stage2AimedLineL, 30, 30, true},
      {"just left", PoolId::Stage2AimedLineL, -0.5f, 20, false},
      {"just above", PoolId::Stage3AimedLineAB, 10, 9.5f, false},
      {"just below", PoolId::Stage3SwerveA, 10, 30.5f, false},
      {"small line's corner", PoolId::Stage1AimedLineI, 10, 20, true},
      {"small line's left", PoolId::Stage1AimedLineI, 9.5f, 25, false},
      {"small line's top", PoolId::Stage1AimedLineA, 20, 19.5f, false},
  };
  // Record 2 rests, no longer in flight, inside the field.
  const auto record = [](const HitCase& c) -> LineShot& {
    return PoolRecords<LineShot>(c.pool)[2];
  };
  ExpectHits(
      cases, 150, 400,
      [&](const HitCase& c, float x, float y) {
        record(c).x = x;
        record(c).y = y;
      },
      // a shot that hits flies on
      [&](const HitCase& c) { EXPECT_EQ(record(c).x, PlayerX + c.dx); });
}

TEST_F(LineMoverTest, ParkedLinesNeverHitTheShip) {
  PlayerX = -500;
  PlayerY = 2550;
  for (int i = 0; i < kPoolCount; ++i) {
    if (kPools[i].mover == MoverFamily::Line) MoveShotPool(static_cast<PoolId>(i));
  }
  EXPECT_EQ(PlayerAlive, 1);
  EXPECT_EQ(Stage3AimedLineB[4].x, -500);
}

TEST_F(LineMoverTest, DeadShipIsNotTestedButShotsStillMove) {
  PlayerAlive = 0;
  PlayerX = 100;
  PlayerY = 100;
  Launch(Stage2AimedLineA[0], 105, 95, kDown, 160);
  MoveStage2AimedLineA();
  EXPECT_EQ(Stage2AimedLineA[0].y, 105);
  EXPECT_EQ(PlayerAlive, 0);
}

struct SwerveCase {
  const char* name;
  PoolId pool;
  float swerveBefore;
  float x, y, swerveAfter;
};

// A swerving shot heading straight down at 320 px/s drifts sideways at half its speed and
// sinks an extra tenth of it until its timer passes 300; then the timer stays at 300.
TEST_F(LineMoverTest, SwerveLastsAboutASecond) {
  const SwerveCase cases[] = {
      {"left, swerving", PoolId::Stage3SwerveA, 0, 190, 122, 16.25f},
      {"right, swerving", PoolId::Stage3SwerveB, 280, 210, 122, 296.25f},
      {"right, timer runs out", PoolId::Stage3SwerveB, 290, 200, 120, 300},
      {"after the swerve", PoolId::Stage3SwerveA, 300, 200, 120, 300},
  };
  for (const SwerveCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkPool(c.pool);
    LineShot& r = PoolRecords<LineShot>(c.pool)[0];
    Launch(r, 200, 100, kDown, 320);
    r.swerve = c.swerveBefore;
    MoveShotPool(c.pool);
    EXPECT_FLOAT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.swerve, c.swerveAfter);
  }
}

}  // namespace
