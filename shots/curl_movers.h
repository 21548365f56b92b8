#pragma once
// The movers of the curl shots, which step by whole pixels along a hook.
#include "shots/pools.h"

// Moves one curl pool for this frame and retires the shots that have passed the bottom.
void MoveCurlPool(PoolId id);
