// The volley emitters: on which calls each group is offered to the spawner, what the counters
// read around their wrap, windows shorter than the period, two calls in one frame, and the
// records that no group reaches. The timing is read from every member's own row, with a
// recording spawner in place of the pool's.
#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <vector>

#include "bosses/boss_phases.h"
#include "bosses/spawn_recorder.h"
#include "bosses/timeline_fixture.h"
#include "bosses/volleys.h"
#include "bosses/wave_counters.h"
#include "game/game_state.h"
#include "shots/draw_probe.h"
#include "shots/pools.h"

namespace {

using zvtest::CallTimes;
using zvtest::offers;
using zvtest::SpawnOffer;

class VolleyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParkEnemyShotPools();
    zvtest::ClearOffers();
  }
};

// The member's row with the recording spawner in place of its own.
Volley Recording(std::string_view name) {
  for (const Volley& v : VolleyTable()) {
    if (v.name == name) {
      Volley copy = v;
      copy.spawn = zvtest::RecordOffer;
      return copy;
    }
  }
  ADD_FAILURE() << "no volley " << name;
  return {};
}

// The offers of call `call`.
std::vector<SpawnOffer> OffersOn(int call) {
  std::vector<SpawnOffer> out;
  for (const SpawnOffer& o : offers) {
    if (o.call == call) out.push_back(o);
  }
  return out;
}

std::vector<SpawnOffer> Group(int call, int first, int size) {
  std::vector<SpawnOffer> out;
  for (int k = first; k < first + size; ++k) out.push_back({call, k, first});
  return out;
}

TEST_F(VolleyTest, FanAFiresItsFiveArcsOnTheirCallsAndAgainAPeriodLater) {
  const Volley v = Recording("Stage1FanA");
  CallTimes(170, [&] { FireVolley(v); });
  struct Due {
    int call, first;
  };
  const Due due[] = {{25, 0}, {50, 7}, {75, 14}, {100, 21}, {125, 28}, {165, 0}};
  std::vector<SpawnOffer> expected;
  for (const Due& d : due) {
    const std::vector<SpawnOffer> g = Group(d.call, d.first, 7);
    expected.insert(expected.end(), g.begin(), g.end());
  }
  EXPECT_EQ(offers, expected);
}

TEST_F(VolleyTest, CountersWrapAtThePeriodInEveryRecord) {
  const Volley v = Recording("Stage1FanA");
  CallTimes(139, [&] { FireVolley(v); });
  for (int k = 0; k < 35; ++k) EXPECT_EQ(Stage1FanA[k].wave, 139) << k;
  CallTimes(1, [&] { FireVolley(v); });
  for (int k = 0; k < 35; ++k) EXPECT_EQ(Stage1FanA[k].wave, 0) << k;
  CallTimes(1, [&] { FireVolley(v); });
  for (int k = 0; k < 35; ++k) EXPECT_EQ(Stage1FanA[k].wave, 1) << k;
}

// Over one period from the reset, every member offers each record of its pool exactly once,
// with the first record of a run of consecutive records offered in the same call, except the
// records its phase list never reaches.
TEST_F(VolleyTest, EveryMemberOffersEachRecordOncePerPeriod) {
  const std::map<std::string_view, int> neverLaunchedFrom = {
      {"Stage1PairA", 16}, {"Stage1DropA", 16},   {"Stage2PairA", 16},
      {"Stage2DropC", 16}, {"Stage1SpreadA", 28},
  };
  ASSERT_EQ(VolleyTable().size(), 60u);
  for (const Volley& row : VolleyTable()) {
    SCOPED_TRACE(row.name);
    ParkEnemyShotPools();
    zvtest::ClearOffers();
    const Volley v = Recording(row.name);
    CallTimes(v.period, [&] { FireVolley(v); });
    const int records = Pool(v.pool).records;
    const auto it = neverLaunchedFrom.find(row.name);
    const int launched = it == neverLaunchedFrom.end() ? records : it->second;
    std::vector<int> times(records, 0);
    for (const SpawnOffer& o : offers) {
      ASSERT_GE(o.record, 0);
      ASSERT_LT(o.record, records);
      ++times[o.record];
    }
    // Each call's offers are one run of consecutive records, each passed with the run's first.
    for (int call = 1; call <= v.period; ++call) {
      const std::vector<SpawnOffer> run = OffersOn(call);
      for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_EQ(run[i].record, run[0].record + static_cast<int>(i)) << "call " << call;
        EXPECT_EQ(run[i].second, run[0].record) << "call " << call;
      }
    }
    for (int k = 0; k < records; ++k) EXPECT_EQ(times[k], k < launched ? 1 : 0) << k;
    for (int k = 0; k < records; ++k) EXPECT_EQ(WaveCounter(v.pool, k), 0) << k;
  }
}

TEST_F(VolleyTest, PairAOver150CallsLaunchesEightPairsAndNeverTheLastFour) {
  const Volley v = Recording("Stage1PairA");
  CallTimes(150, [&] { FireVolley(v); });
  const int calls[] = {10, 20, 30, 70, 80, 90, 130, 140};
  std::vector<SpawnOffer> expected;
  for (int g = 0; g < 8; ++g) {
    const std::vector<SpawnOffer> pair = Group(calls[g], 2 * g, 2);
    expected.insert(expected.end(), pair.begin(), pair.end());
  }
  EXPECT_EQ(offers, expected);
}

// Windows shorter than the period: the counter goes on from where the last window left it,
// so successive windows of 101 calls fire different groups of FanF (period 720, a group every
// 60 calls).
TEST_F(VolleyTest, ShortWindowsCarryTheCountOn) {
  const Volley v = Recording("Stage3FanF");
  std::vector<std::vector<int>> firstsPerWindow;
  for (int window = 0; window < 3; ++window) {
    offers.clear();
    CallTimes(101, [&] { FireVolley(v); });
    std::vector<int> firsts;
    for (const SpawnOffer& o : offers) {
      if (o.record == o.second) firsts.push_back(o.second);
    }
    firstsPerWindow.push_back(firsts);
  }
  EXPECT_EQ(firstsPerWindow, (std::vector<std::vector<int>>{{0}, {5, 10}, {15, 20}}));
}

// The emitter offers every record of a due group whether or not it is in flight; the spawner
// alone decides.
TEST_F(VolleyTest, RecordsInFlightAreStillOffered) {
  for (LaneShot& r : Stage2FanK) r.active = 1;
  const Volley v = Recording("Stage2FanK");
  CallTimes(10, [&] { FireVolley(v); });
  EXPECT_EQ(offers, Group(10, 0, 5));
}

// Two windows open in the same frame call the emitter twice: both calls advance the count, and
// each is followed by its own fire step, so the phase reached on the second call is not lost.
TEST_F(VolleyTest, TwoCallsInOneFrameFireThePhaseReachedOnTheSecond) {
  const Volley v = Recording("Stage2FanI");
  for (LaneShot& r : Stage2FanI) r.wave = 98;  // group 5 fires at 100
  CallTimes(1, [&] {
    FireVolley(v);
    FireVolley(v);
  });
  EXPECT_EQ(offers, Group(1, 20, 5));
  EXPECT_EQ(Stage2FanI[0].wave, 100);
}

using VolleyTimelineTest = BossTimelineTest;

// The stage-2 timeline's fan windows meet at h = 250, so EmitStage2FanI runs twice in that
// frame and once in the next.
TEST_F(VolleyTimelineTest, Stage2FanWindowsThatMeetAdvanceTwice) {
  StageClock = 1000;
  Stage2Boss.ScriptTime = 140;
  Stage2Boss.Hp = 900;
  Stage2Boss.AttackCounter = 248;
  Stage2BossPhase();  // h = 249
  EXPECT_EQ(Stage2FanI[0].wave, 1);
  Stage2BossPhase();  // h = 250
  EXPECT_EQ(Stage2FanI[0].wave, 3);
  Stage2BossPhase();  // h = 251
  EXPECT_EQ(Stage2FanI[49].wave, 4);
  EXPECT_EQ(Stage2FanF[0].wave, 0);  // its window opens at 450
}

}  // namespace
