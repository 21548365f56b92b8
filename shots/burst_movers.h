#pragma once
// The movers of the burst pools: two to four shots armed at one point of a boss that spread
// sideways as they fall.
#include "shots/pools.h"

// Moves one burst pool for this frame.
void MoveBurstPool(PoolId id);
