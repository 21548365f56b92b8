#include "bosses/aimed_lines.h"

#include <span>

#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "platform/crt_math.h"
#include "shots/pools.h"

namespace {

// Record k of a line flies at the k-th speed, record 0 slowest, so the line leaves the
// muzzle as one shot and stretches out along its heading.
constexpr float kFastSpeeds[] = {260, 280, 300, 320, 340};
constexpr float kSlowSpeeds[] = {170, 200, 230, 250, 270};
constexpr float kLongSpeeds[] = {260, 280, 300, 320, 340, 360, 380, 400};

// The long lines are the two swerving ones, whose swerve timer restarts at each launch.
struct SpeedSet {
  std::span<const float> values;
  bool swerves;
};

constexpr SpeedSet Fast = {kFastSpeeds, false};
constexpr SpeedSet Slow = {kSlowSpeeds, false};
constexpr SpeedSet Long = {kLongSpeeds, true};

constexpr float Degrees(int d) {
  return static_cast<float>(d * 3.14159265358979323846 / 180.0);
}

struct AimedLine {
  PoolId pool;
  const Boss* boss;
  float mx, my;
  float aim;
  float offset;  // radians
  SpeedSet speeds;
};

void Spawn(const AimedLine& line) {
  LineShot* records = PoolRecords<LineShot>(line.pool);
  const int count = Pool(line.pool).records;
  for (int i = 0; i < count; ++i) {
    LineShot& r = records[i];
    if (r.active != 0) continue;
    r.active = 1;
    const float x = line.boss->X + line.mx;
    const float y = line.boss->Y + line.my;
    r.x = r.originX = x;
    r.y = r.originY = y;
    if (line.speeds.swerves) r.swerve = 0.0f;
    for (int k = 0; k < count; ++k) records[k].speed = line.speeds.values[k];
    const float px = PlayerX + line.aim;
    const float py = PlayerY + line.aim;
    r.aimX = px - x;
    r.aimY = py - y;
    r.angle = AimedHeading(x, y, px, py, line.offset);
  }
}

}  // namespace

#define ZV_DEFINE_AIMED_LINE(pool, boss, mx, my, aim, degrees, set)                           \
  void Spawn##pool() {                                                                        \
    static_assert(set.values.size() == static_cast<std::size_t>(Pool(PoolId::pool).records)); \
    Spawn({PoolId::pool, &boss, mx, my, aim, Degrees(degrees), set});                         \
  }
ZV_AIMED_LINES(ZV_DEFINE_AIMED_LINE)
#undef ZV_DEFINE_AIMED_LINE
