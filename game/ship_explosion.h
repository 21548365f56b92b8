#pragma once
// The ship's death explosion: 80 fragments thrown out in five rings of 16.
#include <cstdint>

struct ExplosionFragment {
  float x, y;   // top-left corner of the 60 x 60 sprite
  float angle;  // heading in radians, pi/2 = down the screen
  float speed;  // pixels per second
  std::int32_t active;
  std::int32_t column, row;  // sheet cell drawn next
  std::int32_t tick;         // position in the 15-step sheet cycle
  std::int32_t age;          // explosion calls since the fragments were last parked
};

inline constexpr int kPlayerFragmentCount = 80;
inline constexpr int kFragmentsPerWave = 16;
extern ExplosionFragment PlayerFragments[kPlayerFragmentCount];

// Puts every fragment back to its idle state off the field; run by every run reset and at
// the end of the respawn guard.
void ParkPlayerFragments();

// One dead frame: ages the fragments, arms the wave due now and, on the 50th frame, starts
// the respawn guard. The argument is ignored.
void UpdatePlayerExplosion(int);
// Draws all 80 fragments (idle ones lie off the field) and steps their sheet animation.
void DrawPlayerExplosion(int);
// Flies the active fragments and parks those that leave the screen.
void MovePlayerFragments(int);
