// The angled movers of the spread, ring and angled pools, in all three record layouts: flight
// along or against the heading, the strict field bounds with their per-sprite margins, the
// inclusive hit boxes, one hit per call, and the old 15-word pool that tests idle records and
// parks the shot that hits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/game_state.h"
#include "mover_fixture.h"
#include "platform/crt_math.h"
#include "shots/pools.h"

namespace {

// The view of one angled record, whatever its layout.
struct ShotRef {
  float* x;
  float* y;
  float* angle;
  float* speed;
  std::int32_t* active;
};

template <class Shot>
ShotRef RefTo(Shot& r) {
  return {&r.x, &r.y, &r.angle, &r.speed, &r.active};
}

ShotRef Record(PoolId pool, int index) {
  switch (Pool(pool).kind) {
    case ShotKind::Angled16:
      return RefTo(PoolRecords<AngledShot<16>>(pool)[index]);
    case ShotKind::Angled14:
      return RefTo(PoolRecords<AngledShot<14>>(pool)[index]);
    default:
      return RefTo(PoolRecords<AngledShot<15>>(pool)[index]);
  }
}

class AngledMoverTest : public MoverTest {
 protected:
  static ShotRef Launch(PoolId pool, int index, float x, float y, float angle, float speed) {
    ShotRef r = Record(pool, index);
    *r.x = x;
    *r.y = y;
    *r.angle = angle;
    *r.speed = speed;
    *r.active = 1;
    return r;
  }
};

// The ring pools that fly against their heading.
constexpr std::string_view kReversePools[] = {"Stage1RingA", "Stage1RingC", "Stage1RingE",
                                              "Stage1RingG", "Stage1RingI", "Stage1RingL"};

TEST_F(AngledMoverTest, EveryPoolFliesAlongItsHeadingOrAgainstIt) {
  int angledPools = 0;
  for (int i = 0; i < kPoolCount; ++i) {
    if (kPools[i].mover != MoverFamily::Angled) continue;
    ++angledPools;
    const PoolId id = static_cast<PoolId>(i);
    SCOPED_TRACE(kPools[i].name);
    const bool reverse =
        std::ranges::find(kReversePools, kPools[i].name) != std::end(kReversePools);
    // Along +x and straight down, 160 px/s for 1/16 s: exactly 10 pixels.
    ShotRef across = Launch(id, 0, 180, 300, 0, 160);
    ShotRef down = Launch(id, 1, 180, 300, kDown, 160);
    MoveShotPool(id);
    EXPECT_EQ(*across.x, reverse ? 170 : 190);
    EXPECT_EQ(*across.y, 300);
    EXPECT_EQ(*down.x, 180);
    EXPECT_EQ(*down.y, reverse ? 290 : 310);  // a reverse shot heading down flies straight up
    EXPECT_EQ(*down.active, 1);
  }
  EXPECT_EQ(angledPools, 52);
}

TEST_F(AngledMoverTest, SlantedHeadingSplitsTheSpeed) {
  ShotRef r = Launch(PoolId::Stage3SpreadA, 0, 180, 300, static_cast<float>(kPiD / 6), 200);
  MoveStage3SpreadA();
  EXPECT_NEAR(*r.x, 180 + 12.5 * std::cos(kPiD / 6), 1e-4);
  EXPECT_NEAR(*r.y, 306.25, 1e-4);
}

struct BoundCase {
  const char* name;
  PoolId pool;
  float x, y;  // where the shot stands; it does not move
  bool parked;
};

// The bounds are strict: a shot exactly on one stays in flight. The left and top bounds are
// -20 for the 20-pixel shots and -40 for the 39-pixel ones.
TEST_F(AngledMoverTest, ShotIsParkedOncePastABound) {
  const BoundCase cases[] = {
      {"on the right bound", PoolId::Stage1SpreadA, 360, 300, false},
      {"past the right bound", PoolId::Stage1SpreadA, 360.5f, 300, true},
      {"on the bottom bound", PoolId::Stage2SpreadI, 180, 600, false},
      {"past the bottom bound", PoolId::Stage2SpreadI, 180, 600.5f, true},
      {"small shot on its left bound", PoolId::Stage1RingG, -20, 300, false},
      {"small shot past its left bound", PoolId::Stage1RingG, -20.5f, 300, true},
      {"small shot on its top bound", PoolId::Stage3SpreadW, 180, -20, false},
      {"small shot past its top bound", PoolId::Stage3SpreadW, 180, -20.5f, true},
      {"large shot 30 out on the left", PoolId::Stage2SpreadA, -30, 300, false},
      {"large shot on its left bound", PoolId::Stage1SpreadD, -40, 300, false},
      {"large shot past its left bound", PoolId::Stage1SpreadD, -40.5f, 300, true},
      {"large shot past its top bound", PoolId::Stage3SpreadU, 180, -40.5f, true},
      {"old pool past the top bound", PoolId::Stage1AngledA, 180, -20.5f, true},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkPool(c.pool);
    ShotRef r = Launch(c.pool, 3, c.x, c.y, 0, 0);
    MoveShotPool(c.pool);
    EXPECT_EQ(*r.active, c.parked ? 0 : 1);
    EXPECT_EQ(*r.x, c.parked ? -500 : c.x);
    EXPECT_EQ(*r.y, c.parked ? 2550 : c.y);
  }
}

TEST_F(AngledMoverTest, ClearShotsParksEveryShotInFlight) {
  ClearShots = 1;
  ShotRef r = Launch(PoolId::Stage2SpreadF, 0, 180, 300, kDown, 160);
  MoveStage2SpreadF();
  EXPECT_EQ(*r.active, 0);
  EXPECT_EQ(*r.y, 2550);
}

// A shot that steps past the bottom is parked before its hit test.
TEST_F(AngledMoverTest, ShotLeavingTheFieldIsParkedBeforeItIsTested) {
  PlayerX = 150;
  PlayerY = 580;
  Launch(PoolId::Stage1SpreadB, 0, PlayerX + 20, 590.5f, kDown, 160);  // 600.5: dy 20.5
  MoveStage1SpreadB();
  EXPECT_EQ(PlayerAlive, 1);
}

// With FrameSeconds 0 nothing moves and the tests run where the shots were put.
TEST_F(AngledMoverTest, HitBoxesFollowTheSpriteSizeAndIncludeTheirEnds) {
  const HitCase cases[] = {
      {"small shot, left and bottom ends", PoolId::Stage1SpreadA, 10, 30, true},
      {"small shot, just left", PoolId::Stage1SpreadA, 9.99f, 30, false},
      {"small shot, top-right corner", PoolId::Stage2SpreadJ, 30, 20, true},
      {"small shot, just above", PoolId::Stage1RingH, 20, 19.5f, false},
      {"large shot, top-left corner", PoolId::Stage3SpreadP, -10, 0, true},
      {"large shot, just left", PoolId::Stage2SpreadD, -10.5f, 10, false},
      {"large shot, just above", PoolId::Stage1SpreadD, 0, -0.5f, false},
      {"large shot, just right", PoolId::Stage3SpreadJ, 30.5f, 10, false},
      {"old pool, corner", PoolId::Stage1AngledA, 10, 20, true},
  };
  FrameSeconds = 0;
  ExpectHits(cases, 150, 300,
             [](const HitCase& c, float x, float y) { Launch(c.pool, 2, x, y, 0, 0); });
}

struct FirstHitCase {
  const char* name;
  PoolId pool;
  bool firstIdle;  // the first shot in the box lies idle there rather than flying
  bool hitsShip;
  bool firstParked, secondParked;
};

// One call takes at most one hit: the shot after it is not tested, and a shot that hits flies
// on. The old 15-word pool tests idle records as well, and parks the shot that hits, which
// shows that the second shot was not tested.
TEST_F(AngledMoverTest, OneHitPerCall) {
  const FirstHitCase cases[] = {
      {"spread, two shots in flight", PoolId::Stage2SpreadB, false, true, false, false},
      {"spread, an idle shot is not tested", PoolId::Stage2SpreadB, true, true, false, false},
      {"old pool, two shots in flight", PoolId::Stage1AngledA, false, true, true, false},
      {"old pool, the idle shot takes the hit", PoolId::Stage1AngledA, true, true, true, false},
  };
  FrameSeconds = 0;
  PlayerX = 150;
  PlayerY = 300;
  for (const FirstHitCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkPool(c.pool);
    PlayerAlive = 1;
    ShotRef first = Launch(c.pool, 4, PlayerX + 20, PlayerY + 25, 0, 0);
    if (c.firstIdle) *first.active = 0;
    ShotRef second = Launch(c.pool, 9, PlayerX + 20, PlayerY + 25, 0, 0);
    MoveShotPool(c.pool);
    EXPECT_EQ(PlayerAlive, c.hitsShip ? 0 : 1);
    EXPECT_EQ(*first.x, c.firstParked ? -500 : PlayerX + 20);
    EXPECT_EQ(*second.x, c.secondParked ? -500 : PlayerX + 20);
    EXPECT_EQ(*second.active, c.secondParked ? 0 : 1);
  }
}

// An idle shot lying in the box meets the ship only in the old pool.
TEST_F(AngledMoverTest, OnlyTheOldPoolTestsIdleShots) {
  FrameSeconds = 0;
  PlayerX = 150;
  PlayerY = 300;
  for (const PoolId pool : {PoolId::Stage1SpreadC, PoolId::Stage3SpreadX, PoolId::Stage1AngledA}) {
    SCOPED_TRACE(Pool(pool).name);
    ParkPool(pool);
    PlayerAlive = 1;
    ShotRef idle = Record(pool, 0);
    *idle.x = PlayerX + 20;
    *idle.y = PlayerY + 25;
    MoveShotPool(pool);
    EXPECT_EQ(PlayerAlive, pool == PoolId::Stage1AngledA ? 0 : 1);
  }
}

TEST_F(AngledMoverTest, DeadShipIsNotTestedButShotsStillFlyAndLeave) {
  PlayerAlive = 0;
  PlayerX = 150;
  PlayerY = 300;
  ShotRef near = Launch(PoolId::Stage1AngledA, 0, PlayerX + 20, PlayerY + 15, kDown, 160);
  ShotRef leaving = Launch(PoolId::Stage1AngledA, 1, 180, 595, kDown, 160);
  MoveStage1AngledA();
  EXPECT_EQ(*near.y, PlayerY + 25);
  EXPECT_EQ(*near.active, 1);  // not parked by a hit: none was tested
  EXPECT_EQ(*leaving.active, 0);
  EXPECT_EQ(PlayerAlive, 0);
}

}  // namespace
