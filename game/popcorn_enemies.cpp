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
