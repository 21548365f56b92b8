#pragma once
// The boss phase of each stage frame: while the stage clock is inside the stage's boss
// window, the boss's script and frame run, and, while its hit points are inside its attack
// gate, its attack clock counts frames and calls the emitters of every window that holds it.
// Near the end of the stage clock a boss that still lives is destroyed.
#include <array>
#include <span>

#include "bosses/boss_records.h"

using Emitter = void (*)();

// Some windows only open under settings the game itself never takes.
enum class Gate { Always, Level2Or3, Level3, Difficulty2OrDoubleSpeed, DoubleSpeed };

// The emitters called, in order, in every frame whose attack count h lies in [from, to].
struct AttackWindow {
  int from, to;
  Gate gate;
  std::array<Emitter, 14> calls;  // unused places are null
};

constexpr int kNoWrap = 0;

struct BossPhase {
  Boss* boss;
  float windowFrom, windowTo;  // the boss runs while windowFrom < StageClock < windowTo
  Emitter script, frame;
  float gateHp;     // the boss attacks while 0 < Hp < gateHp
  int (*wrapAt)();  // the attack count that starts the cycle again, or kNoWrap
  std::span<const AttackWindow> windows;
  void (*hitPointBlock)(const Boss&);  // null: none
  float clearFrom, clearTo;            // forced clear while clearFrom <= StageClock < clearTo
  Emitter defeat;
};

// The three stages' phases.
extern const BossPhase kStage1Phase;
extern const BossPhase kStage2Phase;
extern const BossPhase kStage3Phase;

// One frame of a boss phase.
void RunBossPhase(const BossPhase& phase);

// The stage frames' boss phase calls.
void Stage1BossPhase();
void Stage2BossPhase();
void Stage3BossPhase();
