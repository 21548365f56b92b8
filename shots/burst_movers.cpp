// A burst mover walks its records one pass per record, and every pass first nudges every
// record sideways by its own step, so a pool of n shots drifts n steps per call and record i
// falls and is tested after i + 1 of them. Idle records drift too (they lie below the screen
// and arming gives them a fresh position), and a record parked in one pass still drifts in the
// passes after it. The fall, the bottom bound, the parking and the hit test are the lane
// shots' own.
#include "shots/burst_movers.h"

#include <array>

#include "game/game_state.h"
#include "platform/platform_state.h"
#include "shots/shot_field.h"

namespace {

constexpr int kMaxBurst = 4;

struct BurstMoverRow {
  PoolId pool;
  std::array<float, kMaxBurst> steps;  // px/s per pass, from record 0; one per record
  float fall;                          // px/s downwards
};

// Every burst shot meets the ship in the same box.
constexpr HitBox kBurstBox = {14, 30, 24, 30};

constexpr std::array<float, kMaxBurst> kWideTwo = {-30, 30};
constexpr std::array<float, kMaxBurst> kTwo = {-15, 15};
constexpr std::array<float, kMaxBurst> kWideThree = {-23, 0, 23};
constexpr std::array<float, kMaxBurst> kThree = {-13, 0, 13};
constexpr std::array<float, kMaxBurst> kFour = {-7, 7, -20, 20};

// clang-format off
constexpr BurstMoverRow kBurstMovers[] = {
    {PoolId::Stage1BurstA, kWideTwo, 190},
    {PoolId::Stage1BurstB, kWideThree, 220},
    {PoolId::Stage1BurstC, kFour, 260},
    {PoolId::Stage2BurstA, kTwo, 140},
    {PoolId::Stage2BurstB, kThree, 120},
    {PoolId::Stage2BurstC, kThree, 120},
    {PoolId::Stage2BurstD, kThree, 120},
    {PoolId::Stage2BurstE, kThree, 120},
    {PoolId::Stage2BurstF, kThree, 120},
    {PoolId::Stage2BurstG, kFour, 110},
    {PoolId::Stage2BurstH, kTwo, 140},
    {PoolId::Stage2BurstI, kTwo, 140},
    {PoolId::Stage2BurstJ, kTwo, 140},
    {PoolId::Stage2BurstK, kThree, 120},
    {PoolId::Stage2BurstL, kThree, 120},
    {PoolId::Stage2BurstM, kThree, 120},
    {PoolId::Stage2BurstN, kThree, 120},
    {PoolId::Stage2BurstO, kThree, 120},
    {PoolId::Stage2BurstP, kFour, 110},
    {PoolId::Stage3BurstA, kTwo, 140},
    {PoolId::Stage3BurstB, kTwo, 140},
    {PoolId::Stage3BurstC, kTwo, 140},
    {PoolId::Stage3BurstD, kThree, 120},
    {PoolId::Stage3BurstE, kThree, 120},
    {PoolId::Stage3BurstF, kThree, 120},
    {PoolId::Stage3BurstG, kThree, 120},
    {PoolId::Stage3BurstH, kThree, 120},
    {PoolId::Stage3BurstI, kFour, 110},
};
// clang-format on

constexpr auto kRowOf = [] {
  std::array<const BurstMoverRow*, kPoolCount> rows{};
  for (const BurstMoverRow& row : kBurstMovers) {
    const PoolInfo& pool = Pool(row.pool);
    if (pool.mover != MoverFamily::Burst) throw "a burst mover row names another pool";
    if (pool.records > kMaxBurst) throw "a burst pool has more records than steps";
    rows[static_cast<int>(row.pool)] = &row;
  }
  return rows;
}();

}  // namespace

void MoveBurstPool(PoolId id) {
  const BurstMoverRow* row = kRowOf[static_cast<int>(id)];
  if (row == nullptr) return;
  LaneShot* records = PoolRecords<LaneShot>(id);
  const int count = Pool(id).records;
  const float dt = FrameSeconds;
  for (int pass = 0; pass < count; ++pass) {
    for (int j = 0; j < count; ++j) {
      if (row->steps[j] != 0.0f) records[j].x = records[j].x + row->steps[j] * dt;
    }
    LaneShot& r = records[pass];
    if (r.active == 0) continue;
    r.y = r.y + row->fall * dt;
    if (PastBottom(r.y) || ClearShots == 1) {
      r.active = 0;
      r.x = kParkX;
      r.y = kParkY;
    }
    if (PlayerAlive != 0 && InHitBox(kBurstBox, r.x - PlayerX, r.y - PlayerY)) PlayerAlive = 0;
  }
}
