#include "game/popcorn_enemies.h"

#include "game/game_state.h"
#include "platform/crt_random.h"

PopcornEnemy PopcornEnemies[kPopcornSlots];

void ParkPopcornEnemies() {
  for (PopcornEnemy& e : PopcornEnemies) {
    e.explodeLoops = 0;
    e.explodeFrame = 0;
    e.flameFrame = 0;
    e.timer = 0.0f;
    e.variant = Rand() % 4;
    e.x = kParkedX;
    e.y = kParkedY;
    e.vx = 0.0f;
    e.vy = 0.0f;
    e.guard = 0;
    e.active = 0;
    e.exploding = 0;
  }
}

void SpawnEnemy(int slot, int /*width*/, int height) {
  PopcornEnemy& e = PopcornEnemies[slot];
  if (e.active != 0) return;
  // The draws come in this order: x, variant, fall speed, sideways speed.
  e.x = static_cast<float>(Rand() % 290 + FieldLeft);
  e.y = static_cast<float>(-height);
  e.variant = Rand() % 4;
  e.vy = static_cast<float>(Rand() % 70 + 70);
  e.vx = static_cast<float>(Rand() % 20 + 20);
  e.active = 1;
  e.exploding = 0;
  e.explodeFrame = 0;
  e.flameFrame = 0;
  e.timer = 0.0f;
  e.angle = 0.0f;
  // A slot that left the field while exploding is idle before its explosion has ended; the
  // new enemy must not inherit that explosion's guard, or it could never be hit again.
  // (The loop count is left as it stands: such an enemy's next explosion is one loop short.)
  e.guard = 0;
}
