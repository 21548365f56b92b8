#pragma once
// Each stage pool's own mover and drawer, named after the pool (MoveStage2FanI, DrawStage2FanI).
// The stage frames call the pools through MoveShotPool and DrawShotPool in their stage's order;
// the named routines are the same calls for one pool.
#include "shots/pools.h"

// Moves one stage pool by its family's rule.
void MoveShotPool(PoolId id);

#define ZV_DECLARE_POOL_ROUTINES(name, type, count, stage, idle, mover) \
  void Move##name();                                                    \
  void Draw##name();
ZV_STAGE_SHOT_POOLS(ZV_DECLARE_POOL_ROUTINES)
#undef ZV_DECLARE_POOL_ROUTINES
