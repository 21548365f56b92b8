#include "game/weapons_motion.h"

#include <span>

#include "platform/crt_math.h"
#include "platform/platform_state.h"

// The main and wide shots climb; their side lanes drift outwards.
const ShotPoolMotion kMainShotMotion = {MainShots, 78, {{{0, -1}, {-1, -1}, {1, -1}}}, false};
const ShotPoolMotion kWideShotMotion = {WideShots, 78, {{{0, -1}, {-1, -1}, {1, -1}}}, false};
// The fan's forward lane climbs; the others fall behind the ship, fanning out to both sides.
const ShotPoolMotion kFanShotMotion = {
    FanShots, 156, {{{0, -1}, {-1, 1}, {-1, 1}, {0, 1}, {1, 1}, {1, 1}}}, true};

namespace {

constexpr int kTopExit = -60;

void ParkSpent(PlayerShot& s) {
  s.active = 0;
  s.x = kSpentShotPark;
  s.y = kSpentShotPark;
}

// Lane 0 slides left, turns upwards and then drifts right as it climbs; lane 2 turns the same
// way but drifts less. Lanes 1 and 3 are their mirror images.
// clang-format off
constexpr MissileBand kWideHook[] = {
    {0, 3, -6, 0},  {4, 6, -6, -3},  {7, 9, -6, -6},   {10, 12, -3, -6}, {13, 15, 0, -6},
    {16, 18, 1, -6}, {19, 21, 2, -6}, {22, 24, 3, -6}, {25, 27, 4, -6},  {28, 200, 5, -6},
};
constexpr MissileBand kNarrowHook[] = {
    {0, 3, -6, 0},  {4, 6, -6, -3},  {7, 9, -6, -6},   {10, 12, -3, -6}, {13, 15, 0, -6},
    {16, 18, 1, -6}, {19, 21, 2, -6}, {22, 250, 3, -6},
};
// clang-format on

struct MissileLane {
  std::span<const MissileBand> bands;
  int xSign;
};
constexpr MissileLane kMissileLanes[] = {
    {kWideHook, 1}, {kWideHook, -1}, {kNarrowHook, 1}, {kNarrowHook, -1}};

// Missile phase grows 20 a second.
constexpr float kMissilePhaseRate = 20;

constexpr int kBombBorder = -80;

}  // namespace

void MovePlayerShot(const ShotPoolMotion& pool, int index) {
  PlayerShot& s = pool.records[index];
  const ShotLaneStep& step = pool.lanes[index / kShotLaneSize];
  s.y += step.ySign * s.dy;
  s.x += step.xSign * s.dx;
  if (s.y < kTopExit || (pool.retiresBelowField && s.y > ScreenHeight)) ParkSpent(s);
}

PixelStep MissileStep(int index, float phase) {
  const MissileLane& lane = kMissileLanes[index / kMissileLaneSize];
  for (const MissileBand& b : lane.bands) {
    if (phase >= b.from && phase <= b.to) return {lane.xSign * b.x, b.y};
  }
  return {0, 0};
}

void MoveMissile(int index) {
  CurlShot& m = Missiles[index];
  m.phase = m.phase + kMissilePhaseRate * FrameSeconds;
  const PixelStep step = MissileStep(index, m.phase);
  m.x += step.x;
  m.y += step.y;
  if (m.y < kTopExit) {
    m.active = 0;
    m.x = kSpentShotPark;
    m.y = kSpentShotPark;
    m.phase = 0;
  }
}

void MoveBomb(int index) {
  BombShot& b = BombShots[index];
  const float speed = static_cast<float>(b.speed);
  b.y += static_cast<int>(SinF(b.angle) * speed);
  b.x += static_cast<int>(CosF(b.angle) * speed);
  if (b.x < kBombBorder || b.x > ScreenWidth || b.y > ScreenHeight || b.y < kBombBorder) {
    b.active = 0;
    b.x = kShotParkX;
    b.y = kShotParkY;
  }
}
