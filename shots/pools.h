#pragma once
// The enemy-shot pools: one global array of records per pool, their ids, a table describing
// each pool, the name lookup and the routines that park pools back to their idle state.
#include <cstddef>
#include <optional>
#include <string_view>

#include "shots/pool_list.h"
#include "shots/shot_records.h"

// The record kinds, as data.
enum class ShotKind { Curl, Lane, Line, Curve, Angled16, Angled14, Angled15 };

template <class Record>
constexpr ShotKind KindOf();
template <>
constexpr ShotKind KindOf<CurlShot>() {
  return ShotKind::Curl;
}
template <>
constexpr ShotKind KindOf<LaneShot>() {
  return ShotKind::Lane;
}
template <>
constexpr ShotKind KindOf<LineShot>() {
  return ShotKind::Line;
}
template <>
constexpr ShotKind KindOf<CurveShot>() {
  return ShotKind::Curve;
}
template <>
constexpr ShotKind KindOf<AngledShot<16>>() {
  return ShotKind::Angled16;
}
template <>
constexpr ShotKind KindOf<AngledShot<14>>() {
  return ShotKind::Angled14;
}
template <>
constexpr ShotKind KindOf<AngledShot<15>>() {
  return ShotKind::Angled15;
}

constexpr std::size_t RecordSize(ShotKind kind) {
  switch (kind) {
    case ShotKind::Curl:
      return sizeof(CurlShot);
    case ShotKind::Lane:
      return sizeof(LaneShot);
    case ShotKind::Line:
      return sizeof(LineShot);
    case ShotKind::Curve:
      return sizeof(CurveShot);
    case ShotKind::Angled16:
      return sizeof(AngledShot<16>);
    case ShotKind::Angled14:
      return sizeof(AngledShot<14>);
    case ShotKind::Angled15:
      return sizeof(AngledShot<15>);
  }
  return 0;
}

// How a pool's records are parked when it is reset. Standard is the kind's own idle state;
// KeepSpare leaves the angled shot's spare word before x as it was (the first three stage-1
// spreads and the twelve rings); Slanted parks the two slanted stage-3 spreads with their own
// animation range and heading and leaves their third spare word alone.
enum class IdleForm { Standard, KeepSpare, Slanted };

// Which rule moves the pool.
enum class MoverFamily { Line, Shared, Curve, Curl, Lane, Burst, Angled };

// The pool storage, one array per pool, named after the pool.
#define ZV_DECLARE_POOL(name, type, count, stage, idle, mover) extern type name[count];
ZV_SHOT_POOLS(ZV_DECLARE_POOL)
#undef ZV_DECLARE_POOL

enum class PoolId : int {
#define ZV_POOL_ID(name, type, count, stage, idle, mover) name,
  ZV_SHOT_POOLS(ZV_POOL_ID)
#undef ZV_POOL_ID
};

struct PoolInfo {
  std::string_view name;
  ShotKind kind;
  int records;
  int stage;  // 1 to 3; 0 for the two shared pools
  IdleForm idle;
  MoverFamily mover;
  void* storage;
};

inline constexpr PoolInfo kPools[] = {
#define ZV_POOL_INFO(name, type, count, stage, idle, mover) \
  {#name, KindOf<type>(), count, stage, IdleForm::idle, MoverFamily::mover, name},
    ZV_SHOT_POOLS(ZV_POOL_INFO)
#undef ZV_POOL_INFO
};

inline constexpr int kPoolCount = static_cast<int>(std::size(kPools));
static_assert(kPoolCount == 190);

constexpr const PoolInfo& Pool(PoolId id) {
  return kPools[static_cast<int>(id)];
}

// The records of a pool, typed. The kind must match the pool's.
template <class Record>
Record* PoolRecords(PoolId id) {
  return static_cast<Record*>(Pool(id).storage);
}

// The pool of that name ("Stage2FanI"), if there is one.
std::optional<PoolId> FindPool(std::string_view name);

// Parks every record of one pool in its idle state (draws the animation counters from the
// random generator where the kind has them).
void ParkPool(PoolId id);

// Parks every pool of the three stages, in list order (the object-pool reset).
void ParkEnemyShotPools();

// Parks the two shared popcorn pools, SharedAimedA then SharedAimedLineA (the run reset).
void ParkSharedShotPools();
