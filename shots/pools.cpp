/*
 * Defines the storage array of every pool from the pool list, finds a pool by name, and parks
 * pools back to their idle state. ParkPool reads the pool's record kind and idle form from the
 * table, casts the untyped storage to that kind, and runs the kind's Park overload over each
 * record. The two reset routines are a loop over the table and a fixed pair of ParkPool calls.
 * Parking a record of any kind except the curl kind takes one value from Rand(), so each such
 * reset moves the random sequence on.
 */
#include "shots/pools.h"

#include "platform/crt_random.h"

#define ZV_DEFINE_POOL(name, type, count, stage, idle, mover) type name[count];
ZV_SHOT_POOLS(ZV_DEFINE_POOL)
#undef ZV_DEFINE_POOL

std::optional<PoolId> FindPool(std::string_view name) {
  // This is a linear search in id order. Ids equal table indices because the enum and the table
  // are built from the same list in the same order, so the index converts straight to a PoolId.
  // Names must match exactly, case included.
  for (int i = 0; i < kPoolCount; ++i) {
    if (kPools[i].name == name) return static_cast<PoolId>(i);
  }
  return std::nullopt;
}

namespace {

// Each kind's idle state. Words the game does not write at a reset keep their values.
void Park(CurlShot& r, IdleForm) {
  r.x = kCurlParkX;
  r.y = kCurlParkY;
  r.phase = 0.0f;
  r.active = 0;
}

void Park(LaneShot& r, IdleForm) {
  r.anim = Rand() % 10;
  r.wave = 0;
  r.x = kParkX;
  r.y = kParkY;
  r.vx = 0.0f;
  r.vy = 0.0f;
  r.spare0 = 0.0f;
  r.active = 0;
}

void Park(LineShot& r, IdleForm) {
  r.anim = Rand() % 10;
  r.x = kParkX;
  r.y = kParkY;
  r.spare1 = 0.0f;
  r.spare2 = 0.0f;
  r.aimX = r.aimY = r.originX = r.originY = 0.0f;
  r.angle = kParkAngle;
  r.speed = 0.0f;
  r.active = 0;
}

void Park(CurveShot& r, IdleForm) {
  r.anim = Rand() % 10;
  r.x = kParkX;
  r.y = kParkY;
  r.spare1 = r.spare2 = r.spare3 = r.spare4 = 0.0f;
  r.driftX = r.driftY = 0.0f;
  r.angle = kParkAngle;
  r.speed = 0.0f;
  r.turnTimer = 0.0f;
  r.active = 0;
}

void Park(AngledShot<16>& r, IdleForm idle) {
  r.anim = Rand() % 7;
  r.wave = 0;
  // Any form other than KeepSpare, Slanted included, clears this word.
  if (idle != IdleForm::KeepSpare) r.spareBeforeX = 0;
  r.x = kParkX;
  r.y = kParkY;
  r.spare1 = r.spare2 = 0.0f;
  r.aimX = r.aimY = r.originX = r.originY = 0.0f;
  r.angle = kParkAngle;
  r.speed = 0.0f;
  r.active = 0;
}

void Park(AngledShot<14>& r, IdleForm idle) {
  const bool slanted = idle == IdleForm::Slanted;
  r.anim = Rand() % (slanted ? 7 : 10);
  r.wave = 0;
  r.x = kParkX;
  r.y = kParkY;
  r.spare1 = r.spare2 = 0.0f;
  if (!slanted) r.spare3 = 0.0f;
  r.aimX = r.aimY = r.originX = r.originY = 0.0f;
  r.angle = slanted ? kSlantedParkAngle : kParkAngle;
  r.speed = 0.0f;
  r.active = 0;
}

void Park(AngledShot<15>& r, IdleForm) {
  r.anim = Rand() % 7;
  r.wave = 0;
  r.x = kParkX;
  r.y = kParkY;
  r.spare1 = r.spare2 = 0.0f;
  r.aimX = r.aimY = r.originX = r.originY = 0.0f;
  r.angle = kParkAngle;
  r.speed = 0.0f;
  r.active = 0;
}

template <class Record>
void ParkAll(const PoolInfo& pool) {
  // The cast is only correct because ParkPool's switch picked the Record type that matches
  // pool.kind.
  auto* records = static_cast<Record*>(pool.storage);
  // A pool with zero records parks nothing.
  for (int i = 0; i < pool.records; ++i) Park(records[i], pool.idle);
}

}  // namespace

void ParkPool(PoolId id) {
  const PoolInfo& pool = Pool(id);
  // The dispatch is on the table's kind rather than on the id, so all pools of one kind share one
  // instantiation of ParkAll.
  switch (pool.kind) {
    case ShotKind::Curl:
      return ParkAll<CurlShot>(pool);
    case ShotKind::Lane:
      return ParkAll<LaneShot>(pool);
    case ShotKind::Line:
      return ParkAll<LineShot>(pool);
    case ShotKind::Curve:
      return ParkAll<CurveShot>(pool);
    case ShotKind::Angled16:
      return ParkAll<AngledShot<16>>(pool);
    case ShotKind::Angled14:
      return ParkAll<AngledShot<14>>(pool);
    case ShotKind::Angled15:
      return ParkAll<AngledShot<15>>(pool);
  }
}

void ParkEnemyShotPools() {
  for (int i = 0; i < kPoolCount; ++i) {
    // Stage 0 marks the two shared pools, so this loop skips them and leaves them to
    // ParkSharedShotPools.
    if (kPools[i].stage != 0) ParkPool(static_cast<PoolId>(i));
  }
}

void ParkSharedShotPools() {
  ParkPool(PoolId::SharedAimedA);
  ParkPool(PoolId::SharedAimedLineA);
}
