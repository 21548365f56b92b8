#include "bosses/volleys.h"

#include "bosses/angled_spawners.h"
#include "bosses/lane_spawners.h"

namespace {

enum class VolleyIndex : int {
#define ZV_VOLLEY_INDEX(pool, period, size, call, ...) pool,
  ZV_VOLLEYS(ZV_VOLLEY_INDEX)
#undef ZV_VOLLEY_INDEX
};

constexpr int CountPhases(auto... phases) {
  return sizeof...(phases);
}

// Every phase is one the counter reaches, and the groups fit in the pool.
constexpr bool RowHolds(const Volley& v) {
  if (v.groups < 1 || v.groups * v.groupSize > Pool(v.pool).records) return false;
  for (int g = 0; g < v.groups; ++g) {
    if (v.phases[g] <= 0 || v.phases[g] >= v.period) return false;
  }
  const ShotKind kind = Pool(v.pool).kind;
  return kind == ShotKind::Lane || kind == ShotKind::Angled16 || kind == ShotKind::Angled14 ||
         kind == ShotKind::Angled15;
}

#define ZV_SPAWN_CALL_Group(spawner) spawner
#define ZV_SPAWN_CALL_Record(spawner) RecordOnly<spawner>

constexpr Volley kVolleys[] = {
#define ZV_VOLLEY_ROW(pool, period, size, call, ...) \
  {#pool,                                            \
   PoolId::pool,                                     \
   period,                                           \
   size,                                             \
   CountPhases(__VA_ARGS__),                         \
   {__VA_ARGS__},                                    \
   ZV_SPAWN_CALL_##call(Spawn##pool)},
    ZV_VOLLEYS(ZV_VOLLEY_ROW)
#undef ZV_VOLLEY_ROW
};

static_assert(std::size(kVolleys) == 60);
static_assert([] {
  for (const Volley& v : kVolleys) {
    if (!RowHolds(v)) return false;
  }
  return true;
}());

}  // namespace

std::span<const Volley> VolleyTable() {
  return kVolleys;
}

void FireVolley(const Volley& v) {
  const int records = Pool(v.pool).records;
  // Every record counts, in flight or idle, so the pool's counters never part.
  for (int k = 0; k < records; ++k) {
    std::int32_t& wave = WaveCounter(v.pool, k);
    wave += 1;
    if (wave >= v.period) wave = 0;
  }
  // The spawner decides whether a record launches; a record still in flight misses its turn
  // and waits a full period for the next.
  for (int g = 0; g < v.groups; ++g) {
    const int first = g * v.groupSize;
    for (int k = first; k < first + v.groupSize; ++k) {
      if (WaveCounter(v.pool, k) == v.phases[g]) v.spawn(k, first);
    }
  }
}

#define ZV_DEFINE_VOLLEY(pool, period, size, call, ...)        \
  void Emit##pool() {                                          \
    FireVolley(kVolleys[static_cast<int>(VolleyIndex::pool)]); \
  }
ZV_VOLLEYS(ZV_DEFINE_VOLLEY)
#undef ZV_DEFINE_VOLLEY
