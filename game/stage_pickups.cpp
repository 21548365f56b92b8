/*
 * Holds the three stages' pickup pools and handles them all the same way: ParkStagePickups parks
 * every record of all three pools, and the pool-list macro creates a Draw and a Move routine per
 * pool that pass the pool to the shared walkers below.
 */
#include "game/stage_pickups.h"

#include <initializer_list>

#include "game/load_assets.h"

Coin Stage1Pickups[kStagePickupCount];
Coin Stage2Pickups[kStagePickupCount];
Coin Stage3Pickups[kStagePickupCount];

void ParkStagePickups() {
  // Each array decays to a pointer to its first record, so one loop body serves all three pools of
  // kStagePickupCount records.
  for (Coin* pool : {Stage1Pickups, Stage2Pickups, Stage3Pickups})
    for (int i = 0; i < kStagePickupCount; ++i) ParkCoin(pool[i]);
}

namespace {

void DrawPickups(Coin* pool) {
  for (int i = 0; i < kStagePickupCount; ++i) DrawCoinRecord(pool[i], ImgCOIN2);
}

void MovePickups(Coin* pool) {
  for (int i = 0; i < kStagePickupCount; ++i) MoveCoinRecord(pool[i]);
}

}  // namespace

#define ZV_DEFINE_PICKUP_ROUTINES(pool) \
  void Draw##pool() {                   \
    DrawPickups(pool);                  \
  }                                     \
  void Move##pool() {                   \
    MovePickups(pool);                  \
  }
ZV_STAGE_PICKUP_POOLS(ZV_DEFINE_PICKUP_ROUTINES)
#undef ZV_DEFINE_PICKUP_ROUTINES
