// An aimed line is launched from one muzzle, on one heading, with record 0 the slowest, so the
// shots lie on one ray with record 0 nearest the muzzle: once record 0 has left the field the
// others have too, and the whole line is retired at once, each shot where it stopped. Retired
// shots are not parked; they keep being tested against the ship where they rest, which in play
// is always beyond the field's edge.
#include "shots/line_movers.h"

#include <array>

#include "game/game_state.h"
#include "platform/crt_math.h"
#include "platform/platform_state.h"
#include "shots/shot_field.h"

namespace {

enum class Swerve { None, Left, Right };

struct LineMoverRow {
  PoolId pool;
  float margin;  // the top and left bounds lie this far outside the screen
  HitBox box;
  Swerve swerve;
};

// The stage-1 lines that only the harder modes launch use a smaller sprite and box.
constexpr HitBox kSmallLineBox = {10, 30, 20, 30};
constexpr HitBox kLineBox = {0, 30, 10, 30};

// clang-format off
constexpr LineMoverRow kLineMovers[] = {
    {PoolId::Stage1AimedLineA, 20, kSmallLineBox, Swerve::None},
    {PoolId::Stage1AimedLineB, 30, kLineBox, Swerve::None},
    {PoolId::Stage1AimedLineC, 30, kLineBox, Swerve::None},
    {PoolId::Stage1AimedLineD, 30, kLineBox, Swerve::None},
    {PoolId::Stage1AimedLineE, 30, kLineBox, Swerve::None},
    {PoolId::Stage1AimedLineF, 30, kLineBox, Swerve::None},
    {PoolId::Stage1AimedLineG, 30, kLineBox, Swerve::None},
    {PoolId::Stage1AimedLineH, 30, kLineBox, Swerve::None},
    {PoolId::Stage1AimedLineI, 20, kSmallLineBox, Swerve::None},
    {PoolId::Stage1AimedLineJ, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineA, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineB, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineC, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineD, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineE, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineF, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineG, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineH, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineI, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineJ, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineK, 30, kLineBox, Swerve::None},
    {PoolId::Stage2AimedLineL, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineA, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineB, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineC, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineD, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineE, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineF, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineG, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineH, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineI, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineJ, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineK, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineL, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineM, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineN, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineO, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineP, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineQ, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineR, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineS, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineT, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineU, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineV, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineW, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineX, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineY, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineZ, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineAA, 30, kLineBox, Swerve::None},
    {PoolId::Stage3AimedLineAB, 30, kLineBox, Swerve::None},
    {PoolId::Stage3SwerveA, 30, kLineBox, Swerve::Left},
    {PoolId::Stage3SwerveB, 30, kLineBox, Swerve::Right},
};
// clang-format on

constexpr auto kRowOf = [] {
  std::array<const LineMoverRow*, kPoolCount> rows{};
  for (const LineMoverRow& row : kLineMovers) rows[static_cast<int>(row.pool)] = &row;
  return rows;
}();

// A swerving shot drifts sideways at half its speed, and sinks a little, for its first
// 300 / 260 of a second (about 1.15 s) of flight.
constexpr float kSwerveRate = 260.0f;
constexpr float kSwerveEnd = 300.0f;

void ApplySwerve(LineShot& r, Swerve side, float dt) {
  r.swerve = r.swerve + kSwerveRate * dt;
  if (r.swerve <= kSwerveEnd) {
    const float drift = 0.5f * r.speed * dt;
    r.x = side == Swerve::Left ? r.x - drift : r.x + drift;
    r.y = r.y + r.speed * dt / 10.0f;
  } else {
    r.swerve = kSwerveEnd;
  }
}

}  // namespace

void MoveLinePool(PoolId id) {
  const LineMoverRow* row = kRowOf[static_cast<int>(id)];
  if (row == nullptr) return;
  LineShot* records = PoolRecords<LineShot>(id);
  const int count = Pool(id).records;
  const float dt = FrameSeconds;
  bool testing = PlayerAlive != 0;
  for (int i = 0; i < count; ++i) {
    LineShot& r = records[i];
    if (r.active != 0) {
      if (row->swerve != Swerve::None) ApplySwerve(r, row->swerve, dt);
      r.y = r.y + SinF(r.angle) * r.speed * dt;
      r.x = r.x + CosF(r.angle) * r.speed * dt;
    }
    if (OutsideFieldWithMargin(records[0].x, records[0].y, row->margin)) r.active = 0;
    if (testing && InHitBox(row->box, r.x - PlayerX, r.y - PlayerY)) {
      PlayerAlive = 0;
      testing = false;
    }
  }
}
