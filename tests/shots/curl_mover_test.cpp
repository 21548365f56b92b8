// The curl movers: the whole-pixel hook picked by phase band, its mirror, the pauses between
// bands, the end of the hook, the bottom bound, and that a curl shot never hits the ship.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "mover_fixture.h"
#include "shots/pools.h"

namespace {

class CurlMoverTest : public MoverTest {
 protected:
  static CurlShot& Launch(PoolId pool, int index, int x, int y, float phase = 0) {
    CurlShot& r = PoolRecords<CurlShot>(pool)[index];
    r.x = x;
    r.y = y;
    r.step = 20;
    r.phase = phase;
    r.active = 1;
    return r;
  }
};

struct HookCase {
  PoolId left, right;  // a pool and its mirror image
  float frameSeconds;
  std::vector<std::pair<int, int>> path;  // (x, y) of the left-hooking shot after each call
};

// Launched at (100, 50). With these frame times the phase lands exactly on band ends, inside
// bands and in the gaps between them, where the shot pauses.
TEST_F(CurlMoverTest, HookFollowsThePhaseBandsAndItsMirrorNegatesTheSideways) {
  const HookCase cases[] = {
      {PoolId::Stage3CurlA,
       PoolId::Stage3CurlB,
       1.0f / 16,  // phase 1.25 per call
       {{94, 50},
        {88, 50},
        {88, 50},
        {82, 53},
        {82, 53},
        {76, 59},
        {70, 65},
        {67, 71},
        {64, 77},
        {64, 77},
        {64, 83},
        {64, 89},
        {65, 95},
        {66, 101},
        {66, 101},
        {68, 107},
        {68, 107},
        {71, 113},
        {74, 119}}},
      {PoolId::Stage3CurlC,
       PoolId::Stage3CurlD,
       1.0f / 8,  // phase 3.75 per call
       {{100, 50},
        {94, 56},
        {91, 62},
        {91, 68},
        {91, 68},
        {94, 74},
        {98, 80},
        {103, 86},
        {108, 92}}},
      {PoolId::Stage3CurlE,
       PoolId::Stage3CurlF,
       1.0f / 8,  // phase 5 per call
       {{94, 53},
        {91, 59},
        {91, 65},
        {93, 71},
        {97, 77},
        {102, 83},
        {109, 89},
        {119, 95},
        {129, 101}}},
  };
  for (const HookCase& c : cases) {
    SCOPED_TRACE(Pool(c.left).name);
    FrameSeconds = c.frameSeconds;
    CurlShot& left = Launch(c.left, 0, 100, 50);
    CurlShot& right = Launch(c.right, 0, 100, 50);
    for (std::size_t call = 0; call < c.path.size(); ++call) {
      SCOPED_TRACE("call " + std::to_string(call + 1));
      MoveShotPool(c.left);
      MoveShotPool(c.right);
      EXPECT_EQ(left.x, c.path[call].first);
      EXPECT_EQ(left.y, c.path[call].second);
      EXPECT_EQ(right.x, 200 - c.path[call].first);
      EXPECT_EQ(right.y, c.path[call].second);
    }
  }
}

// At 16 ms a frame the slow hook's phase gains 0.32 per call, so it waits three calls in each
// of the seven gaps before its long last band: the path is straight runs with short pauses. In
// single precision the phase is a hair under 16 after the 50th call, so the fifth gap takes
// four.
TEST_F(CurlMoverTest, AtSixteenMillisecondsTheSlowHookPausesBetweenBands) {
  FrameSeconds = 0.016f;
  CurlShot& r = Launch(PoolId::Stage3CurlA, 0, 200, 50);
  std::vector<int> pauses;
  int still = 0;
  while (r.phase < 22) {
    const int x = r.x, y = r.y;
    MoveStage3CurlA();
    if (r.x == x && r.y == y) {
      ++still;
    } else if (still > 0) {
      pauses.push_back(still);
      still = 0;
    }
  }
  EXPECT_EQ(pauses, (std::vector<int>{3, 3, 3, 3, 4, 3, 3}));
}

struct HookEndCase {
  const char* name;
  PoolId pool;
  float phase;  // before a 1/16 s call
  bool steps;
};

// The last band is closed; past it the shot stops and stays in flight where it is.
TEST_F(CurlMoverTest, ShotStopsOnceItsPhasePassesTheLastBand) {
  const HookEndCase cases[] = {
      {"short hook, onto its end", PoolId::Stage3CurlA, 248.75f, true},
      {"short hook, past its end", PoolId::Stage3CurlB, 249.5f, false},
      {"middle hook, onto its end", PoolId::Stage3CurlC, 248.125f, true},
      {"middle hook, past its end", PoolId::Stage3CurlD, 248.5f, false},
      {"long hook, onto its end", PoolId::Stage3CurlE, 277.5f, true},
      {"long hook, past its end", PoolId::Stage3CurlF, 278, false},
  };
  for (const HookEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    CurlShot& r = Launch(c.pool, 4, 100, 300, c.phase);
    MoveShotPool(c.pool);
    EXPECT_EQ(r.y, c.steps ? 306 : 300);
    EXPECT_EQ(r.active, 1);
  }
}

// A shot on the bottom row is still in flight; the call that takes it below retires it where it
// stands, with its phase back at 0.
TEST_F(CurlMoverTest, RetiredInPlaceOncePastTheBottom) {
  for (const int screenHeight : {600, 480}) {
    SCOPED_TRACE(screenHeight);
    ScreenHeight = screenHeight;
    CurlShot& r = Launch(PoolId::Stage3CurlA, 7, 100, screenHeight - 6, 30);
    MoveStage3CurlA();
    EXPECT_EQ(r.y, screenHeight);
    EXPECT_EQ(r.active, 1);
    MoveStage3CurlA();
    EXPECT_EQ(r.active, 0);
    EXPECT_EQ(r.phase, 0);
    EXPECT_EQ(r.x, 106);
    EXPECT_EQ(r.y, screenHeight + 6);
  }
}

// Curl shots pass over the ship harmlessly and take no notice of the pool-clear flag; idle
// records are left exactly as they are.
TEST_F(CurlMoverTest, NeverHitsIgnoresClearShotsAndSkipsIdleRecords) {
  ClearShots = 1;
  for (int i = 0; i < kPoolCount; ++i) {
    if (kPools[i].mover != MoverFamily::Curl) continue;
    const PoolId id = static_cast<PoolId>(i);
    SCOPED_TRACE(kPools[i].name);
    CurlShot& r = Launch(id, 0, 150, 294, 12.5f);  // steps straight down onto the ship
    CurlShot& idle = PoolRecords<CurlShot>(id)[1];
    idle.x = 150;
    idle.y = 300;
    idle.phase = 12.5f;
    PlayerX = 150;
    PlayerY = 300;
    MoveShotPool(id);
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.y, 300);
    EXPECT_EQ(PlayerAlive, 1);
    EXPECT_EQ(idle.phase, 12.5f);
    EXPECT_EQ(idle.y, 300);
  }
}

}  // namespace
