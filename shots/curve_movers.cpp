// A curving stream is seven shots launched from one muzzle on one heading at rising speeds.
// For the first 17/20 s of flight each heading turns by a fixed angle per call (per call, not
// per second, so the bend depends on the frame rate), and each shot drifts at a small speed
// set by its index, which fans the seven out into a bending stream. A minus pool flies against
// its heading vector and turns its heading down; a plus pool is its mirror image.
//
// The seven shots are one group: record 0, the slowest, which drifts against the fall, ends
// the stream for all of them when it leaves the field. Retired shots stop where they are and
// keep being tested against the ship until the emitter rearms them.
#include "shots/curve_movers.h"

#include <array>

#include "game/game_state.h"
#include "platform/crt_math.h"
#include "platform/platform_state.h"
#include "shots/shot_field.h"

namespace {

enum class Form { Minus, Plus };

struct CurveMoverRow {
  PoolId pool;
  Form form;
  float resetHeading;  // the heading a retired shot is left with; the emitter launches with it
  float turn;          // radians per call while the turn lasts
};

constexpr float kMinusHeading = static_cast<float>(-kPiD / 5);
constexpr float kPlusHeading = static_cast<float>(kPiD / 5);
constexpr float kTurn140 = static_cast<float>(kPiD / 140);
constexpr float kTurn160 = static_cast<float>(kPiD / 160);

constexpr float kMargin = 30;
constexpr HitBox kCurveBox = {0, 30, 10, 30};

// The turn timer runs at 20 per second and the heading turns while it lies in [0, 17]; from 17
// on it is held at 18.
constexpr float kTimerRate = 20;
constexpr float kTurnEnd = 17;
constexpr float kTimerHeld = 18;

constexpr int kStreamSize = 7;

// Record i drifts at 16 - 7i px/s, in both axes, from its second moving call on.
constexpr float DriftOf(int index) {
  return static_cast<float>(16 - 7 * index);
}

// clang-format off
constexpr CurveMoverRow kCurveMovers[] = {
    {PoolId::Stage2CurveA, Form::Minus, kMinusHeading, kTurn140},
    {PoolId::Stage2CurveB, Form::Plus, kPlusHeading, kTurn140},
    {PoolId::Stage3CurveA, Form::Minus, kMinusHeading, kTurn140},
    {PoolId::Stage3CurveB, Form::Plus, kPlusHeading, kTurn140},
    {PoolId::Stage3CurveC, Form::Minus, kMinusHeading, kTurn160},
    {PoolId::Stage3CurveD, Form::Plus, kPlusHeading, kTurn160},
};
// clang-format on

constexpr auto kRowOf = [] {
  std::array<const CurveMoverRow*, kPoolCount> rows{};
  for (const CurveMoverRow& row : kCurveMovers) {
    if (Pool(row.pool).mover != MoverFamily::Curve || Pool(row.pool).records != kStreamSize) {
      throw "a curve mover row names a pool that is not a seven-shot curve pool";
    }
    rows[static_cast<int>(row.pool)] = &row;
  }
  return rows;
}();

void Fly(CurveShot& r, const CurveMoverRow& row, int index, float dt) {
  const float a = r.angle;
  const bool minus = row.form == Form::Minus;
  if (minus) {
    r.y = r.y - SinF(a) * r.speed * dt;
    r.x = r.x - CosF(a) * r.speed * dt;
  } else {
    r.y = r.y + SinF(a) * r.speed * dt;
    r.x = r.x + CosF(a) * r.speed * dt;
  }
  r.turnTimer = r.turnTimer + kTimerRate * dt;
  if (r.turnTimer >= 0.0f && r.turnTimer <= kTurnEnd) r.angle = minus ? a - row.turn : a + row.turn;
  if (r.turnTimer >= kTurnEnd) r.turnTimer = kTimerHeld;
  // The drift applied is the one the record held before this call, so a fresh shot (launched
  // with no drift) starts drifting on its second call.
  r.y = r.y - r.driftY * dt;
  r.x = minus ? r.x - r.driftX * dt : r.x + r.driftX * dt;
  r.driftX = r.driftY = DriftOf(index);
}

void Retire(CurveShot& r, const CurveMoverRow& row) {
  r.active = 0;
  r.turnTimer = 0;
  r.angle = row.resetHeading;
  r.driftX = r.driftY = 0;
}

}  // namespace

void MoveCurvePool(PoolId id) {
  const CurveMoverRow* row = kRowOf[static_cast<int>(id)];
  if (row == nullptr) return;
  CurveShot* records = PoolRecords<CurveShot>(id);
  const float dt = FrameSeconds;
  bool testing = PlayerAlive != 0;
  for (int i = 0; i < kStreamSize; ++i) {
    CurveShot& r = records[i];
    if (r.active != 0) Fly(r, *row, i, dt);
    if (OutsideFieldWithMargin(records[0].x, records[0].y, kMargin)) Retire(r, *row);
    if (testing && InHitBox(kCurveBox, r.x - PlayerX, r.y - PlayerY)) {
      PlayerAlive = 0;
      testing = false;
    }
  }
}
