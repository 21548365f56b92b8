#pragma once
// Each stage's pool of pickups. They behave like coins, but nothing in the game places one,
// so they stay parked; they are still drawn, moved and tested in their stage.
#include "game/coins.h"

constexpr int kStagePickupCount = 30;
extern Coin Stage1Pickups[kStagePickupCount];
extern Coin Stage2Pickups[kStagePickupCount];
extern Coin Stage3Pickups[kStagePickupCount];

// Parks the three pools (with the other object pools, at every run reset).
void ParkStagePickups();
