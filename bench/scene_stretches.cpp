#include "scene_stretches.h"

#include <cstdint>

#include "bosses/boss_records.h"
#include "frame_driver.h"
#include "game/game_state.h"
#include "platform/platform_state.h"
#include "platform/system/zv_system.h"

namespace zvbench {
namespace {

using zvtest::GameProgram;

// The player holds C, the main gun, through every stretch of play, as a player does.
constexpr int kFireKey = 'C';

// Frames played before the timed frames of a boss stretch, so that the field has filled with
// the shots of the windows before it (three seconds: long enough for a shot to cross the field).
constexpr int kBossWarmUpFrames = 180;
// Timed frames of each stretch of play, and the times the frame benchmark plays it.
constexpr int kStretchFrames = 300;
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

// The attack cycles of a new game (level 1, normal mode). Two stretches of each, where a whole
// cycle played through keeps the most shots in flight (a hundred or so in stage 1, up to two
// hundred in stages 2 and 3):
//   stage 1 fans    600-900: drop showers B and C, spread D, the aimed lines B and J and then
//                   C to H, ring spirals I and J, and from 800 the two fans with drop A and pair A;
//   stage 1 rings   2300-2600: the six ring spirals G to L at once, with the aimed lines B and J;
//   stage 2 lines   350-650: the twelve aimed lines, the curving streams, fans I, J, G and H,
//                   spreads I and J, fan F, then drop C and pair A and fans K and L;
//   stage 2 fans    900-1200: fans G and H, I and J, and from 1050 K and L, among the curving
//                   streams and aimed lines of 700-900;
//   stage 3 fans    450-750: drops and pair, aimed lines S to X, fans D and E, spreads V and W
//                   and the curving streams A and B;
//   stage 3 curls   1600-1900: the six curl cadences A to F.
// Hit points stay inside the gates of 1010, 980 and 780 with the main gun hitting.
constexpr BossStretch kStage1Fans = {2, 1460, &Stage1Boss, 15, 1000, 600};
constexpr BossStretch kStage1Rings = {2, 1460, &Stage1Boss, 15, 1000, 2300};
constexpr BossStretch kStage2Lines = {3, 350, &Stage2Boss, 15, 970, 350};
constexpr BossStretch kStage2Fans = {3, 350, &Stage2Boss, 15, 970, 900};
constexpr BossStretch kStage3Fans = {6, 600, &Stage3Boss, 9, 770, 450};
constexpr BossStretch kStage3Curls = {6, 600, &Stage3Boss, 9, 770, 1600};

template <const BossStretch& S>
void ReachBoss(GameProgram& program) {
  ReachBossStretch(program, S);
}

}  // namespace

std::span<const Stretch> Stretches() {
  // The ending runs about 61 seconds on its own clock; the stretch is the whole of it.
  constexpr int kEndingFrames = 3700;
  // clang-format off
  static constexpr Stretch kAll[] = {
      {"Title", ReachTitle, kStretchFrames, 1, kStretchPlays},
      {"Stage1Early", ReachStage1Early, kStretchFrames, 2, kStretchPlays},
      {"Stage1BossFans", ReachBoss<kStage1Fans>, kStretchFrames, 2, kStretchPlays},
      {"Stage1BossRings", ReachBoss<kStage1Rings>, kStretchFrames, 2, kStretchPlays},
      {"Stage2BossLines", ReachBoss<kStage2Lines>, kStretchFrames, 3, kStretchPlays},
      {"Stage2BossFans", ReachBoss<kStage2Fans>, kStretchFrames, 3, kStretchPlays},
      {"Stage3BossFans", ReachBoss<kStage3Fans>, kStretchFrames, 6, kStretchPlays},
      {"Stage3BossCurls", ReachBoss<kStage3Curls>, kStretchFrames, 6, kStretchPlays},
      {"Ending", ReachEnding, kEndingFrames, 4, 1},
  };
  // clang-format on
  return kAll;
}

}  // namespace zvbench
