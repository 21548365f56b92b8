#pragma once
// The movers of the curving streams: seven shots launched together whose headings turn for a
// short while after launch.
#include "shots/pools.h"

// Moves one curve pool for this frame, retires the stream once its record 0 has left the
// field, and tests every record against the ship.
void MoveCurvePool(PoolId id);
