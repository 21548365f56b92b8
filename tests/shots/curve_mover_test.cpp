// The curve movers: motion against or along the heading, the turn that lasts 17/20 s of flight
// one step per call, the drift by index that starts on the second call, the group rule that
// retires the stream when record 0 leaves, and the hit test on every record.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "mover_fixture.h"
#include "platform/crt_math.h"
#include "shots/pools.h"

namespace {

constexpr float kTurn140 = static_cast<float>(kPiD / 140);
constexpr float kTurn160 = static_cast<float>(kPiD / 160);

class CurveMoverTest : public MoverTest {
 protected:
  static CurveShot& Launch(PoolId pool, int index, float x, float y, float angle, float speed) {
    CurveShot& r = PoolRecords<CurveShot>(pool)[index];
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.speed = speed;
    r.turnTimer = 0;
    r.driftX = r.driftY = 0;
    r.active = 1;
    return r;
  }
};

struct FlightCase {
  PoolId pool;
  float heading, x, y, turnedHeading;  // after one call from (180, 100) at 160 px/s
};

// Headings straight down and along +x make the step exact. A minus pool flies against its
// heading vector and turns its heading down; a plus pool flies along it and turns it up.
TEST_F(CurveMoverTest, MinusPoolsFlyAgainstTheHeadingPlusPoolsAlongIt) {
  const FlightCase cases[] = {
      {PoolId::Stage2CurveA, kDown, 180, 90, kDown - kTurn140},
      {PoolId::Stage2CurveB, kDown, 180, 110, kDown + kTurn140},
      {PoolId::Stage3CurveA, 0, 170, 100, -kTurn140},
      {PoolId::Stage3CurveB, 0, 190, 100, kTurn140},
      {PoolId::Stage3CurveC, 0, 170, 100, -kTurn160},
      {PoolId::Stage3CurveD, kDown, 180, 110, kDown + kTurn160},
  };
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(Pool(c.pool).name);
    CurveShot& r = Launch(c.pool, 0, 180, 100, c.heading, 160);
    MoveShotPool(c.pool);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
    EXPECT_EQ(r.angle, c.turnedHeading);
    EXPECT_EQ(r.turnTimer, 1.25f);
    EXPECT_EQ(r.active, 1);
  }
}

struct TurnCase {
  const char* name;
  float timerBefore;
  bool turns;
  float timerAfter;
};

// The timer gains 1.25 per 1/16 s call; the heading turns while the new value lies in [0, 17],
// and from 17 on the timer is held at 18 (at exactly 17 both happen).
TEST_F(CurveMoverTest, HeadingTurnsWhileTheTimerIsInItsWindow) {
  const TurnCase cases[] = {
      {"first call", 0, true, 1.25f},
      {"reaches 17 exactly", 15.75f, true, 18},
      {"passes 17", 16, false, 18},
      {"after the turn", 18, false, 18},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const PoolId pool : {PoolId::Stage2CurveA, PoolId::Stage2CurveB}) {
      ParkPool(pool);
      CurveShot& r = Launch(pool, 0, 180, 100, 1.0f, 0);
      r.turnTimer = c.timerBefore;
      MoveShotPool(pool);
      const float turn = pool == PoolId::Stage2CurveA ? -kTurn140 : kTurn140;
      EXPECT_EQ(r.angle, c.turns ? 1.0f + turn : 1.0f) << Pool(pool).name;
      EXPECT_EQ(r.turnTimer, c.timerAfter) << Pool(pool).name;
    }
  }
}

// At 16 ms a frame the timer is 16.96 after the 53rd call and 17.28 after the 54th, so the
// heading turns on 53 calls.
TEST_F(CurveMoverTest, AtSixteenMillisecondsTheTurnLastsFiftyThreeCalls) {
  FrameSeconds = 0.016f;
  CurveShot& r = Launch(PoolId::Stage3CurveC, 0, 180, 100, 1.0f, 0);
  int turningCalls = 0;
  for (int call = 1; call <= 80; ++call) {
    const float before = r.angle;
    MoveStage3CurveC();
    if (r.angle != before) ++turningCalls;
    if (call == 53) {
      EXPECT_NEAR(r.turnTimer, 16.96f, 1e-4f);
    }
    if (call == 54) {
      EXPECT_EQ(r.turnTimer, 18);
    }
  }
  EXPECT_EQ(turningCalls, 53);
}

struct DriftCase {
  PoolId pool;
  int record;
  float drift;  // px/s: 16 - 7 x record
  float xSign;  // minus pools drift x against the drift value, plus pools with it
};

// The first call uses the drift the record was launched with (none) and then sets the record's
// own; from the second call on it drifts up by its value, and sideways by the pool's form.
TEST_F(CurveMoverTest, DriftByIndexStartsOnTheSecondCall) {
  const DriftCase cases[] = {
      {PoolId::Stage2CurveA, 0, 16, -1},  {PoolId::Stage2CurveA, 3, -5, -1},
      {PoolId::Stage3CurveC, 6, -26, -1}, {PoolId::Stage2CurveB, 0, 16, 1},
      {PoolId::Stage3CurveB, 2, 2, 1},    {PoolId::Stage3CurveD, 6, -26, 1},
  };
  for (const DriftCase& c : cases) {
    SCOPED_TRACE(std::string(Pool(c.pool).name) + " record " + std::to_string(c.record));
    ParkPool(c.pool);
    Launch(c.pool, 0, 180, 100, 0, 0);  // keeps the stream inside the field
    CurveShot& r = Launch(c.pool, c.record, 200, 300, 0, 0);
    MoveShotPool(c.pool);
    EXPECT_EQ(r.x, 200);
    EXPECT_EQ(r.y, 300);
    EXPECT_EQ(r.driftX, c.drift);
    EXPECT_EQ(r.driftY, c.drift);
    MoveShotPool(c.pool);
    EXPECT_EQ(r.x, 200 + c.xSign * c.drift / 16);
    EXPECT_EQ(r.y, 300 - c.drift / 16);
  }
}

struct BoundCase {
  const char* name;
  PoolId pool;
  float x0, y0;  // where record 0 stands (it does not move in this call)
  bool retired;
};

// Record 0 ends the stream for all seven; the bounds themselves are inside, the top and left
// ones 30 pixels out. A retired shot stops where it is, with its turn and drift undone and its
// heading back at the pool's launch heading.
TEST_F(CurveMoverTest, RecordZeroLeavingRetiresTheWholeStreamInPlace) {
  const BoundCase cases[] = {
      {"inside", PoolId::Stage2CurveA, 180, 100, false},
      {"on the right bound", PoolId::Stage2CurveB, 360, 100, false},
      {"past the right bound", PoolId::Stage2CurveB, 360.5f, 100, true},
      {"on the bottom bound", PoolId::Stage3CurveA, 100, 600, false},
      {"past the bottom bound", PoolId::Stage3CurveA, 100, 600.5f, true},
      {"on the left margin", PoolId::Stage3CurveD, -30, 100, false},
      {"past the left margin", PoolId::Stage3CurveD, -30.5f, 100, true},
      {"past the top margin", PoolId::Stage3CurveC, 100, -30.5f, true},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkPool(c.pool);
    const bool minus = c.pool == PoolId::Stage2CurveA || c.pool == PoolId::Stage3CurveA ||
                       c.pool == PoolId::Stage3CurveC;
    const float resetHeading = static_cast<float>((minus ? -kPiD : kPiD) / 5);
    for (int k = 0; k < 7; ++k) Launch(c.pool, k, 200, 200 + k, 1.0f, 0);
    PoolRecords<CurveShot>(c.pool)[0].x = c.x0;
    PoolRecords<CurveShot>(c.pool)[0].y = c.y0;
    MoveShotPool(c.pool);
    for (int k = 0; k < 7; ++k) {
      const CurveShot& r = PoolRecords<CurveShot>(c.pool)[k];
      SCOPED_TRACE("record " + std::to_string(k));
      EXPECT_EQ(r.active, c.retired ? 0 : 1);
      EXPECT_EQ(r.turnTimer, c.retired ? 0 : 1.25f);
      if (c.retired) {
        EXPECT_EQ(r.angle, resetHeading);
      } else {
        EXPECT_NE(r.angle, 1.0f);  // still turning
      }
      EXPECT_EQ(r.driftX, c.retired ? 0 : 16 - 7 * k);
      if (k > 0) {
        EXPECT_EQ(r.y, 200 + k);  // not moved, not parked
      }
    }
  }
}

// Record 0 is moved before the field test of the same call.
TEST_F(CurveMoverTest, RecordZeroIsTestedAfterItsMove) {
  Launch(PoolId::Stage2CurveB, 0, 100, 595, kDown, 160);  // 10 pixels down: 605
  CurveShot& next = Launch(PoolId::Stage2CurveB, 1, 100, 300, kDown, 160);
  MoveStage2CurveB();
  EXPECT_EQ(Stage2CurveB[0].active, 0);
  EXPECT_EQ(next.active, 0);
  EXPECT_EQ(next.y, 310);
}

// Every record is tested, in flight or not: here record 3 lies retired next to the ship while
// the parked record 0 keeps the stream retired.
TEST_F(CurveMoverTest, EveryRecordIsTestedAgainstAnInclusiveBox) {
  const HitCase cases[] = {
      {"top-left corner", PoolId::Stage2CurveA, 0, 10, true},
      {"bottom-right corner", PoolId::Stage3CurveD, 30, 30, true},
      {"just left", PoolId::Stage2CurveB, -0.5f, 20, false},
      {"just above", PoolId::Stage3CurveA, 15, 9.5f, false},
      {"just right", PoolId::Stage3CurveB, 30.5f, 20, false},
      {"just below", PoolId::Stage3CurveC, 15, 30.5f, false},
  };
  const auto record = [](const HitCase& c) -> CurveShot& {
    return PoolRecords<CurveShot>(c.pool)[3];
  };
  ExpectHits(
      cases, 150, 300,
      [&](const HitCase& c, float x, float y) {
        record(c).x = x;
        record(c).y = y;
      },
      [&](const HitCase& c) { EXPECT_EQ(record(c).x, PlayerX + c.dx); });
}

TEST_F(CurveMoverTest, DeadShipIsNotTestedButTheStreamStillFlies) {
  PlayerAlive = 0;
  PlayerX = 150;
  PlayerY = 300;
  CurveShot& r = Launch(PoolId::Stage3CurveB, 0, PlayerX, PlayerY, kDown, 160);
  MoveStage3CurveB();
  EXPECT_EQ(r.y, PlayerY + 10);
  EXPECT_EQ(PlayerAlive, 0);
}

}  // namespace
