// The timed streams, spirals and curl cadences: on which calls each record is offered to the
// spawner, the counters' wraps, a window that opens part-way through a cycle, and the real
// timelines that run them (the streams only at Levels the game never sets).
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "bosses/boss_phases.h"
#include "bosses/boss_records.h"
#include "bosses/cadences.h"
#include "bosses/spawn_recorder.h"
#include "bosses/timeline_fixture.h"
#include "game/game_state.h"
#include "shots/draw_probe.h"
#include "shots/pools.h"

namespace {

using zvtest::CallTimes;
using zvtest::offers;
using zvtest::SpawnOffer;

class CadenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParkBossRecords();
    ParkEnemyShotPools();
    zvtest::ClearOffers();
  }
};

Cadence Recording(const Cadence& row) {
  Cadence copy = row;
  copy.spawn = zvtest::RecordOffer;
  return copy;
}

Cadence Recording(std::string_view name) {
  for (const Cadence& c : CadenceTable()) {
    if (c.name == name) return Recording(c);
  }
  ADD_FAILURE() << "no cadence " << name;
  return {};
}

// How each family runs from the reset: record k is first offered on call first(k), then every
// cycle; the records outside [lowest, highest] never are.
struct FamilyTiming {
  std::string_view prefix;
  int lowest, highest;
  int (*first)(int record);
  int cycle;
};

constexpr FamilyTiming kFamilies[] = {
    {"Stage1Drop", 0, 18, [](int k) { return 10 * (k + 1); }, 190},
    {"Stage2Drop", 0, 18, [](int k) { return 10 * (k + 1); }, 190},
    {"Stage2Diagonal", 0, 18, [](int k) { return 10 * (k + 1); }, 190},
    {"Stage1Ring", 0, 34, [](int k) { return 10 * (k + 1); }, 350},
    {"Stage3Curl", 1, 49, [](int k) { return 3 * k; }, 150},
};

const FamilyTiming& TimingOf(std::string_view name) {
  for (const FamilyTiming& f : kFamilies) {
    if (name.starts_with(f.prefix)) return f;
  }
  ADD_FAILURE() << "no family for " << name;
  return kFamilies[0];
}

TEST_F(CadenceTest, EveryMemberOffersItsRecordsOnTheirCallsCycleAfterCycle) {
  ASSERT_EQ(CadenceTable().size(), 23u);
  for (const Cadence& row : CadenceTable()) {
    SCOPED_TRACE(row.name);
    ParkBossRecords();
    ParkEnemyShotPools();
    zvtest::ClearOffers();
    const FamilyTiming& t = TimingOf(row.name);
    const Cadence c = Recording(row);
    CallTimes(3 * t.cycle, [&] { FireCadence(c); });
    std::vector<SpawnOffer> expected;
    for (int call = 1; call <= 3 * t.cycle; ++call) {
      for (int k = t.lowest; k <= t.highest; ++k) {
        // A record is due on its first call and on every cycle after it.
        const int since = call - t.first(k);
        if (since >= 0 && since % t.cycle == 0) expected.push_back({call, k, k});
      }
    }
    EXPECT_EQ(offers, expected);
  }
}

struct WrapCase {
  std::string_view name;
  int calls;
  int count;
};

TEST_F(CadenceTest, CountersAroundTheirWraps) {
  const WrapCase cases[] = {
      {"Stage1DropD", 199, 199}, {"Stage1DropD", 200, 10}, {"Stage2DiagonalF", 389, 199},
      {"Stage1RingH", 359, 359}, {"Stage1RingH", 360, 10}, {"Stage1RingL", 709, 359},
      {"Stage3CurlC", 149, 149}, {"Stage3CurlC", 150, 0},  {"Stage3CurlF", 151, 1},
  };
  for (const WrapCase& w : cases) {
    SCOPED_TRACE(testing::Message() << w.name << " after " << w.calls);
    ParkBossRecords();
    ParkEnemyShotPools();
    const Cadence c = Recording(w.name);
    CallTimes(w.calls, [&] { FireCadence(c); });
    EXPECT_EQ(CadenceCount(c), w.count);
  }
}

// Each cadence keeps a counter of its own, in the boss that fires it: one spiral or curl
// running leaves its five siblings where they were.
TEST_F(CadenceTest, EachSpiralAndCurlCountsOnItsOwnCounter) {
  EmitStage1RingJ();
  EmitStage1RingJ();
  EmitStage3CurlE();
  EXPECT_EQ(Stage1Boss.SpiralCounter[3], 2);
  EXPECT_EQ(Stage3Boss.CurlCounter[4], 1);
  for (int i : {0, 1, 2, 4, 5}) EXPECT_EQ(Stage1Boss.SpiralCounter[i], 0) << i;
  for (int i : {0, 1, 2, 3, 5}) EXPECT_EQ(Stage3Boss.CurlCounter[i], 0) << i;
  EXPECT_EQ(Stage2Boss.SpiralCounter[3], 0);
  EXPECT_EQ(Stage1Boss.CurlCounter[4], 0);
}

// A spiral whose window opens with its counter at 123 fires record 12 on the window's 7th call.
TEST_F(CadenceTest, SpiralWindowOpeningMidCycle) {
  Stage1Boss.SpiralCounter[0] = 123;
  const Cadence c = Recording("Stage1RingG");
  CallTimes(17, [&] { FireCadence(c); });
  EXPECT_EQ(offers, (std::vector<SpawnOffer>{{7, 12, 12}, {17, 13, 13}}));
}

// The streams advance every record's counter; each record is compared on its own counter.
TEST_F(CadenceTest, StreamCountsInEveryRecord) {
  const Cadence c = Recording("Stage2DropE");
  CallTimes(20, [&] { FireCadence(c); });
  for (int k = 0; k < 20; ++k) EXPECT_EQ(Stage2DropE[k].wave, 20) << k;
  offers.clear();
  Stage2DropE[3].wave = 39;  // record 3's turn comes at 40, its neighbours' at 10 x (k + 1)
  CallTimes(1, [&] { FireCadence(c); });
  EXPECT_EQ(offers, (std::vector<SpawnOffer>{{21, 3, 3}}));
}

using CadenceTimelineTest = BossTimelineTest;

// The six curl cadences share their window and start from the same count, so they release
// their shots in the same frames; the count goes on into the next window of the cycle.
TEST_F(CadenceTimelineTest, Stage3CurlsRunTogetherInTheirWindow) {
  StageClock = 1000;
  Stage3Boss.ScriptTime = 140;
  Stage3Boss.Hp = 700;
  Stage3Boss.AttackCounter = 1500;
  for (int frame = 0; frame < 20; ++frame) Stage3BossPhase();  // h = 1501 to 1520
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Stage3Boss.CurlCounter[i], 11) << i;
  Stage3Boss.AttackCounter = 1900;
  Stage3BossPhase();  // h = 1901: closed
  for (int i = 0; i < 6; ++i) EXPECT_EQ(Stage3Boss.CurlCounter[i], 11) << i;
}

// The timed streams need Level 2 or 3 on stage 1, which only a changed setting gives; the
// spirals open on every Level.
TEST_F(CadenceTimelineTest, Stage1StreamsOnlyAtTheHigherLevels) {
  StageClock = 2000;
  Stage1Boss.ScriptTime = 140;
  Stage1Boss.Hp = 1000;
  for (int level : {0, 1, 2, 3}) {
    SCOPED_TRACE(level);
    ParkEnemyShotPools();
    Stage1Boss.SpiralCounter[2] = 0;
    Level = level;
    Stage1Boss.AttackCounter = 99;
    Stage1BossPhase();  // h = 100
    const int expected = level >= 2 ? 1 : 0;
    EXPECT_EQ(Stage1DropD[0].wave, expected);
    EXPECT_EQ(Stage1DropE[19].wave, expected);
    EXPECT_EQ(Stage1Boss.SpiralCounter[2], 1);  // EmitStage1RingI, h 1 to 3000
  }
}

}  // namespace
