// Every spread and ring shot flies straight along its heading at its speed; a reverse pool
// flies against its heading vector (at heading + pi), which is how its rings turn the other
// way round. A shot is parked as soon as it is past a bound; the left and top bounds lie far
// enough outside the screen for the pool's sprite (20 or 39 pixels) to leave it entirely.
// A shot that hits the ship flies on. One call takes at most one hit, so once the ship is hit
// no further shot is tested.
//
// The one 15-word pool, which nothing launches, keeps a rule of its own: its mover tests every
// record, idle or not (a parked record lies far outside and can neither leave nor hit), and
// parks the shot that hits.
#include "shots/angled_movers.h"

#include <array>

#include "game/game_state.h"
#include "platform/crt_math.h"
#include "platform/platform_state.h"
#include "shots/shot_field.h"

namespace {

enum class Direction { Forward, Reverse };
enum class Rule {
  InFlight,             // only shots in flight are moved and tested
  EveryRecordParkOnHit  // every record is tested, and a shot that hits is parked
};

struct AngledMoverRow {
  PoolId pool;
  Direction direction;
  float limit;  // the left and top bound, outside the screen
  HitBox box;
  Rule rule;
};

// The two sprite sizes: 20 x 20 shots and 39 x 39 shots.
constexpr float kSmallLimit = -20;
constexpr HitBox kSmallBox = {10, 30, 20, 30};
constexpr float kLargeLimit = -40;
constexpr HitBox kLargeBox = {-10, 30, 0, 30};

constexpr auto kFwd = Direction::Forward;
constexpr auto kRev = Direction::Reverse;

// clang-format off
constexpr AngledMoverRow kAngledMovers[] = {
    {PoolId::Stage1AngledA, kFwd, kSmallLimit, kSmallBox, Rule::EveryRecordParkOnHit},
    {PoolId::Stage1SpreadA, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1SpreadB, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1SpreadC, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1SpreadD, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage1RingA, kRev, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingB, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingC, kRev, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingD, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingE, kRev, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingF, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingG, kRev, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingH, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingI, kRev, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingJ, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingK, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage1RingL, kRev, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage2SpreadA, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage2SpreadB, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage2SpreadC, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage2SpreadD, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage2SpreadE, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage2SpreadF, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage2SpreadG, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage2SpreadH, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage2SpreadI, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage2SpreadJ, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage3SpreadA, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadB, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadC, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadD, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadE, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadF, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadG, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadH, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadI, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadJ, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadK, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadL, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadM, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadN, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadO, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadP, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadQ, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadR, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadS, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadT, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadU, kFwd, kLargeLimit, kLargeBox, Rule::InFlight},
    {PoolId::Stage3SpreadV, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage3SpreadW, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage3SpreadX, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
    {PoolId::Stage3SpreadY, kFwd, kSmallLimit, kSmallBox, Rule::InFlight},
};
// clang-format on

constexpr auto kRowOf = [] {
  std::array<const AngledMoverRow*, kPoolCount> rows{};
  for (const AngledMoverRow& row : kAngledMovers) {
    if (Pool(row.pool).mover != MoverFamily::Angled) throw "an angled mover row names another pool";
    rows[static_cast<int>(row.pool)] = &row;
  }
  return rows;
}();

template <class Shot>
void Park(Shot& r) {
  r.active = 0;
  r.x = kParkX;
  r.y = kParkY;
}

template <class Shot>
void MoveAll(const AngledMoverRow& row, Shot* records, int count) {
  const float dt = FrameSeconds;
  const bool everyRecord = row.rule == Rule::EveryRecordParkOnHit;
  bool testing = PlayerAlive != 0;
  for (int i = 0; i < count; ++i) {
    Shot& r = records[i];
    if (r.active == 0 && !everyRecord) continue;
    if (r.active != 0) {
      if (row.direction == Direction::Forward) {
        r.y = r.y + SinF(r.angle) * r.speed * dt;
        r.x = r.x + CosF(r.angle) * r.speed * dt;
      } else {
        r.y = r.y - SinF(r.angle) * r.speed * dt;
        r.x = r.x - CosF(r.angle) * r.speed * dt;
      }
    }
    if (OutsideAngledField(r.x, r.y, row.limit) || ClearShots == 1) Park(r);
    if (testing && InHitBox(row.box, r.x - PlayerX, r.y - PlayerY)) {
      PlayerAlive = 0;
      testing = false;
      if (everyRecord) Park(r);
    }
  }
}

}  // namespace

void MoveAngledPool(PoolId id) {
  const AngledMoverRow* row = kRowOf[static_cast<int>(id)];
  if (row == nullptr) return;
  const PoolInfo& pool = Pool(id);
  switch (pool.kind) {
    case ShotKind::Angled16:
      return MoveAll(*row, PoolRecords<AngledShot<16>>(id), pool.records);
    case ShotKind::Angled14:
      return MoveAll(*row, PoolRecords<AngledShot<14>>(id), pool.records);
    case ShotKind::Angled15:
      return MoveAll(*row, PoolRecords<AngledShot<15>>(id), pool.records);
    default:
      return;
  }
}
