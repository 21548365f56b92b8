// Do-nothing stand-ins for routines whose modules have not landed yet (see not_yet_built.h).
#include "game/not_yet_built.h"

void UpdatePowerItem() {}
void MovePowerItem() {}
void SpawnPowerItem() {}
void DrawStage1Pickups() {}
void MoveStage1Pickups() {}
void DrawStage2Pickups() {}
void MoveStage2Pickups() {}
void DrawStage3Pickups() {}
void MoveStage3Pickups() {}
void MoveEnemy(int, int, int, int) {}
void DrawEnemy(int, int) {}
void SpawnEnemy(int, int, int) {}
void SpawnSharedAimedA(int) {}
void SpawnSharedAimedLineA(int) {}
void DrawCoin(int) {}
void MoveCoin(int) {}
void MoveSharedAimedA(int) {}
void MoveSharedAimedLineA(int) {}
void DrawStage1SparksA() {}
void MoveStage1SparksA() {}
void DrawStage1SparksB() {}
void MoveStage1SparksB() {}
void DrawStage1SparksC() {}
void MoveStage1SparksC() {}
void DrawStage2SparksA() {}
void MoveStage2SparksA() {}
void DrawStage2SparksB() {}
void MoveStage2SparksB() {}
void DrawStage2SparksC() {}
void MoveStage2SparksC() {}
void DrawStage3SparksA() {}
void MoveStage3SparksA() {}
void DrawStage3SparksB() {}
void MoveStage3SparksB() {}
void DrawStage3SparksC() {}
void MoveStage3SparksC() {}
void DrawBombShots(int) {}
void DrawPlayerShots() {}
void UpdatePowerBeams() {}
void MoveBombShots() {}
void UpdatePlayerWeapons() {}
void FireMainShots() {}
void FireWideShots() {}
void FireFanShots() {}
void FireMissiles() {}
void FireBombRing(int) {}
