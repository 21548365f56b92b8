// The cost of one frame of each scene, through the program's own loop pass on the headless
// host at 60 frames a second: the title, stage 1 while its first popcorn waves come in, each
// boss in two stretches of its attack cycle where the most shots are in flight, and the
// ending from its first frame back to the title.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bosses/boss_records.h"
#include "frame_driver.h"
#include "game/game_state.h"
#include "platform/platform_state.h"
#include "platform/zv_system.h"

namespace zvbench {
namespace {

using zvtest::GameProgram;

// The player holds C, the main gun, through every stretch of play, as a player does.
constexpr int kFireKey = 'C';

// Frames played before the timed frames of a boss stretch, so that the field has filled with
// the shots of the windows before it (three seconds: long enough for a shot to cross the field).
constexpr int kBossWarmUpFrames = 180;
// Timed frames of each stretch of play.
constexpr int kStretchFrames = 300;
// Times each stretch is played.
constexpr int kStretchPlays = 3;

// Starts a stage as a new game does and runs its first frame (stage 1 starts its tune there).
void EnterStage(GameProgram& program, int scene) {
  zvtest::StartNewGameAt(scene);
  program.host().SetKeyDown(kFireKey, true);
  zvtest::StepFrame(zvtest::kSixteenth);
}

// Frames from now on are timed from this moment, as after the program's start-up.
void StartLoopClock() {
  zvSystem::ResetFrameClock();
}

void ReachTitle(GameProgram&) {
  zvtest::EnterScene(1);
  StartLoopClock();
}

// Stage 1 from clock 240: the first two enemies have been crossing since 120 and the waves
// that fire at the ship come in from 250; 300 frames run to clock 340.
void ReachStage1Early(GameProgram& program) {
  EnterStage(program, 2);
  StageClock = 240;
  StartLoopClock();
}

void ReachEnding(GameProgram&) {
  // As the last boss's defeat leaves the game: a run reset, the score and modes kept.
  zvtest::StartNewGameAt(6);
  Score = 12345670;
  ResetRunState();
  ResetObjectPools();
  zvtest::EnterScene(4);
  StartLoopClock();
}

// A boss stretch: the stage entered at its boss window, the boss brought down to its place,
// its hit points inside the gate that opens its attack cycle and its attack clock set so that
// the first timed frame is frame `firstFrame` of the cycle.
struct BossStretch {
  int scene;
  float windowOpens;  // StageClock at which the boss window opens
  Boss* boss;
  float arrivalSeconds;  // from the window's opening until the boss has settled
  float hp;              // inside the attack gate
  int firstFrame;        // the attack clock's value in the first timed frame
};

void ReachBossStretch(GameProgram& program, const BossStretch& s) {
  EnterStage(program, s.scene);
  StageClock = s.windowOpens;
  zvtest::StepFrames(static_cast<int>(s.arrivalSeconds / zvtest::kEighth), zvtest::kEighth);
  s.boss->Hp = s.hp;
  s.boss->AttackCounter = s.firstFrame - kBossWarmUpFrames - 1;
  StartLoopClock();
  RunLoopPasses(kBossWarmUpFrames);
}

// The attack cycles of a new game (level 1, normal mode). The stretches:
//   stage 1 fans    800-1100: the two fans, the drop and pair showers, the first ring pair and
//                   the lingering spreads and drops of 600-900, then the big fan;
//   stage 1 rings   2300-2600: six ring spirals at once with the two aimed lines;
//   stage 2 fans    700-1000: the curving streams, four fans and the twelve aimed lines;
//   stage 2 spreads 1320-1620: the spread volleys D to G;
//   stage 3 curves  1250-1550: the four curving streams into the first curl cadences;
//   stage 3 spreads 3320-3620: the paired spread volleys K and L, then N and O.
// Hit points stay inside the gates of 1010, 980 and 780 with the main gun hitting.
constexpr BossStretch kStage1Fans = {2, 1460, &Stage1Boss, 15, 1000, 800};
constexpr BossStretch kStage1Rings = {2, 1460, &Stage1Boss, 15, 1000, 2300};
constexpr BossStretch kStage2Fans = {3, 350, &Stage2Boss, 15, 970, 700};
constexpr BossStretch kStage2Spreads = {3, 350, &Stage2Boss, 15, 970, 1320};
constexpr BossStretch kStage3Curves = {6, 600, &Stage3Boss, 9, 770, 1250};
constexpr BossStretch kStage3Spreads = {6, 600, &Stage3Boss, 9, 770, 3320};

template <const BossStretch& S>
void ReachBoss(GameProgram& program) {
  ReachBossStretch(program, S);
}

// clang-format off
constexpr Stretch kTitle = {"Title", ReachTitle, kStretchFrames, 1};
constexpr Stretch kStage1Early = {"Stage1Early", ReachStage1Early, kStretchFrames, 2};
constexpr Stretch kStage1BossFans = {"Stage1BossFans", ReachBoss<kStage1Fans>, kStretchFrames, 2};
constexpr Stretch kStage1BossRings = {"Stage1BossRings", ReachBoss<kStage1Rings>, kStretchFrames, 2};
constexpr Stretch kStage2BossFans = {"Stage2BossFans", ReachBoss<kStage2Fans>, kStretchFrames, 3};
constexpr Stretch kStage2BossSpreads = {"Stage2BossSpreads", ReachBoss<kStage2Spreads>, kStretchFrames, 3};
constexpr Stretch kStage3BossCurves = {"Stage3BossCurves", ReachBoss<kStage3Curves>, kStretchFrames, 6};
constexpr Stretch kStage3BossSpreads = {"Stage3BossSpreads", ReachBoss<kStage3Spreads>, kStretchFrames, 6};
// The ending runs about 61 seconds on its own clock; the stretch is the whole of it.
constexpr int kEndingFrames = 3700;
constexpr Stretch kEnding = {"Ending", ReachEnding, kEndingFrames, 4};
// clang-format on

void BM_Frame(benchmark::State& state, const Stretch* stretch) {
  TimeStretch(state, *stretch);
}

#define ZV_FRAME_BENCHMARK(name, stretch, plays)                        \
  BENCHMARK_CAPTURE(BM_Frame, name, &stretch)                           \
      ->UseManualTime()                                                 \
      ->Iterations(static_cast<std::int64_t>(stretch.frames) * (plays)) \
      ->Unit(benchmark::kMicrosecond)

ZV_FRAME_BENCHMARK(Title, kTitle, kStretchPlays);
ZV_FRAME_BENCHMARK(Stage1Early, kStage1Early, kStretchPlays);
ZV_FRAME_BENCHMARK(Stage1BossFans, kStage1BossFans, kStretchPlays);
ZV_FRAME_BENCHMARK(Stage1BossRings, kStage1BossRings, kStretchPlays);
ZV_FRAME_BENCHMARK(Stage2BossFans, kStage2BossFans, kStretchPlays);
ZV_FRAME_BENCHMARK(Stage2BossSpreads, kStage2BossSpreads, kStretchPlays);
ZV_FRAME_BENCHMARK(Stage3BossCurves, kStage3BossCurves, kStretchPlays);
ZV_FRAME_BENCHMARK(Stage3BossSpreads, kStage3BossSpreads, kStretchPlays);
ZV_FRAME_BENCHMARK(Ending, kEnding, 1);

}  // namespace
}  // namespace zvbench
