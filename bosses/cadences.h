#pragma once
// The emitters that launch their pool one record at a time on a fixed cadence of calls: the
// timed streams (one falling shot every 10 calls), the spirals of the stage-1 boss (one shot
// every 10 calls, each turned 10 degrees from the one before by its spawner, so they wind out)
// and the curl cadences of the stage-3 boss (one curl shot every 3 calls). The attack timeline
// calls each once per frame while one of its windows is open; every call advances the
// emitter's counter, and the record whose turn the counter has reached is offered to the
// pool's spawner, which launches it only if it is idle: a shot still in flight from the
// previous cycle is simply missing from this one. The counters keep their value from one
// window to the next, so a later window carries on the cycle where the earlier one stopped.
#include <cstdint>
#include <span>
#include <string_view>

#include "bosses/wave_counters.h"
#include "shots/pools.h"

// Where a cadence keeps its count: in the wave word of every record of its pool (the timed
// streams, which advance all twenty together) or in a counter of its boss.
enum class CadenceCounter { RecordWaves, BossSpiral, BossCurl };

// The members: X(pool, counter, counter slot, first record, last record, calls between shots,
// wrap at, wrap to, spawner call). Each call adds 1 to the count, which becomes `wrap to` once
// it reaches `wrap at`; record k fires when the count then equals (k - first + 1) x spacing.
// The streams and spirals wrap to one spacing, so their record 0 fires on the very call that
// wraps and a cycle is 190 or 350 calls; the curls wrap to 0, a cycle of 150 calls. The
// spawner call is Twice (the record, and the record again as the place or the step count) or
// Record (the record alone). The streams never launch their record 19, the spirals their
// record 35, the curls their record 0.
// clang-format off
#define ZV_CADENCES(X) \
  X(Stage1DropD, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage1DropE, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage2DropD, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage2DiagonalA, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage2DiagonalB, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage2DropE, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage2DiagonalC, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage2DiagonalD, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage2DropF, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage2DiagonalE, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage2DiagonalF, RecordWaves, 0, 0, 18, 10, 200, 10, Twice) \
  X(Stage1RingG, BossSpiral, 0, 0, 34, 10, 360, 10, Twice) \
  X(Stage1RingH, BossSpiral, 1, 0, 34, 10, 360, 10, Twice) \
  X(Stage1RingI, BossSpiral, 2, 0, 34, 10, 360, 10, Twice) \
  X(Stage1RingJ, BossSpiral, 3, 0, 34, 10, 360, 10, Twice) \
  X(Stage1RingK, BossSpiral, 4, 0, 34, 10, 360, 10, Twice) \
  X(Stage1RingL, BossSpiral, 5, 0, 34, 10, 360, 10, Twice) \
  X(Stage3CurlA, BossCurl, 0, 1, 49, 3, 150, 0, Record) \
  X(Stage3CurlB, BossCurl, 1, 1, 49, 3, 150, 0, Record) \
  X(Stage3CurlC, BossCurl, 2, 1, 49, 3, 150, 0, Record) \
  X(Stage3CurlD, BossCurl, 3, 1, 49, 3, 150, 0, Record) \
  X(Stage3CurlE, BossCurl, 4, 1, 49, 3, 150, 0, Record) \
  X(Stage3CurlF, BossCurl, 5, 1, 49, 3, 150, 0, Record)
// clang-format on

// One member, as data.
struct Cadence {
  std::string_view name;  // the pool's, which the emitter and the spawner are named after
  PoolId pool;
  CadenceCounter counter;
  int slot;  // which of its boss's six counters
  int firstRecord, lastRecord;
  int spacing;  // calls between two shots
  int wrapAt, wrapTo;
  ShotSpawner spawn;
};

// Every member, in the order of the list above.
std::span<const Cadence> CadenceTable();

// The count a cadence has reached (record 0's for the timed streams).
std::int32_t CadenceCount(const Cadence& cadence);

// One call of an emitter.
void FireCadence(const Cadence& cadence);

#define ZV_DECLARE_CADENCE(pool, counter, slot, first, last, spacing, wrapAt, wrapTo, call) \
  void Emit##pool();
ZV_CADENCES(ZV_DECLARE_CADENCE)
#undef ZV_DECLARE_CADENCE
