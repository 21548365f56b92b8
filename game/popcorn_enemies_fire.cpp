// The popcorn enemies' shots: every enemy owns one single aimed shot and one aimed line of five
// in the two shared pools, and fires each again only once it is idle. Both aim at the point
// (15, 15) inside the ship's box.
#include "game/game_state.h"
#include "game/popcorn_enemies.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "shots/pools.h"

namespace {

constexpr float kAimInset = 15.0f;

// The single shot leaves from low on the enemy's body, the line from its middle.
constexpr float kShotMuzzleX = 25.0f, kShotMuzzleY = 50.0f;
constexpr float kLineMuzzleX = 25.0f, kLineMuzzleY = 25.0f;

// The line's shots leave together along one heading and spread out by their speeds, the
// first the slowest.
constexpr float kLineFirstSpeed = 260.0f, kLineSpeedStep = 20.0f;

void Aim(LineShot& r, float x, float y) {
  r.x = x;
  r.y = y;
  r.originX = x;
  r.originY = y;
  const float aimX = PlayerX + kAimInset;
  const float aimY = PlayerY + kAimInset;
  r.aimX = aimX - x;
  r.aimY = aimY - y;
  r.angle = AimedHeading(x, y, aimX, aimY);
}

}  // namespace

void SpawnSharedAimedA(int slot) {
  LineShot& r = SharedAimedA[slot];
  if (r.active != 0) return;
  const PopcornEnemy& e = PopcornEnemies[slot];
  r.active = 1;
  Aim(r, e.x + kShotMuzzleX, e.y + kShotMuzzleY);
  r.speed = static_cast<float>(Rand() % 50 + 130);
}

void SpawnSharedAimedLineA(int slot) {
  const PopcornEnemy& e = PopcornEnemies[slot];
  for (int k = 0; k < kAimedGroupSize; ++k) {
    LineShot& r = SharedAimedLineA[slot * kAimedGroupSize + k];
    // A shot still in flight keeps its course; its speed is written again, unchanged.
    r.speed = kLineFirstSpeed + kLineSpeedStep * static_cast<float>(k);
    if (r.active != 0) continue;
    r.active = 1;
    Aim(r, e.x + kLineMuzzleX, e.y + kLineMuzzleY);
  }
}
