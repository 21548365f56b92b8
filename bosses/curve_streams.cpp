/*
 * Arms the seven-shot curving streams: each Spawn<pool> passes its pool's records, boss, muzzle
 * and side heading to Arm, which fills every idle record.
 */
#include "bosses/curve_streams.h"

#include <iterator>

#include "bosses/boss_records.h"
#include "shots/pools.h"

namespace {

// Record 0 is the slowest, so it is the last of the stream to leave the field.
constexpr float kStreamSpeeds[] = {163, 171, 178, 184, 188, 191, 193};
// Each spawner asserts its pool has exactly this many records, so Arm's indexes stay inside the
// pool.
constexpr int kStreamLength = static_cast<int>(std::size(kStreamSpeeds));

void Arm(CurveShot* records, const Boss& boss, float mx, float my, float heading) {
  const float bx = boss.X;
  const float by = boss.Y;
  for (int i = 0; i < kStreamLength; ++i) {
    CurveShot& r = records[i];
    if (r.active != 0) continue;
    r.active = 1;
    r.turnTimer = 0.0f;
    r.angle = heading;
    r.driftX = 0.0f;
    r.driftY = 0.0f;
    r.x = bx + mx;
    r.y = by + my;
    // Every record's speed is rewritten from the table, so record k always carries
    // kStreamSpeeds[k].
    for (int k = 0; k < kStreamLength; ++k) records[k].speed = kStreamSpeeds[k];
  }
}

// Side -1 gives -pi/5, about -0.628 radians; side +1 gives +0.628.
constexpr float LaunchHeading(int side) {
  return static_cast<float>(side * 3.14159265358979323846 / 5);
}

}  // namespace

#define ZV_DEFINE_CURVE_STREAM(pool, boss, mx, my, side)        \
  void Spawn##pool() {                                          \
    static_assert(Pool(PoolId::pool).records == kStreamLength); \
    Arm(pool, boss, mx, my, LaunchHeading(side));               \
  }
ZV_CURVE_STREAMS(ZV_DEFINE_CURVE_STREAM)
#undef ZV_DEFINE_CURVE_STREAM
