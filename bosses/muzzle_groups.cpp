#include "bosses/muzzle_groups.h"

#include "bosses/boss_records.h"
#include "shots/pools.h"

namespace {

// Only the position and the active flag are written: the animation frame and the spare words
// go on from where the shot left them.
void ArmMuzzleGroup(PoolId pool, const Boss& boss, float mx, float my) {
  LaneShot* records = PoolRecords<LaneShot>(pool);
  for (int k = 0; k < Pool(pool).records; ++k) {
    LaneShot& r = records[k];
    if (r.active != 0) continue;
    r.active = 1;
    r.x = boss.X + mx;
    r.y = boss.Y + my;
  }
}

}  // namespace

#define ZV_DEFINE_MUZZLE_GROUP(pool, boss, mx, my)                 \
  void Spawn##pool() {                                             \
    static_assert(Pool(PoolId::pool).kind == ShotKind::Lane);      \
    static_assert(Pool(PoolId::pool).mover == MoverFamily::Burst); \
    ArmMuzzleGroup(PoolId::pool, boss, mx, my);                    \
  }
ZV_MUZZLE_GROUPS(ZV_DEFINE_MUZZLE_GROUP)
#undef ZV_DEFINE_MUZZLE_GROUP
