// A fan or pair volley is armed as consecutive records, one per lane, and opens up as it falls
// because each lane drifts sideways at its own speed. The drift is added in K equal passes per
// call, each a separate single-precision addition: they round differently from one addition of
// the whole, and the volley's shape follows them. The drift runs over every record, idle ones
// included; an idle record lies far below the screen and is given a fresh position when it is
// armed, so that does no harm. Nothing bounds a shot sideways: one that drifts off a side keeps
// falling, unseen, until it passes the bottom.
#include "shots/lane_movers.h"

#include <array>

#include "game/game_state.h"
#include "platform/platform_state.h"
#include "shots/shot_field.h"

namespace {

constexpr int kMaxLanes = 7;

struct LaneMoverRow {
  PoolId pool;
  int lanes;                               // 0: the shots fall straight, with no lanes
  std::array<float, kMaxLanes> laneSteps;  // px/s per pass, from lane 0
  int passes;                              // drift passes per call
  float fall;                              // px/s downwards
  float sideways;                          // the pool's own sideways speed, px/s (0: none)
  bool hitsShip;                           // the diagonal shots never hit the ship
  HitBox box;
  bool clearable;  // ClearShots parks the shots (all but the two slow stage-1 fans)
};

constexpr HitBox kWideBox = {-10, 30, 0, 30};
constexpr HitBox kSmallBox = {0, 20, 0, 20};
constexpr HitBox kCoreBox = {10, 30, 20, 30};
constexpr HitBox kNoBox = {0, 0, 0, 0};

constexpr std::array<float, kMaxLanes> kSevenLanes = {-30, -20, -10, 0, 10, 20, 30};
constexpr std::array<float, kMaxLanes> kRightLanes = {10, 20, 30};
constexpr std::array<float, kMaxLanes> kLeftLanes = {-10, -20, -30};
constexpr std::array<float, kMaxLanes> kFiveLanes = {-20, -10, 0, 10, 20};
constexpr std::array<float, kMaxLanes> kOuterLanes = {-20, 0, 0, 0, 20};
constexpr std::array<float, kMaxLanes> kWidePair = {-120, 120};
constexpr std::array<float, kMaxLanes> kNarrowPair = {-10, 10};
constexpr std::array<float, kMaxLanes> kNoLanes = {};

constexpr bool kHits = true;
constexpr bool kHarmless = false;
constexpr bool kClearable = true;
constexpr bool kUnclearable = false;

// clang-format off
constexpr LaneMoverRow kLaneMovers[] = {
    {PoolId::Stage1FanA, 7, kSevenLanes, 7, 200, 0, kHits, kWideBox, kClearable},
    {PoolId::Stage1FanB, 3, kRightLanes, 3, 120, 0, kHits, kCoreBox, kUnclearable},
    {PoolId::Stage1FanC, 3, kLeftLanes, 3, 120, 0, kHits, kCoreBox, kUnclearable},
    {PoolId::Stage1PairA, 2, kWidePair, 1, 250, 0, kHits, kSmallBox, kClearable},
    {PoolId::Stage1DropA, 0, kNoLanes, 0, 280, 0, kHits, kSmallBox, kClearable},
    {PoolId::Stage1DropB, 0, kNoLanes, 0, 200, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage1DropC, 0, kNoLanes, 0, 200, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage1DropD, 0, kNoLanes, 0, 150, 0, kHits, {-120, 30, -140, 30}, kClearable},
    {PoolId::Stage1DropE, 0, kNoLanes, 0, 150, 0, kHits, {-120, 30, -140, 30}, kClearable},
    {PoolId::Stage2FanA, 5, kFiveLanes, 5, 230, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage2FanB, 5, kFiveLanes, 5, 90, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage2FanC, 5, kFiveLanes, 5, 90, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage2FanD, 5, kFiveLanes, 5, 120, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage2FanE, 5, kFiveLanes, 5, 120, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage2FanF, 5, kFiveLanes, 5, 130, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage2FanG, 5, kFiveLanes, 5, 120, 0, kHits, kSmallBox, kClearable},
    {PoolId::Stage2FanH, 5, kFiveLanes, 5, 120, 0, kHits, kSmallBox, kClearable},
    {PoolId::Stage2FanI, 5, kFiveLanes, 5, 120, 0, kHits, kSmallBox, kClearable},
    {PoolId::Stage2FanJ, 5, kFiveLanes, 5, 120, 0, kHits, kSmallBox, kClearable},
    {PoolId::Stage2FanK, 5, kOuterLanes, 5, 180, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage2FanL, 5, kOuterLanes, 5, 180, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage2PairA, 2, kWidePair, 1, 250, 0, kHits, kSmallBox, kClearable},
    {PoolId::Stage2DropA, 0, kNoLanes, 0, 200, 0, kHits, kWideBox, kClearable},
    {PoolId::Stage2DropB, 0, kNoLanes, 0, 200, 0, kHits, kWideBox, kClearable},
    {PoolId::Stage2DropC, 0, kNoLanes, 0, 280, 0, kHits, kSmallBox, kClearable},
    {PoolId::Stage2DropD, 0, kNoLanes, 0, 143, 0, kHits, {-90, 30, -80, 30}, kClearable},
    {PoolId::Stage2DropE, 0, kNoLanes, 0, 143, 0, kHits, {-30, 30, -80, 30}, kClearable},
    {PoolId::Stage2DropF, 0, kNoLanes, 0, 143, 0, kHits, {-30, 30, -80, 30}, kClearable},
    {PoolId::Stage2DiagonalA, 0, kNoLanes, 0, 143, -143, kHarmless, kNoBox, kClearable},
    {PoolId::Stage2DiagonalB, 0, kNoLanes, 0, 143, 143, kHarmless, kNoBox, kClearable},
    {PoolId::Stage2DiagonalC, 0, kNoLanes, 0, 143, -143, kHarmless, kNoBox, kClearable},
    {PoolId::Stage2DiagonalD, 0, kNoLanes, 0, 143, 143, kHarmless, kNoBox, kClearable},
    {PoolId::Stage2DiagonalE, 0, kNoLanes, 0, 143, -143, kHarmless, kNoBox, kClearable},
    {PoolId::Stage2DiagonalF, 0, kNoLanes, 0, 143, 143, kHarmless, kNoBox, kClearable},
    {PoolId::Stage3FanA, 5, kFiveLanes, 5, 210, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage3FanB, 5, kFiveLanes, 5, 250, 30, kHits, kCoreBox, kClearable},
    {PoolId::Stage3FanC, 5, kFiveLanes, 5, 250, -30, kHits, kCoreBox, kClearable},
    {PoolId::Stage3FanD, 5, kFiveLanes, 5, 110, 90, kHits, kCoreBox, kClearable},
    {PoolId::Stage3FanE, 5, kFiveLanes, 5, 110, -90, kHits, kCoreBox, kClearable},
    {PoolId::Stage3FanF, 5, kFiveLanes, 5, 280, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage3FanG, 5, kFiveLanes, 5, 280, 0, kHits, kCoreBox, kClearable},
    {PoolId::Stage3PairA, 2, kNarrowPair, 2, 200, 0, kHits, kWideBox, kClearable},
    {PoolId::Stage3DropA, 0, kNoLanes, 0, 200, 0, kHits, kWideBox, kClearable},
    {PoolId::Stage3DropB, 0, kNoLanes, 0, 200, 0, kHits, kWideBox, kClearable},
};
// clang-format on

constexpr auto kRowOf = [] {
  std::array<const LaneMoverRow*, kPoolCount> rows{};
  for (const LaneMoverRow& row : kLaneMovers) {
    const PoolInfo& pool = Pool(row.pool);
    if (pool.mover != MoverFamily::Lane) throw "a lane mover row names another pool";
    // A volley takes one record per lane, so the pool must hold whole volleys.
    if (row.lanes > kMaxLanes || (row.lanes > 0 && pool.records % row.lanes != 0)) {
      throw "a lane pool does not hold whole volleys";
    }
    rows[static_cast<int>(row.pool)] = &row;
  }
  return rows;
}();

void DriftLanes(const LaneMoverRow& row, LaneShot* records, int count, float dt) {
  for (int lane = 0; lane < row.lanes; ++lane) {
    if (row.laneSteps[lane] == 0.0f) continue;
    const float step = row.laneSteps[lane] * dt;
    for (int i = lane; i < count; i += row.lanes) {
      for (int pass = 0; pass < row.passes; ++pass) records[i].x = records[i].x + step;
    }
  }
}

}  // namespace

void MoveLanePool(PoolId id) {
  const LaneMoverRow* row = kRowOf[static_cast<int>(id)];
  if (row == nullptr) return;
  LaneShot* records = PoolRecords<LaneShot>(id);
  const int count = Pool(id).records;
  const float dt = FrameSeconds;
  DriftLanes(*row, records, count, dt);
  for (int i = 0; i < count; ++i) {
    LaneShot& r = records[i];
    if (r.active == 0) continue;
    r.y = r.y + row->fall * dt;
    if (row->sideways != 0.0f) r.x = r.x + row->sideways * dt;
    if (PastBottom(r.y) || (row->clearable && ClearShots == 1)) {
      r.active = 0;
      r.x = kParkX;
      r.y = kParkY;
    }
    if (row->hitsShip && PlayerAlive != 0 && InHitBox(row->box, r.x - PlayerX, r.y - PlayerY)) {
      PlayerAlive = 0;
    }
  }
}
