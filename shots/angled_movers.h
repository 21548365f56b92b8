#pragma once
// The movers of the spread, ring and angled pools: shots that fly straight along their heading.
#include "shots/pools.h"

// Moves one angled pool for this frame, parks the shots that leave the field and tests the
// shots in flight against the ship.
void MoveAngledPool(PoolId id);
