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

// The stages' pickup pools, as data: each row names its pool, which only its own stage's
// frame draws and moves, coin by coin.
#define ZV_STAGE_PICKUP_POOLS(X) X(Stage1Pickups) X(Stage2Pickups) X(Stage3Pickups)

// Draw<pool>() and Move<pool>(): the coin drawer (with the pickups' own picture) and the coin
// mover over every record of the pool.
#define ZV_DECLARE_PICKUP_ROUTINES(pool) \
  void Draw##pool();                     \
  void Move##pool();
ZV_STAGE_PICKUP_POOLS(ZV_DECLARE_PICKUP_ROUTINES)
#undef ZV_DECLARE_PICKUP_ROUTINES
