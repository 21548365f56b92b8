#include "game/stage_pickups.h"

#include <initializer_list>

Coin Stage1Pickups[kStagePickupCount];
Coin Stage2Pickups[kStagePickupCount];
Coin Stage3Pickups[kStagePickupCount];

void ParkStagePickups() {
  for (Coin* pool : {Stage1Pickups, Stage2Pickups, Stage3Pickups})
    for (int i = 0; i < kStagePickupCount; ++i) ParkCoin(pool[i]);
}
