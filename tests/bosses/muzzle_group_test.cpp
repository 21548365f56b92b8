// The muzzle groups: where their shots start on the boss, that only idle shots are armed and
// nothing but their place and flag is written, the layout of each stage's nine groups, and the
// stage-2 timeline firing them at the start of every attack cycle.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "bosses/boss_phases.h"
#include "bosses/boss_records.h"
#include "bosses/muzzle_groups.h"
#include "bosses/timeline_fixture.h"
#include "game/game_state.h"
#include "shots/draw_probe.h"
#include "shots/pools.h"

namespace {

struct Member {
  void (*spawn)();
  PoolId pool;
  const Boss* boss;
};

constexpr Member kMembers[] = {
#define ZV_MEMBER(pool, boss, mx, my) {Spawn##pool, PoolId::pool, &boss},
    ZV_MUZZLE_GROUPS(ZV_MEMBER)
#undef ZV_MEMBER
};

class MuzzleGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParkBossRecords();
    ParkEnemyShotPools();
  }
};

TEST_F(MuzzleGroupTest, ArmsIdleShotsAtTheMuzzleAndTouchesNothingElse) {
  Stage2Boss.X = -40.5f;
  Stage2Boss.Y = 12.25f;
  LaneShot* shots = Stage2BurstM;
  shots[1] = {7, 33, 100, 200, 1.5f, 2.5f, 3.5f, 1};  // still falling
  shots[2].anim = 5;
  shots[2].wave = 9;
  shots[2].vx = 4;
  shots[2].vy = 6;
  shots[2].spare0 = 8;
  SpawnStage2BurstM();  // muzzle (292, 150)
  EXPECT_EQ(shots[0].active, 1);
  EXPECT_EQ(shots[0].x, 251.5f);
  EXPECT_EQ(shots[0].y, 162.25f);
  const LaneShot falling = {7, 33, 100, 200, 1.5f, 2.5f, 3.5f, 1};
  EXPECT_EQ(std::memcmp(&shots[1], &falling, sizeof falling), 0);
  const LaneShot armed = {5, 9, 251.5f, 162.25f, 4, 6, 8, 1};
  EXPECT_EQ(std::memcmp(&shots[2], &armed, sizeof armed), 0);
}

// Called on each of the 30 frames of its window, a group arms its shots once: the boss moves
// on, the shots stay where they started.
TEST_F(MuzzleGroupTest, ThirtyCallsArmOnce) {
  Stage3Boss.X = 10;
  Stage3Boss.Y = 0;
  for (int frame = 0; frame < 30; ++frame) {
    SpawnStage3BurstI();
    Stage3Boss.X += 1;
  }
  for (const LaneShot& r : Stage3BurstI) {
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.x, 222);
    EXPECT_EQ(r.y, 200);
  }
  // Once the mover retires a shot it is armed again from where the boss is now.
  Stage3BurstI[2].active = 0;
  SpawnStage3BurstI();
  EXPECT_EQ(Stage3BurstI[2].x, 252);
  EXPECT_EQ(Stage3BurstI[1].x, 222);
}

// Each stage's nine groups: three on the centre line at the lowest muzzle (2, 3 and 4 shots)
// and three mirrored pairs 30, 50 and 80 pixels to either side; the stage-3 layout is the
// stage-2 one moved 30 pixels to the left. Read from where each group's shots start.
TEST_F(MuzzleGroupTest, EachStageLaysItsGroupsOutAroundOneCentre) {
  Stage2Boss.X = Stage2Boss.Y = Stage3Boss.X = Stage3Boss.Y = 0;
  using Muzzle = std::pair<int, int>;                        // offset from the centre, height
  std::map<const Boss*, std::multimap<Muzzle, int>> layout;  // muzzle -> shots
  for (const Member& m : kMembers) m.spawn();
  for (const Member& m : kMembers) {
    const LaneShot* r = PoolRecords<LaneShot>(m.pool);
    const int centre = m.boss == &Stage2Boss ? 242 : 212;
    layout[m.boss].insert(
        {{static_cast<int>(r[0].x) - centre, static_cast<int>(r[0].y)}, Pool(m.pool).records});
  }
  const std::multimap<Muzzle, int> expected = {
      {{0, 200}, 2},   {{0, 200}, 3},  {{0, 200}, 4},   {{-30, 110}, 2}, {{30, 110}, 2},
      {{-50, 150}, 3}, {{50, 150}, 3}, {{-80, 110}, 3}, {{80, 110}, 3},
  };
  ASSERT_EQ(layout.size(), 2u);
  EXPECT_EQ(layout[&Stage2Boss], expected);
  EXPECT_EQ(layout[&Stage3Boss], expected);
}

using MuzzleGroupTimelineTest = BossTimelineTest;

// The stage-2 boss opens every attack cycle (h 1 to 30) with all nine groups from where it is.
TEST_F(MuzzleGroupTimelineTest, Stage2CycleOpensWithEveryGroup) {
  StageClock = 1000;
  Stage2Boss.ScriptTime = 140;
  Stage2Boss.Hp = 900;
  Stage2Boss.AttackCounter = 30;
  Stage2BossPhase();  // h = 31: past the window
  for (const Member& m : kMembers) EXPECT_EQ(PoolRecords<LaneShot>(m.pool)[0].active, 0);
  Stage2Boss.AttackCounter = 0;
  Stage2BossPhase();  // h = 1
  for (const Member& m : kMembers) {
    const LaneShot* r = PoolRecords<LaneShot>(m.pool);
    const bool stage2 = m.boss == &Stage2Boss;
    for (int k = 0; k < Pool(m.pool).records; ++k) EXPECT_EQ(r[k].active, stage2 ? 1 : 0);
  }
  EXPECT_EQ(Stage2BurstH[1].x, Stage2Boss.X + 242);
  EXPECT_EQ(Stage2BurstH[1].y, Stage2Boss.Y + 200);
}

}  // namespace
