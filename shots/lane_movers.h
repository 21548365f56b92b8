#pragma once
// The movers of the falling shots of the fan, pair, drop and diagonal pools.
#include "shots/pools.h"

// Moves one lane pool for this frame: the fan and pair lanes drift apart, every shot in flight
// falls, leaves at the bottom and is tested against the ship.
void MoveLanePool(PoolId id);
