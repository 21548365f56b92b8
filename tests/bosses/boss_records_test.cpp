// The object reset's view of the bosses: starting hit points, parked positions, cleared
// clocks, and the hit flags that only the stage-1 boss has cleared.
#include "bosses/boss_records.h"

#include <gtest/gtest.h>

namespace {

struct BossCase {
  const char* name;
  Boss* boss;
  float hp;
  bool hitCleared;
};

// Every field is first set away from its reset value, so each expectation below shows that
// ParkBossRecords wrote that field.
TEST(BossReset, ParksEveryBossWithItsHitPoints) {
  const BossCase cases[] = {
      {"Stage1Boss", &Stage1Boss, 1020.0f, true},  {"Stage2Boss", &Stage2Boss, 1000.0f, false},
      {"Stage3Boss", &Stage3Boss, 1000.0f, false}, {"SpareBossA", &SpareBossA, 1500.0f, false},
      {"SpareBossB", &SpareBossB, 1000.0f, false},
  };
  for (const BossCase& c : cases) {
    Boss& b = *c.boss;
    // Clearing the record first leaves the fields this loop doesn't set at zero.
    b = {};
    b.X = 12;
    b.Y = 34;
    b.Hp = -5;
    b.ScriptTime = 150;
    b.DefeatTime = 44;
    b.AttackCounter = 777;
    b.FlameTick = 7;
    b.FlameStep = 3;
    b.SpiralCounter[5] = 9;
    b.CurlCounter[0] = 9;
    b.Shielded = 1;
    b.Hit = 1;
    b.HitSeen = 1;
  }
  // One call resets all five bosses, so each must end at (-500, 2550) with its clocks, counters
  // and shield cleared.
  ParkBossRecords();
  for (const BossCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Boss& b = *c.boss;
    EXPECT_EQ(b.X, -500.0f);
    EXPECT_EQ(b.Y, 2550.0f);
    EXPECT_EQ(b.Hp, c.hp);
    EXPECT_EQ(b.ScriptTime, 0.0f);
    EXPECT_EQ(b.DefeatTime, 0.0f);
    EXPECT_EQ(b.AttackCounter, 0);
    EXPECT_EQ(b.FlameTick, 0);
    EXPECT_EQ(b.FlameStep, 0);
    EXPECT_EQ(b.SpiralCounter[5], 0);
    EXPECT_EQ(b.CurlCounter[0], 0);
    EXPECT_EQ(b.Shielded, 0);
    // Only Stage1Boss's row expects 0; the other four keep the 1 set above, so their hit flags
    // must come through the reset unchanged.
    EXPECT_EQ(b.Hit, c.hitCleared ? 0 : 1);
    EXPECT_EQ(b.HitSeen, c.hitCleared ? 0 : 1);
  }
}

TEST(BossReset, ParksIntrosAndBlasts) {
  Stage1BossIntro = {10, 20, 400};
  Stage2BossIntro = {10, 20, 500};
  // Entry 7 of BossBlasts and entry 5 of Stage3DefeatSmallBlasts are dirtied as samples of their
  // arrays.
  BossBlasts[7] = {3, 1, 2};
  Stage3DefeatSmallBlasts[5] = {9, 1, 2};
  ParkBossIntros();
  ParkBossBlasts();
  // Both intros take the bosses' parked position and stop, with speed 0.
  for (const BossIntro* intro : {&Stage1BossIntro, &Stage2BossIntro}) {
    EXPECT_EQ(intro->X, -500.0f);
    EXPECT_EQ(intro->Y, 2550.0f);
    EXPECT_EQ(intro->Speed, 0.0f);
  }
  for (const BossBlast* blast : {&BossBlasts[7], &Stage3DefeatSmallBlasts[5]}) {
    EXPECT_EQ(blast->Frame, 0);
    EXPECT_EQ(blast->X, -500.0f);
    EXPECT_EQ(blast->Y, 2550.0f);
  }
}

}  // namespace
