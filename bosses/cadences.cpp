#include "bosses/cadences.h"

#include "bosses/angled_spawners.h"
#include "bosses/boss_records.h"
#include "bosses/curl_spawners.h"
#include "bosses/lane_spawners.h"

namespace {

enum class CadenceIndex : int {
#define ZV_CADENCE_INDEX(pool, counter, slot, first, last, spacing, wrapAt, wrapTo, call) pool,
  ZV_CADENCES(ZV_CADENCE_INDEX)
#undef ZV_CADENCE_INDEX
};

#define ZV_SPAWN_CALL_Twice(spawner) spawner
#define ZV_SPAWN_CALL_Record(spawner) RecordOnly<spawner>

constexpr Cadence kCadences[] = {
#define ZV_CADENCE_ROW(pool, counter, slot, first, last, spacing, wrapAt, wrapTo, call) \
  {#pool,  PoolId::pool, CadenceCounter::counter,          slot, first, last, spacing,  \
   wrapAt, wrapTo,       ZV_SPAWN_CALL_##call(Spawn##pool)},
    ZV_CADENCES(ZV_CADENCE_ROW)
#undef ZV_CADENCE_ROW
};

// Every record a cadence fires lies in its pool, and the wrap leaves no turn unreached.
static_assert([] {
  for (const Cadence& c : kCadences) {
    if (c.firstRecord < 0 || c.lastRecord >= Pool(c.pool).records) return false;
    if ((c.lastRecord - c.firstRecord + 1) * c.spacing >= c.wrapAt) return false;
    const bool waves = c.counter == CadenceCounter::RecordWaves;
    if (waves != (Pool(c.pool).kind == ShotKind::Lane)) return false;
  }
  return true;
}());

std::int32_t& BossCounter(const Cadence& c) {
  if (c.counter == CadenceCounter::BossSpiral) return Stage1Boss.SpiralCounter[c.slot];
  return Stage3Boss.CurlCounter[c.slot];
}

void Advance(const Cadence& c, std::int32_t& count) {
  count += 1;
  if (count >= c.wrapAt) count = c.wrapTo;
}

// The count record k compares: its own wave word, or the boss's counter.
std::int32_t CountFor(const Cadence& c, int record) {
  if (c.counter == CadenceCounter::RecordWaves) return WaveCounter(c.pool, record);
  return BossCounter(c);
}

}  // namespace

std::span<const Cadence> CadenceTable() {
  return kCadences;
}

std::int32_t CadenceCount(const Cadence& c) {
  return CountFor(c, 0);
}

void FireCadence(const Cadence& c) {
  if (c.counter == CadenceCounter::RecordWaves) {
    for (int k = 0; k < Pool(c.pool).records; ++k) Advance(c, WaveCounter(c.pool, k));
  } else {
    Advance(c, BossCounter(c));
  }
  // The record number goes to the spawner twice: as the record to launch and as the record
  // to place (the streams) or the number of 10-degree turns (the spirals).
  for (int k = c.firstRecord; k <= c.lastRecord; ++k) {
    if (CountFor(c, k) == (k - c.firstRecord + 1) * c.spacing) c.spawn(k, k);
  }
}

#define ZV_DEFINE_CADENCE(pool, counter, slot, first, last, spacing, wrapAt, wrapTo, call) \
  void Emit##pool() {                                                                      \
    FireCadence(kCadences[static_cast<int>(CadenceIndex::pool)]);                          \
  }
ZV_CADENCES(ZV_DEFINE_CADENCE)
#undef ZV_DEFINE_CADENCE
