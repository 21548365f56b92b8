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

// Enemy shot pools.
void MoveSharedAimedA(int index);
void MoveSharedAimedLineA(int group);
