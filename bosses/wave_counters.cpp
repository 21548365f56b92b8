#include "bosses/wave_counters.h"

#include <cstdlib>

namespace {

template <class Record>
std::int32_t& WaveOf(PoolId pool, int record) {
  return PoolRecords<Record>(pool)[record].wave;
}

}  // namespace

std::int32_t& WaveCounter(PoolId pool, int record) {
  switch (Pool(pool).kind) {
    case ShotKind::Lane:
      return WaveOf<LaneShot>(pool, record);
    case ShotKind::Angled16:
      return WaveOf<AngledShot<16>>(pool, record);
    case ShotKind::Angled14:
      return WaveOf<AngledShot<14>>(pool, record);
    case ShotKind::Angled15:
      return WaveOf<AngledShot<15>>(pool, record);
    case ShotKind::Curl:
    case ShotKind::Line:
    case ShotKind::Curve:
      break;
  }
  // Only the emitters' own pools are ever asked for, and every one of them is falling or
  // angled; the tables are checked for that when they are compiled.
  std::abort();
}
