// Each boss played headless through one whole attack cycle at about sixty frames a second,
// with the ship invincible at the bottom of the field: every volley, spiral, curl cadence and
// muzzle group the stage's timeline opens in play sends shots into its pool, while the timed
// streams (and the stage-3 hit-point bursts), which need settings the game never takes, stay
// idle. Set ZV_SHOT_DIR to a folder to keep pictures of the fight every 400 frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "bosses/boss_records.h"
#include "bosses/cadences.h"
#include "bosses/muzzle_groups.h"
#include "bosses/volleys.h"
#include "game/game_state.h"
#include "platform/platform_state.h"
#include "shots/pools.h"
#include "support/frame_stepper.h"

namespace {

constexpr PoolId kMuzzleGroupPools[] = {
#define ZV_MUZZLE_POOL(pool, boss, mx, my) PoolId::pool,
    ZV_MUZZLE_GROUPS(ZV_MUZZLE_POOL)
#undef ZV_MUZZLE_POOL
};

struct PatternCase {
  const char* name;
  int scene, stage;
  float clockBefore;  // a little before the boss window opens
  Boss* boss;
  float hpToFire;
  int cycle;  // the attack count at which the timeline starts again
};

bool AnyActive(PoolId id) {
  const PoolInfo& p = Pool(id);
  for (int k = 0; k < p.records; ++k) {
    const auto* word = static_cast<const std::int32_t*>(p.storage) +
                       (k + 1) * RecordSize(p.kind) / sizeof(std::int32_t) - 1;
    if (*word != 0) return true;  // every kind keeps its active flag in its last word
  }
  return false;
}

int ActiveShots(int stage) {
  int n = 0;
  for (const PoolInfo& p : kPools) {
    if (p.stage != stage) continue;
    for (int k = 0; k < p.records; ++k) {
      const auto* word = static_cast<const std::int32_t*>(p.storage) +
                         (k + 1) * RecordSize(p.kind) / sizeof(std::int32_t) - 1;
      n += *word != 0 ? 1 : 0;
    }
  }
  return n;
}

class BossPatternRun : public ::testing::TestWithParam<PatternCase> {
 protected:
  void SetUp() override {
    program_.LoadAssets();
    zvtest::StartNewGameAt(GetParam().scene);
  }
  zvtest::GameProgram program_;
};

TEST_P(BossPatternRun, EveryPatternOpenInPlayFires) {
  const PatternCase& c = GetParam();
  // The pools this boss's patterns feed, and those whose windows stay closed in play.
  std::set<PoolId> opened, closed;
  for (const Volley& v : VolleyTable()) {
    if (Pool(v.pool).stage == c.stage) opened.insert(v.pool);
  }
  for (const Cadence& k : CadenceTable()) {
    if (Pool(k.pool).stage != c.stage) continue;
    (k.counter == CadenceCounter::RecordWaves ? closed : opened).insert(k.pool);
  }
  for (PoolId id : kMuzzleGroupPools) {
    if (Pool(id).stage == c.stage) (c.stage == 2 ? opened : closed).insert(id);
  }

  zvtest::StepFrame(zvtest::kSixtyFourth);
  StageClock = c.clockBefore;
  Invincible = 1;
  PlayerX = FieldLeft + 150;
  PlayerY = 520;
  ASSERT_TRUE(zvtest::StepUntil([&] { return c.boss->Y == 0; }, zvtest::kSixtyFourth, 4000))
      << "the boss did not arrive";
  c.boss->Hp = c.hpToFire;

  std::set<PoolId> fired;
  int mostShots = 0;
  const char* dir = std::getenv("ZV_SHOT_DIR");
  for (int frame = 1; frame <= c.cycle; ++frame) {
    zvtest::StepFrame(zvtest::kSixtyFourth);
    for (PoolId id : opened) {
      if (AnyActive(id)) fired.insert(id);
    }
    for (PoolId id : closed) {
      if (AnyActive(id)) fired.insert(id);
    }
    mostShots = std::max(mostShots, ActiveShots(c.stage));
    if (dir != nullptr && frame % 400 == 0) {
      program_.host().WriteLastFramePng(std::string(dir) + "/" + c.name + "_" +
                                        std::to_string(frame) + ".png");
    }
  }
  EXPECT_EQ(SceneNumber, c.scene);
  EXPECT_GT(c.boss->Hp, 0);
  for (PoolId id : opened) EXPECT_TRUE(fired.contains(id)) << Pool(id).name << " never fired";
  for (PoolId id : closed) EXPECT_FALSE(fired.contains(id)) << Pool(id).name << " fired";
  // The screen fills with shots at the height of each fight.
  EXPECT_GT(mostShots, 100);
}

void PrintTo(const PatternCase& c, std::ostream* os) {
  *os << c.name;
}

// The cycles last 4300, 2300 (at Level 1) and 4900 frames.
const PatternCase kPatterns[] = {
    {"stage1_patterns", 2, 1, 1459, &Stage1Boss, 1000, 4300},
    {"stage2_patterns", 3, 2, 349, &Stage2Boss, 970, 2300},
    {"stage3_patterns", 6, 3, 599.5f, &Stage3Boss, 770, 4900},
};

INSTANTIATE_TEST_SUITE_P(Stages, BossPatternRun, ::testing::ValuesIn(kPatterns),
                         [](const ::testing::TestParamInfo<PatternCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
