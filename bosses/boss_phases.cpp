/*
 * Runs one frame of a stage's boss. RunBossPhase runs the boss's script and frame while the stage
 * clock is inside the phase window. While the hit points are inside the attack gate, it then
 * raises the attack count by one and calls the emitters of every window that covers that count and
 * whose gate is open. Next come the optional hit-point block and the stage's wrap check, which
 * restarts the count so the timeline repeats. The three phase tables tie each stage's boss,
 * script, frame, windows, wrap and defeat together, and the Stage*BossPhase wrappers apply them.
 */
#include "bosses/boss_phases.h"

#include <array>
#include <span>

#include "bosses/aimed_lines.h"
#include "bosses/boss_frames.h"
#include "bosses/boss_records.h"
#include "bosses/boss_scripts.h"
#include "bosses/cadences.h"
#include "bosses/curve_streams.h"
#include "bosses/defeat.h"
#include "bosses/muzzle_groups.h"
#include "bosses/volleys.h"
#include "game/game_state.h"

namespace {

// Maps a window's gate to the current settings; a Level outside the values tested here closes
// every gate except Always.
bool IsOpen(Gate gate) {
  switch (gate) {
    case Gate::Always:
      return true;
    case Gate::Level2Or3:
      return Level == 2 || Level == 3;
    case Gate::Level3:
      return Level == 3;
    case Gate::Difficulty2OrDoubleSpeed:
      return DifficultyMode == 2 || DoubleSpeedMode == 1;
    case Gate::DoubleSpeed:
      return DoubleSpeedMode == 1;
  }
  // Reached only for a Gate value that matches none of the enumerators, which then keeps its
  // window shut.
  return false;
}

// clang-format off
constexpr AttackWindow kStage1Windows[] = {
    {1, 200, Gate::Always, {EmitStage1SpreadD}},
    {600, 900, Gate::Always, {EmitStage1SpreadD}},
    {1400, 1900, Gate::Always, {EmitStage1SpreadD}},
    {2300, 2800, Gate::Always, {SpawnStage1AimedLineB, SpawnStage1AimedLineJ}},
    {3300, 3600, Gate::Always, {SpawnStage1AimedLineB, SpawnStage1AimedLineJ}},
    {3600, 4250, Gate::Always,
     {SpawnStage1AimedLineC, SpawnStage1AimedLineD, SpawnStage1AimedLineE, SpawnStage1AimedLineF,
      SpawnStage1AimedLineG, SpawnStage1AimedLineH}},
    {1, 3000, Gate::Always, {EmitStage1RingI, EmitStage1RingJ}},
    {1400, 4300, Gate::Always, {EmitStage1RingG, EmitStage1RingH}},
    {2000, 4300, Gate::Always, {EmitStage1RingK, EmitStage1RingL}},
    {20, 280, Gate::Level2Or3, {EmitStage1DropD, EmitStage1DropE}},
    {100, 170, Gate::Always, {SpawnStage1AimedLineB, SpawnStage1AimedLineJ}},
    {170, 200, Gate::Always,
     {SpawnStage1AimedLineC, SpawnStage1AimedLineD, SpawnStage1AimedLineE, SpawnStage1AimedLineF,
      SpawnStage1AimedLineG, SpawnStage1AimedLineH}},
    {100, 200, Gate::Difficulty2OrDoubleSpeed, {SpawnStage1AimedLineA, SpawnStage1AimedLineI}},
    {200, 300, Gate::Always, {EmitStage1SpreadC}},
    {250, 460, Gate::Always, {EmitStage1SpreadA}},
    {400, 580, Gate::Always, {EmitStage1SpreadB}},
    {400, 500, Gate::Difficulty2OrDoubleSpeed, {SpawnStage1AimedLineA, SpawnStage1AimedLineI}},
    {500, 600, Gate::Always, {EmitStage1DropA, EmitStage1PairA}},
    {600, 800, Gate::Always, {EmitStage1DropB, EmitStage1DropC}},
    {600, 720, Gate::Always, {SpawnStage1AimedLineB, SpawnStage1AimedLineJ}},
    {720, 760, Gate::Always,
     {SpawnStage1AimedLineC, SpawnStage1AimedLineD, SpawnStage1AimedLineE, SpawnStage1AimedLineF,
      SpawnStage1AimedLineG, SpawnStage1AimedLineH}},
    {800, 900, Gate::Always, {EmitStage1FanB, EmitStage1FanC, EmitStage1DropA, EmitStage1PairA}},
    {900, 1100, Gate::Always, {EmitStage1FanA}},
    {1100, 1400, Gate::Always,
     {SpawnStage1AimedLineC, SpawnStage1AimedLineD, SpawnStage1AimedLineE, SpawnStage1AimedLineF,
      SpawnStage1AimedLineG, SpawnStage1AimedLineH}},
};

// The Level3 windows use counts above 2300, which the count reaches only because Stage2Wrap
// returns 3710 at Level 3. Windows {200,250} and {250,400} name the same four fans, so at h = 250
// each is called twice; the same happens to FanG and FanH at h = 700.
constexpr AttackWindow kStage2Windows[] = {
    {200, 250, Gate::Always, {EmitStage2FanI, EmitStage2FanJ, EmitStage2FanG, EmitStage2FanH}},
    {250, 400, Gate::Always, {EmitStage2FanI, EmitStage2FanJ, EmitStage2FanG, EmitStage2FanH}},
    {300, 500, Gate::Always, {SpawnStage2CurveA, SpawnStage2CurveB}},
    {350, 380, Gate::Always,
     {SpawnStage2AimedLineD, SpawnStage2AimedLineE, SpawnStage2AimedLineF, SpawnStage2AimedLineG,
      SpawnStage2AimedLineH, SpawnStage2AimedLineI, SpawnStage2AimedLineJ, SpawnStage2AimedLineK,
      SpawnStage2AimedLineL, SpawnStage2AimedLineA, SpawnStage2AimedLineB, SpawnStage2AimedLineC}},
    {400, 500, Gate::Always, {EmitStage2SpreadI, EmitStage2SpreadJ}},
    {450, 500, Gate::Always, {EmitStage2FanF}},
    {500, 700, Gate::Always, {EmitStage2FanG, EmitStage2FanH}},
    {480, 580, Gate::Always, {EmitStage2DropC, EmitStage2PairA}},
    {580, 700, Gate::Always, {EmitStage2FanK, EmitStage2FanL}},
    {800, 900, Gate::Always,
     {SpawnStage2AimedLineD, SpawnStage2AimedLineE, SpawnStage2AimedLineF, SpawnStage2AimedLineG,
      SpawnStage2AimedLineH, SpawnStage2AimedLineI, SpawnStage2AimedLineJ, SpawnStage2AimedLineK,
      SpawnStage2AimedLineL, SpawnStage2AimedLineA, SpawnStage2AimedLineB, SpawnStage2AimedLineC}},
    {700, 900, Gate::Always, {SpawnStage2CurveA, SpawnStage2CurveB}},
    {700, 1000, Gate::Always, {EmitStage2FanG, EmitStage2FanH}},
    {750, 1100, Gate::Always, {EmitStage2FanI, EmitStage2FanJ}},
    {1050, 1300, Gate::Always, {EmitStage2FanK, EmitStage2FanL}},
    {1320, 1500, Gate::Always, {EmitStage2SpreadD, EmitStage2SpreadE}},
    {1520, 1800, Gate::Always, {EmitStage2SpreadF, EmitStage2SpreadG}},
    {1820, 2000, Gate::Always, {EmitStage2SpreadA}},
    {2020, 2300, Gate::Always, {EmitStage2SpreadB, EmitStage2SpreadC}},
    {1320, 1600, Gate::Level3, {EmitStage2DropD}},
    {1380, 1650, Gate::Level3, {EmitStage2DiagonalA, EmitStage2DiagonalB}},
    {1660, 1900, Gate::Level3, {EmitStage2DropE, EmitStage2DropF}},
    {1690, 1950, Gate::Level3,
     {EmitStage2DiagonalC, EmitStage2DiagonalD, EmitStage2DiagonalE, EmitStage2DiagonalF}},
    {1960, 2700, Gate::Level3, {EmitStage2DiagonalA, EmitStage2DiagonalB}},
    {1990, 2700, Gate::Level3,
     {EmitStage2DiagonalC, EmitStage2DiagonalD, EmitStage2DiagonalE, EmitStage2DiagonalF}},
    {2300, 2700, Gate::Level3, {EmitStage2DropE, EmitStage2DropF, EmitStage2DropD}},
    {2720, 2900, Gate::Level3, {EmitStage2SpreadD, EmitStage2SpreadE}},
    {2920, 3200, Gate::Level3, {EmitStage2SpreadF, EmitStage2SpreadG}},
    {3220, 3400, Gate::Level3, {EmitStage2SpreadA}},
    {3420, 3700, Gate::Level3, {EmitStage2SpreadB, EmitStage2SpreadC}},
    {1, 30, Gate::Always,
     {SpawnStage2BurstH, SpawnStage2BurstI, SpawnStage2BurstJ, SpawnStage2BurstK, SpawnStage2BurstL,
      SpawnStage2BurstM, SpawnStage2BurstN, SpawnStage2BurstO, SpawnStage2BurstP}},
};

// The spread windows from 1920 up follow one another 200 counts apart. The last one, {4720,4900},
// ends exactly at Stage3Wrap's 4900, so it still fires on the frame that resets the count.
constexpr AttackWindow kStage3Windows[] = {
    {30, 60, Gate::Always, {EmitStage3SpreadV, EmitStage3SpreadW}},
    {60, 80, Gate::Always, {EmitStage3DropA, EmitStage3DropB, EmitStage3PairA}},
    {100, 200, Gate::Always, {SpawnStage3SwerveA, SpawnStage3SwerveB}},
    {160, 200, Gate::Always, {SpawnStage3AimedLineA, SpawnStage3AimedLineZ}},
    {200, 300, Gate::Always, {EmitStage3FanF, EmitStage3FanG}},
    {250, 280, Gate::Always,
     {SpawnStage3AimedLineS, SpawnStage3AimedLineT, SpawnStage3AimedLineU, SpawnStage3AimedLineV,
      SpawnStage3AimedLineW, SpawnStage3AimedLineX, SpawnStage3AimedLineG, SpawnStage3AimedLineH,
      SpawnStage3AimedLineI, SpawnStage3AimedLineJ, SpawnStage3AimedLineK, SpawnStage3AimedLineM}},
    {300, 500, Gate::Always, {SpawnStage3AimedLineAA, SpawnStage3AimedLineAB}},
    {380, 500, Gate::Always, {SpawnStage3AimedLineA, SpawnStage3AimedLineZ}},
    {300, 400, Gate::DoubleSpeed, {EmitStage3SpreadV, EmitStage3SpreadW}},
    {450, 500, Gate::Always, {EmitStage3DropA, EmitStage3DropB, EmitStage3PairA}},
    {510, 540, Gate::Always,
     {SpawnStage3AimedLineS, SpawnStage3AimedLineT, SpawnStage3AimedLineU, SpawnStage3AimedLineV,
      SpawnStage3AimedLineW, SpawnStage3AimedLineX, SpawnStage3AimedLineG, SpawnStage3AimedLineH,
      SpawnStage3AimedLineI, SpawnStage3AimedLineJ, SpawnStage3AimedLineK, SpawnStage3AimedLineM}},
    {400, 500, Gate::Always, {EmitStage3FanD, EmitStage3FanE}},
    {500, 550, Gate::Always, {EmitStage3SpreadV, EmitStage3SpreadW}},
    {550, 800, Gate::Always, {EmitStage3FanD, EmitStage3FanE}},
    {600, 750, Gate::Always, {SpawnStage3CurveA, SpawnStage3CurveB}},
    {800, 950, Gate::Always, {EmitStage3FanA}},
    {950, 1200, Gate::Always, {SpawnStage3SwerveA, SpawnStage3SwerveB}},
    {1000, 1200, Gate::Always, {SpawnStage3AimedLineAA, SpawnStage3AimedLineAB}},
    {1050, 1200, Gate::Always, {SpawnStage3AimedLineA, SpawnStage3AimedLineZ}},
    {1200, 1250, Gate::Always,
     {SpawnStage3AimedLineS, SpawnStage3AimedLineT, SpawnStage3AimedLineU, SpawnStage3AimedLineV,
      SpawnStage3AimedLineW, SpawnStage3AimedLineX, SpawnStage3AimedLineY, SpawnStage3AimedLineG,
      SpawnStage3AimedLineH, SpawnStage3AimedLineI, SpawnStage3AimedLineJ, SpawnStage3AimedLineK,
      SpawnStage3AimedLineM, SpawnStage3AimedLineN}},
    {1250, 1500, Gate::Always,
     {SpawnStage3CurveA, SpawnStage3CurveB, SpawnStage3CurveC, SpawnStage3CurveD}},
    {1510, 1900, Gate::Always,
     {EmitStage3CurlA, EmitStage3CurlB, EmitStage3CurlC, EmitStage3CurlD, EmitStage3CurlE,
      EmitStage3CurlF}},
    {1920, 2100, Gate::Always, {EmitStage3SpreadJ}},
    {2120, 2300, Gate::Always, {EmitStage3SpreadM}},
    {2320, 2500, Gate::Always, {EmitStage3SpreadP}},
    {2520, 2700, Gate::Always, {EmitStage3SpreadS}},
    {2720, 2900, Gate::Always, {EmitStage3SpreadA}},
    {2920, 3100, Gate::Always, {EmitStage3SpreadD}},
    {3120, 3300, Gate::Always, {EmitStage3SpreadG}},
    {3320, 3500, Gate::Always, {EmitStage3SpreadK, EmitStage3SpreadL}},
    {3520, 3700, Gate::Always, {EmitStage3SpreadN, EmitStage3SpreadO}},
    {3720, 3900, Gate::Always, {EmitStage3SpreadQ, EmitStage3SpreadR}},
    {3920, 4100, Gate::Always, {EmitStage3SpreadT, EmitStage3SpreadU}},
    {4120, 4300, Gate::Always, {EmitStage3SpreadB, EmitStage3SpreadC}},
    {4320, 4500, Gate::Always, {EmitStage3SpreadE, EmitStage3SpreadF}},
    {4520, 4700, Gate::Always, {EmitStage3SpreadH, EmitStage3SpreadI}},
    {4720, 4900, Gate::Always, {EmitStage3SpreadN, EmitStage3SpreadO}},
};
// clang-format on

// While the stage-3 boss's hit points pass through these bands, its burst muzzles fire
// whatever its attack count is (only outside the game's own difficulty setting).
struct HpRange {
  // Unlike the attack gate, which excludes its ends, a value equal to either end counts as inside.
  float from, to;  // both ends included
};
// Every band lies below the stage-3 gate of 780, and the block is only called inside the gate. For
// example, at Hp 765 the first band matches and all nine bursts fire that frame.
constexpr HpRange kStage3BurstBands[] = {{740, 770}, {460, 490}, {60, 90}};
// Called in this order, all of them, on each frame whose hit points fall in a band.
constexpr Emitter kStage3Bursts[] = {
    SpawnStage3BurstA, SpawnStage3BurstB, SpawnStage3BurstC, SpawnStage3BurstD, SpawnStage3BurstE,
    SpawnStage3BurstF, SpawnStage3BurstG, SpawnStage3BurstH, SpawnStage3BurstI,
};

// The bands do not overlap, so at most one matches; the loop stops at the first match anyway.
// Nothing happens when DifficultyMode is 1.
void Stage3HitPointBlock(const Boss& boss) {
  if (DifficultyMode == 1) return;
  for (const HpRange& band : kStage3BurstBands) {
    if (boss.Hp >= band.from && boss.Hp <= band.to) {
      for (Emitter e : kStage3Bursts) e();
      return;
    }
  }
}

// At h = 4300 the count resets, so the next attacking frame sees h = 1 and the windows starting at
// 1 fire again.
int Stage1Wrap() {
  return 4300;
}
// At Level 3 the stage-2 cycle is longer and plays its spreads a second time.
int Stage2Wrap() {
  if (Level == 1 || Level == 2) return 2300;
  // The last Level-3 window ends at 3700, so counts 3701 to 3710 form a quiet gap before the
  // restart.
  if (Level == 3) return 3710;
  // Any other Level never resets the count, so it keeps climbing and no window above 3700 fires
  // again.
  return kNoWrap;
}
int Stage3Wrap() {
  return 4900;
}

}  // namespace

// With 1020, 1000 and 1000 hit points at the start, the bosses hold fire until they have
// lost more than 10, 20 and 220 of them.
const BossPhase kStage1Phase = {
    .boss = &Stage1Boss,
    .windowFrom = 1460,
    .windowTo = 10100,
    .script = Stage1BossScript,
    .frame = Stage1BossFrame,
    .gateHp = 1010,
    .wrapAt = Stage1Wrap,
    .windows = kStage1Windows,
    .hitPointBlock = nullptr,
    .clearFrom = 10000,
    .clearTo = 10100,
    .defeat = Stage1BossDefeat,
};
// The attack gate of 980 lies 20 below the starting 1000. The clear range [11000, 11100) lies
// inside the phase window, so script and frame still run on those frames.
const BossPhase kStage2Phase = {
    .boss = &Stage2Boss,
    .windowFrom = 350,
    .windowTo = 11100,
    .script = Stage2BossScript,
    .frame = Stage2BossFrame,
    .gateHp = 980,
    .wrapAt = Stage2Wrap,
    .windows = kStage2Windows,
    .hitPointBlock = nullptr,
    .clearFrom = 11000,
    .clearTo = 11100,
    .defeat = Stage2BossDefeat,
};
// This is the only phase with a hit-point block; its bursts take effect once Hp drops under 780.
const BossPhase kStage3Phase = {
    .boss = &Stage3Boss,
    .windowFrom = 600,
    .windowTo = 11100,
    .script = Stage3BossScript,
    .frame = Stage3BossFrame,
    .gateHp = 780,
    .wrapAt = Stage3Wrap,
    .windows = kStage3Windows,
    .hitPointBlock = Stage3HitPointBlock,
    .clearFrom = 11000,
    .clearTo = 11100,
    .defeat = Stage3BossDefeat,
};

// The order within a frame is script, frame (whose defeat routine sees Hp as it stood before this
// frame's forced clear), attack windows, hit-point block, wrap, and then the forced clear.
void RunBossPhase(const BossPhase& phase) {
  // Both ends are excluded, so a StageClock exactly equal to windowFrom or windowTo runs nothing
  // at all.
  if (!(phase.windowFrom < StageClock && StageClock < phase.windowTo)) return;
  Boss& boss = *phase.boss;
  phase.script();
  phase.frame();

  // Outside the gate the count is neither advanced nor wrapped; it keeps its value. Once Hp is 0,
  // no more attacks happen.
  if (boss.Hp > 0.0f && boss.Hp < phase.gateHp) {
    // The count is raised before the windows are tested, so the first attacking frame sees h = 1.
    // This is why the earliest windows start at 1.
    const int h = boss.AttackCounter + 1;
    boss.AttackCounter = h;
    // Every window is tested on its own: overlapping windows all fire, and an emitter named
    // in two windows that share an end value is called twice in that frame.
    for (const AttackWindow& w : phase.windows) {
      // Both bounds are inclusive. For example, {100,170} fires for h = 100 through h = 170, which
      // is 71 frames.
      if (h < w.from || h > w.to || !IsOpen(w.gate)) continue;
      for (Emitter e : w.calls) {
        // Each window's array has 14 places, so a window naming two emitters leaves twelve null
        // places that are skipped here.
        if (e != nullptr) e();
      }
    }
    // Runs after the windows on every attacking frame; it reads the boss but not the count h.
    if (phase.hitPointBlock != nullptr) phase.hitPointBlock(boss);
    const int wrap = phase.wrapAt();
    // The wrap is tested after the windows, so a window ending at the wrap value fires before the
    // reset. The kNoWrap test is needed because kNoWrap is 0, and h >= 0 would otherwise reset the
    // count on every frame.
    if (wrap != kNoWrap && h >= wrap) boss.AttackCounter = 0;
  }

  // A boss that outlives its stage clock is destroyed; its defeat then runs twice a frame.
  if (phase.clearFrom <= StageClock && StageClock < phase.clearTo) {
    // Setting Hp to 0 before the defeat call lets the defeat see a destroyed boss. It also fails
    // the 0 < Hp test on later frames, so the boss stops attacking.
    boss.Hp = 0.0f;
    phase.defeat();
  }
}

void Stage1BossPhase() {
  RunBossPhase(kStage1Phase);
}
void Stage2BossPhase() {
  RunBossPhase(kStage2Phase);
}
void Stage3BossPhase() {
  RunBossPhase(kStage3Phase);
}
