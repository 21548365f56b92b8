// The ship's death explosion. Over 50 dead frames five rings of 16 fragments burst from the
// ship, every ring turned so that its first fragment points at the field's top-left corner;
// the last ring takes the life.
#include "game/ship_explosion.h"

#include "game/game_state.h"
#include "game/load_assets.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"

ExplosionFragment PlayerFragments[kPlayerFragmentCount];

namespace {

// The dead frame (fragment age) on which each ring is thrown.
constexpr int kWaveAge[kPlayerFragmentCount / kFragmentsPerWave] = {1, 10, 20, 30, 40};
// The last ring takes one life unit per fragment.
constexpr int kLifeTakingWave = 4;
// After this many dead frames the ship comes back behind its respawn guard.
constexpr int kExplosionFrames = 50;

constexpr float kParkX = -500, kParkY = 2550;

void ArmFragment(int k, ExplosionFragment& f) {
  f.active = 1;
  f.x = PlayerX;
  f.y = PlayerY;
  f.speed = static_cast<float>(Rand() % 100 + 120);
  const float toCorner = AimedHeading(f.x, f.y, FieldLeft + 20.0f, 20.0f);
  f.angle = toCorner + static_cast<float>(k * kPiD / 8);
}

}  // namespace

void ParkPlayerFragments() {
  for (ExplosionFragment& f : PlayerFragments) {
    f = ExplosionFragment{};
    f.x = kParkX;
    f.y = kParkY;
    f.angle = static_cast<float>(-kPiD / 60);
  }
}

void UpdatePlayerExplosion(int) {
  for (ExplosionFragment& f : PlayerFragments) {
    f.age += 1;
    if (f.age == kExplosionFrames) {
      PlayerAlive = 1;
      PlayerRespawning = 1;
    }
  }
  for (int k = 0; k < kPlayerFragmentCount; ++k) {
    ExplosionFragment& f = PlayerFragments[k];
    const int wave = k / kFragmentsPerWave;
    if (f.age != kWaveAge[wave] || f.active != 0) continue;
    ArmFragment(k, f);
    if (wave == kLifeTakingWave) LifeCounter -= 1;
  }
}

void DrawPlayerExplosion(int) {
  for (ExplosionFragment& f : PlayerFragments) {
    zvDraw::DrawObject(Px(f.x), Px(f.y), ImgGFBAK1, 60 * f.column, 60 * f.row, 60 * f.column + 60,
                       60 * f.row + 60);
    // The sheet runs (0,0) .. (7,0), then (1,1) .. (7,1), and starts again: 15 steps.
    f.tick += 1;
    if (f.tick <= 7) {
      f.column += 1;
      f.row = 0;
    }
    if (f.tick == 8) f.column = 0;
    if (f.tick >= 8 && f.tick <= 14) {
      f.column += 1;
      f.row = 1;
    }
    if (f.tick >= 15) {
      f.column = 0;
      f.row = 0;
      f.tick = 0;
    }
  }
}

void MovePlayerFragments(int) {
  const float dt = FrameSeconds;
  for (ExplosionFragment& f : PlayerFragments) {
    if (f.active == 0) continue;
    f.y += SinF(f.angle) * f.speed * dt;
    f.x += CosF(f.angle) * f.speed * dt;
    if (f.x > ScreenWidth || f.x < -60 || f.y > ScreenHeight || f.y < -60) {
      f.active = 0;
      f.x = kParkX;
      f.y = kParkY;
    }
  }
}
