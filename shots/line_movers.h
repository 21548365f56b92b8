#pragma once
// The movers of the boss aimed lines and the two swerving lines.
#include "shots/pools.h"

// Moves one line pool for this frame, retires the whole line once its first (slowest) shot
// has left the field, and tests every record against the ship.
void MoveLinePool(PoolId id);
