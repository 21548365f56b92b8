#include "game/stage_frames.h"

#include "bosses/boss_phases.h"
#include "bosses/sparks.h"
#include "game/backgrounds.h"
#include "game/coins.h"
#include "game/game_keys.h"
#include "game/game_state.h"
#include "game/hits.h"
#include "game/hud.h"
#include "game/player_shots.h"
#include "game/popcorn_enemies.h"
#include "game/power_beams.h"
#include "game/power_item.h"
#include "game/ship.h"
#include "game/stage_layouts.h"
#include "game/stage_pickups.h"
#include "game/weapons.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/zv_system.h"
#include "shots/pool_routines.h"
#include "shots/shared_movers.h"
#include "shots/shot_drawers.h"
#include "shots/stage_pool_order.h"

namespace {

using Routine = void (*)();

// What differs between the stages' frames besides their order of calls.
struct StageRun {
  float clockRate;
  Routine bossPhase;
  const StageLayout& layout;
  const StagePoolOrder& pools;
  int coinCount;  // coins 0 to coinCount - 1 are drawn and moved
  Routine drawPickups, movePickups;
  Routine sparks[6];  // draw A, move A, draw B, move B, draw C, move C
};

const StageRun kStage1Run = {
    kStage1ClockRate,
    Stage1BossPhase,
    kStageLayouts[0],
    kStagePoolOrders[0],
    15,
    DrawStage1Pickups,
    MoveStage1Pickups,
    {DrawStage1SparksA, MoveStage1SparksA, DrawStage1SparksB, MoveStage1SparksB, DrawStage1SparksC,
     MoveStage1SparksC},
};

const StageRun kStage2Run = {
    kStage2ClockRate,
    Stage2BossPhase,
    kStageLayouts[1],
    kStagePoolOrders[1],
    21,
    DrawStage2Pickups,
    MoveStage2Pickups,
    {DrawStage2SparksA, MoveStage2SparksA, DrawStage2SparksB, MoveStage2SparksB, DrawStage2SparksC,
     MoveStage2SparksC},
};

const StageRun kStage3Run = {
    kStage3ClockRate,
    Stage3BossPhase,
    kStageLayouts[2],
    kStagePoolOrders[2],
    21,
    DrawStage3Pickups,
    MoveStage3Pickups,
    {DrawStage3SparksA, MoveStage3SparksA, DrawStage3SparksB, MoveStage3SparksB, DrawStage3SparksC,
     MoveStage3SparksC},
};

// The ship cannot move or fire in the first 7.5 seconds of stage 1.
constexpr float kStage1ShipFreeAt = 150;

// The frame counter that starts the stage music wraps here.
constexpr int kFrameCountWrap = 100999999;

void AdvanceClock(const StageRun& run) {
  StageClock += run.clockRate * FrameSeconds;
}

// Moves and draws the stage's enemy slots, then keeps each spawn window's slot filled.
void RunPopcornEnemies(const StageLayout& layout) {
  for (const EnemySlotRow& e : layout.enemies) {
    MoveEnemy(e.slot, e.pattern, e.width, e.height);
    DrawEnemy(e.slot, e.kind);
  }
  for (const SpawnWindowRow& w : layout.spawns) {
    if (!SpawnWindowOpen(w, StageClock)) continue;
    SpawnEnemy(w.slot, w.width, w.height);
    if (w.fireAimed) SpawnSharedAimedA(w.slot);
    if (w.fireLine) SpawnSharedAimedLineA(w.slot);
  }
}

void RunPowerItem(const StageLayout& layout) {
  UpdatePowerItem();
  MovePowerItem();
  for (const PowerWindow& w : layout.powerWindows) {
    if (PowerWindowOpen(w, StageClock)) SpawnPowerItem();
  }
}

void RunCoins(const StageRun& run) {
  for (int i = 0; i < run.coinCount; ++i) {
    DrawCoin(i);
    MoveCoin(i);
  }
  run.drawPickups();
  run.movePickups();
}

// Each pool is moved and then drawn, pool by pool: a shot armed earlier in the frame already
// moves in it, and a shot drawn later lies over the ones before it.
void RunShotPools(const StagePoolOrder& order) {
  for (PoolId id : order.pools) {
    MoveShotPool(id);
    DrawShotPool(id);
  }
  if (DoubleSpeedMode == 1) {
    for (PoolId id : order.secondMoves) MoveShotPool(id);
  }
  for (PoolId id : order.trailing) {
    MoveShotPool(id);
    DrawShotPool(id);
  }
}

void RunSharedShotPools(const StageLayout& layout) {
  for (const SharedShotRow& r : layout.sharedAimed) {
    MoveSharedAimedA(r.index);
    DrawSharedAimedA(r.index, r.style);
  }
  for (const SharedShotRow& r : layout.sharedLineGroups) {
    MoveSharedAimedLineA(r.index);
    DrawSharedAimedLineA(r.index, r.style);
  }
}

void RunSparks(const StageRun& run) {
  for (Routine r : run.sparks) r();
}

// Beams, HUD, the overlay the game never turns on, the continue check and the present.
void FinishAndPresent() {
  UpdatePowerBeams();
  DrawHud();
  if (OverlayTranslucent == 1) ScrollOverlayLayer();
  CheckContinuePrompt();
  zvDraw::SetVSync(1);
  zvDraw::Present();
}

void RunAutoFire() {
  if (AutoFire != 1) return;
  if (ShipType == 1) FireMainShots();
  if (ShipType == 2) FireWideShots();
}

// Stages 2 and 3 share one sequence; the power item falls before the boss and the ship is
// drawn before the coins.
void LaterStageFrame(const StageRun& run, Routine scrollBackground, Routine lastStep) {
  if (HoldPausedFrame()) return;
  zvDraw::ClearScreen();
  AdvanceClock(run);
  scrollBackground();
  DrawBombShots(0);
  RunPowerItem(run.layout);
  run.bossPhase();
  DrawPlayerShots();
  RunPopcornEnemies(run.layout);
  UpdatePlayerShip();
  RunCoins(run);
  RunShotPools(run.pools);
  RunSharedShotPools(run.layout);
  RunSparks(run);
  FinishAndPresent();
  MovePlayer();
  MoveBombShots();
  UpdatePlayerWeapons();
  lastStep();
}

}  // namespace

void Stage1Frame() {
  if (SceneEntered == 1) {
    // A fresh stage 1 never starts paused, whatever was left over.
    Paused = 0;
    ContinuePrompt = 0;
    CountdownMode = 0;
  } else if (HoldPausedFrame()) {
    return;
  }

  StageFrameCount += 1;
  if (StageFrameCount == 1) zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  if (StageFrameCount >= kFrameCountWrap) StageFrameCount = 0;

  const StageRun& run = kStage1Run;
  zvDraw::ClearScreen();
  AdvanceClock(run);
  ScrollStage1Background();
  ScrollStage1Backdrop();
  DrawBombShots(0);
  run.bossPhase();
  DrawPlayerShots();
  RunPopcornEnemies(run.layout);
  RunPowerItem(run.layout);
  RunCoins(run);
  UpdatePlayerShip();
  RunShotPools(run.pools);
  RunSharedShotPools(run.layout);
  RunSparks(run);
  FinishAndPresent();

  if (StageClock >= kStage1ShipFreeAt) MovePlayer();
  MoveBombShots();
  UpdatePlayerWeapons();
  RunAutoFire();
  StageTimeoutCheck();
}

void Stage2Frame() {
  LaterStageFrame(kStage2Run, ScrollStage2Background, StageTimeoutCheck);
}

// Stage 3 ends only through its boss: it has no timeout check.
void Stage3Frame() {
  LaterStageFrame(kStage3Run, ScrollStage3Background, RunAutoFire);
}

void StageTimeoutCheck() {
  if (zvSystem::IsWaitOver(1)) {
    if (InputLock == 0 && CountdownMode == 1) {
      CountdownSeconds -= 1;
      if (CountdownSeconds <= 0) {
        InputLock = 1;
        zvSound::StopMidi();
        zvSystem::SetWait(1, 3000);
      } else {
        zvSystem::SetWait(1, 1000);
      }
    } else {
      SceneNumber = 1;
      PrevScene = 0;
    }
  }
  if (InputLock == 0 && CountdownMode == 1 && LifeCounter <= 0) {
    TimeoutAccumulator += FrameSeconds;
    InputLock = 1;
    zvSound::StopMidi();
    zvSystem::SetWait(1, 9000);
  }
  if (TimeoutAccumulator >= 30) {
    TimeoutAccumulator = 0;
    SceneNumber = 1;
    PrevScene = 0;
  }
}
