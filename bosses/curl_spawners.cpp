/*
 * Launches one curl shot record at a muzzle fixed to its boss; each Spawn<pool> is stamped from
 * the curl list, checks at compile time that its pool holds curl shots, and passes its record
 * array to Launch.
 */
#include "bosses/curl_spawners.h"

#include <cstdint>

#include "bosses/boss_records.h"
#include "platform/crt_math.h"
#include "shots/pools.h"

namespace {

// Written at launch and read by nothing afterwards.
constexpr std::int32_t kLaunchStep = 20;

void Launch(CurlShot* records, int k, const Boss& boss, int dx, int dy) {
  CurlShot& r = records[k];
  // An active record keeps its place and its step.
  if (r.active != 0) return;
  r.active = 1;
  r.x = Px(boss.X) + dx;
  r.y = Px(boss.Y) + dy;
  r.step = kLaunchStep;
}

}  // namespace

#define ZV_DEFINE_CURL_SHOT(pool, boss, dx, dy)               \
  void Spawn##pool(int k) {                                   \
    static_assert(Pool(PoolId::pool).kind == ShotKind::Curl); \
    Launch(pool, k, boss, dx, dy);                            \
  }
ZV_CURL_SHOTS(ZV_DEFINE_CURL_SHOT)
#undef ZV_DEFINE_CURL_SHOT
