// The attack timelines: the boss window, the hit-point gate, the attack counter and its wraps,
// windows that overlap or share an end, and the forced clear of a boss that outlives its stage
// clock. The rule is tested on a small phase of counting emitters; the stages' own tables are
// checked for the cases the game relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bosses/aimed_lines.h"
#include "bosses/boss_phases.h"
#include "bosses/cadences.h"
#include "bosses/muzzle_groups.h"
#include "bosses/volleys.h"
#include "game/game_state.h"
#include "platform/platform_state.h"
#include "shots/draw_probe.h"
#include "shots/pools.h"

namespace {

std::vector<char> calls;  // the order in which the fixture's routines ran

void EmitA() {
  calls.push_back('A');
}
void EmitB() {
  calls.push_back('B');
}
void EmitC() {
  calls.push_back('C');
}
void Script() {
  calls.push_back('s');
}
void Frame() {
  calls.push_back('f');
}
void Defeat() {
  calls.push_back('d');
}
void Block(const Boss&) {
  calls.push_back('h');
}
int WrapAt5() {
  return 5;
}
int NoWrap() {
  return kNoWrap;
}

Boss fixtureBoss;

constexpr AttackWindow kFixtureWindows[] = {
    {1, 2, Gate::Always, {EmitA}},
    {2, 4, Gate::Always, {EmitB, EmitA}},  // shares h = 2 with the row above
    {3, 3, Gate::Level3, {EmitC}},
    {5, 5, Gate::Always, {EmitC}},
};

const BossPhase kFixture = {
    .boss = &fixtureBoss,
    .windowFrom = 100,
    .windowTo = 200,
    .script = Script,
    .frame = Frame,
    .gateHp = 50,
    .wrapAt = WrapAt5,
    .windows = kFixtureWindows,
    .hitPointBlock = Block,
    .clearFrom = 190,
    .clearTo = 200,
    .defeat = Defeat,
};

class BossPhaseTest : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    calls.clear();
    fixtureBoss = {};
    fixtureBoss.Hp = 49;
    StageClock = 150;
    Level = 1;
    DifficultyMode = 1;
    DoubleSpeedMode = 0;
    FrameSeconds = 1.0f / 16;
    ScreenWidth = 360;
    ScreenHeight = 600;
    ParkBossRecords();
    ParkEnemyShotPools();
  }
  std::string Run() {
    calls.clear();
    RunBossPhase(kFixture);
    return std::string(calls.begin(), calls.end());
  }
};

// The counter starts at 1 on the first open frame; overlapping windows all fire, in table
// order, and an emitter named by two windows that share an end runs twice in that frame; the
// hit-point block comes after the windows, and the counter wraps after its last window ran.
TEST_F(BossPhaseTest, CounterWindowsAndWrap) {
  EXPECT_EQ(Run(), "sfAh");
  EXPECT_EQ(fixtureBoss.AttackCounter, 1);
  EXPECT_EQ(Run(), "sfABAh");
  EXPECT_EQ(Run(), "sfBAh");  // the Level-3 window stays shut at Level 1
  EXPECT_EQ(Run(), "sfBAh");
  EXPECT_EQ(Run(), "sfCh");  // h = 5: the wrap value's own window still runs
  EXPECT_EQ(fixtureBoss.AttackCounter, 0);
  EXPECT_EQ(Run(), "sfAh");
  Level = 3;
  fixtureBoss.AttackCounter = 2;
  EXPECT_EQ(Run(), "sfBACh");
}

TEST_F(BossPhaseTest, GateHoldsTheCounter) {
  struct GateCase {
    float hp;
    bool open;
  };
  for (GateCase c : {GateCase{50, false}, GateCase{49.5f, true}, GateCase{0, false},
                     GateCase{0.25f, true}, GateCase{-3, false}}) {
    SCOPED_TRACE(c.hp);
    fixtureBoss.Hp = c.hp;
    fixtureBoss.AttackCounter = 0;
    EXPECT_EQ(Run(), c.open ? "sfAh" : "sf");
    EXPECT_EQ(fixtureBoss.AttackCounter, c.open ? 1 : 0);
  }
}

TEST_F(BossPhaseTest, BossWindowIsOpenAtBothEnds) {
  for (float clock : {100.0f, 200.0f, 99.0f, 250.0f}) {
    StageClock = clock;
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(fixtureBoss.AttackCounter, 0);
  }
  StageClock = 100.0625f;
  EXPECT_EQ(Run(), "sfAh");
}

// A boss still alive when the stage clock enters the clear window is destroyed there, and its
// defeat runs once more after the frame's own call.
TEST_F(BossPhaseTest, ForcedClear) {
  StageClock = 189.9375f;
  EXPECT_EQ(Run(), "sfAh");
  StageClock = 190;
  EXPECT_EQ(Run(), "sfABAhd");
  EXPECT_EQ(fixtureBoss.Hp, 0);
  EXPECT_EQ(Run(), "sfd");  // no hit points: no attack, and the defeat goes on
  EXPECT_EQ(fixtureBoss.AttackCounter, 2);
}

TEST_F(BossPhaseTest, NoWrapLetsTheCounterRunOn) {
  BossPhase phase = kFixture;
  phase.wrapAt = NoWrap;
  fixtureBoss.AttackCounter = 4;
  RunBossPhase(phase);
  RunBossPhase(phase);
  EXPECT_EQ(fixtureBoss.AttackCounter, 6);
}

// How many times the stage's table calls `emitter` at attack count h.
int CallsAt(const BossPhase& phase, int h, Emitter emitter) {
  int n = 0;
  for (const AttackWindow& w : phase.windows) {
    if (h >= w.from && h <= w.to)
      n += static_cast<int>(std::count(w.calls.begin(), w.calls.end(), emitter));
  }
  return n;
}

TEST(AttackTables, FanEmittersRunTwiceWhereWindowsMeet) {
  EXPECT_EQ(CallsAt(kStage2Phase, 250, EmitStage2FanI), 2);
  EXPECT_EQ(CallsAt(kStage2Phase, 250, EmitStage2FanH), 2);
  EXPECT_EQ(CallsAt(kStage2Phase, 700, EmitStage2FanG), 2);
  EXPECT_EQ(CallsAt(kStage2Phase, 700, EmitStage2FanI), 0);
  EXPECT_EQ(CallsAt(kStage2Phase, 701, EmitStage2FanG), 1);
  EXPECT_EQ(CallsAt(kStage1Phase, 1, EmitStage1RingI), 1);
  EXPECT_EQ(CallsAt(kStage1Phase, 4300, EmitStage1RingK), 1);
  EXPECT_EQ(CallsAt(kStage3Phase, 1250, SpawnStage3AimedLineN), 1);
  EXPECT_EQ(CallsAt(kStage3Phase, 1251, SpawnStage3AimedLineN), 0);
}

struct WrapCase {
  const BossPhase* phase;
  int level;
  int wrap;
};

TEST(AttackTables, WrapValues) {
  const WrapCase cases[] = {
      {&kStage1Phase, 1, 4300}, {&kStage2Phase, 1, 2300},    {&kStage2Phase, 2, 2300},
      {&kStage2Phase, 3, 3710}, {&kStage2Phase, 0, kNoWrap}, {&kStage3Phase, 1, 4900},
  };
  for (const WrapCase& c : cases) {
    Level = c.level;
    EXPECT_EQ(c.phase->wrapAt(), c.wrap);
  }
}

// The real stage-1 phase, end to end: the boss holds fire until it has lost more than 10 hit
// points, then its counter starts at 1; at h = 100 its two straight lines leave the muzzles.
TEST_F(BossPhaseTest, Stage1LinesWaitForTheGate) {
  StageClock = 2000;
  Stage1Boss.ScriptTime = 140;  // arrived
  Stage1Boss.Hp = 1010;
  Stage1BossPhase();
  EXPECT_EQ(Stage1Boss.AttackCounter, 0);
  Stage1Boss.Hp = 1009;
  Stage1Boss.AttackCounter = 98;
  Stage1BossPhase();
  EXPECT_EQ(Stage1AimedLineB[0].active, 0);
  Stage1BossPhase();
  EXPECT_EQ(Stage1Boss.AttackCounter, 100);
  EXPECT_EQ(Stage1AimedLineB[4].active, 1);
  EXPECT_EQ(Stage1AimedLineJ[0].active, 1);
  EXPECT_EQ(Stage1AimedLineC[0].active, 0);
  EXPECT_EQ(Stage1AimedLineA[0].active, 0);  // only in the harder modes
  EXPECT_EQ(Stage1AimedLineB[0].x, FieldLeft - 40 + 105);
  EXPECT_EQ(Stage1AimedLineB[0].y, 100);
}

TEST_F(BossPhaseTest, Stage2WrapFollowsLevel) {
  StageClock = 1000;
  Stage2Boss.ScriptTime = 140;
  Stage2Boss.Hp = 900;
  Level = 1;
  Stage2Boss.AttackCounter = 2299;
  Stage2BossPhase();
  EXPECT_EQ(Stage2Boss.AttackCounter, 0);
  Level = 3;
  Stage2Boss.AttackCounter = 2299;
  Stage2BossPhase();
  EXPECT_EQ(Stage2Boss.AttackCounter, 2300);
}

// Outside the game's own difficulty the stage-3 boss also fires its burst groups while its hit
// points lie in one of three bands (both ends included), whatever its attack count.
TEST_F(BossPhaseTest, Stage3BurstsFollowTheHitPointBands) {
  struct BandCase {
    int difficulty;
    float hp;
    bool fires;
  };
  const BandCase cases[] = {
      {1, 750, false},    {2, 770, true},    {2, 770.5f, false}, {2, 740, true},
      {2, 739.5f, false}, {2, 490, true},    {2, 460, true},     {2, 90, true},
      {2, 60, true},      {2, 59.5f, false}, {2, 300, false},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", hp " << c.hp);
    ParkBossRecords();
    ParkEnemyShotPools();
    DifficultyMode = c.difficulty;
    StageClock = 1000;
    Stage3Boss.ScriptTime = 100;
    Stage3Boss.AttackCounter = 5000;  // past every window
    Stage3Boss.Hp = c.hp;
    Stage3BossPhase();
    EXPECT_EQ(Stage3BurstA[0].active, c.fires ? 1 : 0);
    EXPECT_EQ(Stage3BurstI[3].active, c.fires ? 1 : 0);
  }
}

TEST_F(BossPhaseTest, RealForcedClearWindows) {
  struct ClearCase {
    void (*phase)();
    Boss* boss;
    float clock;
    bool cleared;
  };
  const ClearCase cases[] = {
      {Stage1BossPhase, &Stage1Boss, 9999.9375f, false},
      {Stage1BossPhase, &Stage1Boss, 10000, true},
      {Stage2BossPhase, &Stage2Boss, 11000, true},
      {Stage3BossPhase, &Stage3Boss, 11099.5f, true},
      {Stage3BossPhase, &Stage3Boss, 10999.5f, false},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.clock);
    ParkBossRecords();
    StageClock = c.clock;
    c.phase();
    EXPECT_EQ(c.boss->Hp == 0, c.cleared);
  }
}

}  // namespace
