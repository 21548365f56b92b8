#pragma once
// The per-record counters of the falling and angled shot pools (the `wave` word), which their
// pool's emitter alone advances. Every record carries its own, so an emitter walks them all.
#include <cstdint>

#include "shots/pools.h"

// The counter of record `record` of a pool of falling or angled shots.
std::int32_t& WaveCounter(PoolId pool, int record);

// A per-shot spawner as the emitters call it: the record to launch and a second number whose
// meaning is the spawner's own (the first record of the record's group, or a step count).
using ShotSpawner = void (*)(int record, int second);

// Lets a spawner that takes the record alone stand in a table of two-number spawners.
template <void (*Spawn)(int)>
void RecordOnly(int record, int) {
  Spawn(record);
}
