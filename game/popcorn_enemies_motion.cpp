// The eleven movement patterns of the popcorn enemies. A pattern moves the enemy with the
// velocity left by the previous call and only then picks the velocity for the next call, so a
// table's new speed shows one frame late.
#include <span>

#include "game/game_state.h"
#include "game/popcorn_enemies.h"
#include "platform/crt_math.h"
#include "platform/platform_state.h"

namespace {

// While the pattern clock lies in [lower, upper] the enemy takes these speeds; between two
// rows it keeps the speeds it has.
struct SpeedRow {
  float lower, upper;
  float vy, vx;
};

// The slow-then-fast sideways sweeps (3, 4): only the sideways speed comes from the table.
constexpr SpeedRow kSweepSpeeds[] = {
    {0, 20, 0, 10},    {21, 40, 0, 15},    {41, 60, 0, 20},    {61, 80, 0, 30},    {81, 100, 0, 40},
    {101, 120, 0, 70}, {121, 140, 0, 120}, {141, 160, 0, 160}, {161, 380, 0, 180},
};

// The dive that levels out into a sideways run (5, 6).
constexpr SpeedRow kDiveSpeeds[] = {
    {0, 10, 220, 0},    {11, 20, 220, 40},  {21, 30, 220, 110}, {31, 40, 220, 160},
    {41, 50, 220, 210}, {51, 60, 220, 255}, {61, 70, 220, 310}, {71, 80, 220, 240},
    {81, 90, 220, 180}, {91, 200, 0, 90},
};

// The dive that turns back up the field in a hook (7, 8).
constexpr SpeedRow kHookSpeeds[] = {
    {0, 10, 320, 0},       {11, 20, 280, 40},     {21, 30, 260, 110},     {31, 40, 240, 160},
    {41, 50, 220, 180},    {51, 60, 220, 200},    {61, 70, 220, 220},     {71, 80, 220, 200},
    {81, 90, 120, 180},    {91, 100, 0, 90},      {101, 110, -90, 0},     {111, 120, -130, -30},
    {121, 130, -160, -60}, {131, 140, -190, -90}, {141, 150, -220, -180}, {151, 260, -220, -240},
};

enum class Motion {
  Fall,    // straight down at the enemy's own speed
  Chase,   // down, drifting towards the ship's x at 50 px/s
  Weave,   // down, swaying right then left on the pattern clock
  Scheme,  // speeds from a table on the pattern clock
  Circle,  // a circle of one degree per frame at 170 px/s
};

struct PatternRow {
  Motion motion;
  bool mirrored;    // runs the other way sideways (circles: the other way round)
  float clockRate;  // pattern clock units per second (Scheme)
  float clockWrap;  // the clock restarts at 0 once it reaches this (Scheme)
  float fixedFall;  // a fixed fall speed in px/s, or 0 when the table sets vy (Scheme)
  std::span<const SpeedRow> speeds;
};

constexpr PatternRow kPatterns[] = {
    {Motion::Fall, false, 0, 0, 0, {}},
    {Motion::Chase, false, 0, 0, 0, {}},
    {Motion::Weave, false, 0, 0, 0, {}},
    {Motion::Scheme, false, 10, 381, 120, kSweepSpeeds},
    {Motion::Scheme, true, 10, 381, 120, kSweepSpeeds},
    {Motion::Scheme, false, 40, 201, 0, kDiveSpeeds},
    {Motion::Scheme, true, 40, 201, 0, kDiveSpeeds},
    {Motion::Scheme, false, 80, 261, 0, kHookSpeeds},
    {Motion::Scheme, true, 80, 261, 0, kHookSpeeds},
    {Motion::Circle, false, 0, 0, 0, {}},
    {Motion::Circle, true, 0, 0, 0, {}},
};
constexpr int kPatternCount = static_cast<int>(std::size(kPatterns));

constexpr float kChaseSpeed = 50.0f;
// The weave sways right while its clock is in [0, 20], left in [20, 40] (both at 20), then
// restarts once the clock reaches 41.
constexpr float kWeaveRate = 10.0f, kWeaveTurn = 20.0f, kWeaveEnd = 40.0f, kWeaveWrap = 41.0f;
constexpr float kCircleSpeed = 170.0f;
constexpr float kOneDegree = static_cast<float>(3.14159265358979323846 / 180.0);
constexpr float kFullTurn = static_cast<float>(2.0 * 3.14159265358979323846);

void Scheme(PopcornEnemy& e, const PatternRow& p, float dt) {
  const float fall = p.fixedFall != 0.0f ? p.fixedFall : e.vy;
  e.y = e.y + fall * dt;
  if (p.mirrored) {
    e.x = e.x - e.vx * dt;
  } else {
    e.x = e.x + e.vx * dt;
  }
  e.timer = e.timer + p.clockRate * dt;
  for (const SpeedRow& r : p.speeds) {
    if (r.lower <= e.timer && e.timer <= r.upper) {
      if (p.fixedFall == 0.0f) e.vy = r.vy;
      e.vx = r.vx;
    }
  }
  if (e.timer >= p.clockWrap) e.timer = 0.0f;
}

void Circle(PopcornEnemy& e, bool mirrored, float dt) {
  const float a = e.angle;
  if (!mirrored) {
    // Left, down, right, up: counter-clockwise on the screen.
    e.y = e.y + SinF(a) * e.radialSpeed * dt;
    e.x = e.x - CosF(a) * e.radialSpeed * dt;
    e.radialSpeed = kCircleSpeed;
    e.angle = a + kOneDegree;
    if (e.angle >= kFullTurn) e.angle = kOneDegree;
  } else {
    e.y = e.y - SinF(a) * e.radialSpeed * dt;
    e.angle = a - kOneDegree;
    e.x = e.x + CosF(a) * e.radialSpeed * dt;
    e.radialSpeed = kCircleSpeed;
    if (e.angle <= -kFullTurn) e.angle = -kOneDegree;
  }
}

void Move(PopcornEnemy& e, const PatternRow& p, float dt) {
  switch (p.motion) {
    case Motion::Fall:
      e.y = e.y + e.vy * dt;
      return;
    case Motion::Chase:
      e.y = e.y + e.vy * dt;
      e.x = e.x + e.vx * dt;
      if (e.x > PlayerX) e.vx = -kChaseSpeed;
      if (e.x < PlayerX) e.vx = kChaseSpeed;
      return;
    case Motion::Weave:
      e.timer = e.timer + kWeaveRate * dt;
      e.y = e.y + e.vy * dt;
      if (0.0f <= e.timer && e.timer <= kWeaveTurn) e.x = e.x + e.vx * dt;
      if (kWeaveTurn <= e.timer && e.timer <= kWeaveEnd) e.x = e.x - e.vx * dt;
      if (e.timer >= kWeaveWrap) e.timer = 0.0f;
      return;
    case Motion::Scheme:
      return Scheme(e, p, dt);
    case Motion::Circle:
      return Circle(e, p.mirrored, dt);
  }
}

}  // namespace

void MoveEnemy(int slot, int pattern, int width, int height) {
  PopcornEnemy& e = PopcornEnemies[slot];
  if (e.active != 0 && pattern >= 0 && pattern < kPatternCount) {
    Move(e, kPatterns[pattern], FrameSeconds);
  }
  // The box leaves through any side; the bottom bound lies a box height below the screen.
  // An exploding enemy that leaves goes on exploding where it is parked.
  if (e.x + static_cast<float>(width) < 0.0f || e.x > static_cast<float>(ScreenWidth) ||
      e.y + static_cast<float>(height) < 0.0f || e.y > static_cast<float>(height + ScreenHeight)) {
    e.active = 0;
    e.x = kParkedX;
    e.y = kParkedY;
  }
}
