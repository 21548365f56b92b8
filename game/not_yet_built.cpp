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
