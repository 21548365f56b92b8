#include "bosses/angled_spawners.h"

#include <type_traits>

#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "platform/crt_math.h"
#include "shots/pools.h"

namespace {

// The rings' aim offset and speed, the same for both.
constexpr float kRingAim = 20;
constexpr float kRingSpeed = 140;
constexpr float kSpiralSpeed = 110;

struct AimedShot {
  const Boss* boss;
  float dx, dy;  // muzzle
  float aim;     // added to both coordinates of the ship's corner
  float speed;
};

// Launches record k from the muzzle on the heading towards the aim point, turned by `turn` and
// turned back by `centring`. Record is the pool's layout of the angled shot.
template <class Record>
void LaunchAimed(Record* records, int k, const AimedShot& shot, float turn, float centring) {
  Record& r = records[k];
  if (r.active != 0) return;
  r.active = 1;
  const float mx = shot.boss->X + shot.dx;
  const float my = shot.boss->Y + shot.dy;
  r.x = r.originX = mx;
  r.y = r.originY = my;
  r.speed = shot.speed;
  const float px = PlayerX + shot.aim;
  const float py = PlayerY + shot.aim;
  r.aimX = px - mx;
  r.aimY = py - my;
  r.angle = AimedHeading(mx, my, px, py, turn, centring);
}

// A spread of n shots 12 degrees apart: the shot's place in its group turns it, and half the
// group's width, (n - 1) x 6 degrees, turns it back.
template <class Record>
void LaunchSpread(Record* records, int n, int k, int f, const AimedShot& shot) {
  const float turn = static_cast<float>((k - f) * (kPiD / 15));
  const float centring = static_cast<float>((n - 1) * (kPiD / 30));
  LaunchAimed(records, k, shot, turn, centring);
}

// A ring of 30-degree steps counted from the pool's first record.
template <class Record>
void LaunchRing(Record* records, int k, const AimedShot& shot) {
  LaunchAimed(records, k, shot, static_cast<float>(k * (kPiD / 6)), 0.0f);
}

template <class Record>
void LaunchSpiral(Record* records, int k, int j, const Boss& boss, float dx, float dy, int turn) {
  Record& r = records[k];
  if (r.active != 0) return;
  r.active = 1;
  r.x = boss.X + dx;
  r.y = boss.Y + dy;
  r.speed = kSpiralSpeed;
  r.angle = static_cast<float>(j * (turn * kPiD / 18));
}

// The record layout of a pool, from its storage.
template <class Array>
using RecordOf = std::remove_reference_t<decltype(std::declval<Array&>()[0])>;

// A spread's groups tile its pool, so no group runs past its end.
constexpr bool GroupsFit(PoolId pool, int n) {
  return n % 2 == 1 && Pool(pool).records % n == 0;
}

}  // namespace

#define ZV_DEFINE_AIMED_SPREAD(pool, boss, n, dx, dy, aim, speed)                       \
  void Spawn##pool(int k, int f) {                                                      \
    static_assert(GroupsFit(PoolId::pool, n));                                          \
    LaunchSpread<RecordOf<decltype(pool)>>(pool, n, k, f, {&boss, dx, dy, aim, speed}); \
  }
ZV_AIMED_SPREADS(ZV_DEFINE_AIMED_SPREAD)
#undef ZV_DEFINE_AIMED_SPREAD

#define ZV_DEFINE_AIMED_RING(pool, boss, dx, dy)                                          \
  void Spawn##pool(int k) {                                                               \
    static_assert(Pool(PoolId::pool).records % 12 == 0);                                  \
    LaunchRing<RecordOf<decltype(pool)>>(pool, k, {&boss, dx, dy, kRingAim, kRingSpeed}); \
  }
ZV_AIMED_RINGS(ZV_DEFINE_AIMED_RING)
#undef ZV_DEFINE_AIMED_RING

#define ZV_DEFINE_SPIRAL_SHOT(pool, boss, dx, dy, turn)                     \
  void Spawn##pool(int k, int j) {                                          \
    LaunchSpiral<RecordOf<decltype(pool)>>(pool, k, j, boss, dx, dy, turn); \
  }
ZV_SPIRAL_SHOTS(ZV_DEFINE_SPIRAL_SHOT)
#undef ZV_DEFINE_SPIRAL_SHOT
