#pragma once
#include "shots/pools.h"
// Routines of modules that are still being written, called by their real names. Each does
// nothing until its module lands; the module's owner then deletes its line here and in
// not_yet_built.cpp.

// Boss phases, popcorn enemies, coins, the power item and the stage pickups.
void UpdatePowerItem();
void MovePowerItem();
void SpawnPowerItem();
void DrawStage1Pickups();
void MoveStage1Pickups();
void DrawStage2Pickups();
void MoveStage2Pickups();
void DrawStage3Pickups();
void MoveStage3Pickups();
void MoveEnemy(int slot, int pattern, int width, int height);
void DrawEnemy(int slot, int kind);
void SpawnEnemy(int slot, int width, int height);
void SpawnSharedAimedA(int slot);
void SpawnSharedAimedLineA(int slot);
void DrawCoin(int index);
void MoveCoin(int index);

// Enemy shot pools and sparks.
void MoveSharedAimedA(int index);
void MoveSharedAimedLineA(int group);
void DrawStage1SparksA();
void MoveStage1SparksA();
void DrawStage1SparksB();
void MoveStage1SparksB();
void DrawStage1SparksC();
void MoveStage1SparksC();
void DrawStage2SparksA();
void MoveStage2SparksA();
void DrawStage2SparksB();
void MoveStage2SparksB();
void DrawStage2SparksC();
void MoveStage2SparksC();
void DrawStage3SparksA();
void MoveStage3SparksA();
void DrawStage3SparksB();
void MoveStage3SparksB();
void DrawStage3SparksC();
void MoveStage3SparksC();

// Player weapons and beams.
void DrawBombShots(int);
void DrawPlayerShots();
void UpdatePowerBeams();
void MoveBombShots();
void UpdatePlayerWeapons();
void FireMainShots();
void FireWideShots();
void FireFanShots();
void FireMissiles();
void FireBombRing(int);
