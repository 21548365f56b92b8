#pragma once
// The small enemies that cross the field. Each lives in a fixed slot of PopcornEnemies; slot i
// owns coin i, record i of SharedAimedA and group i of SharedAimedLineA.
#include <cstdint>

struct PopcornEnemy {
  std::int32_t explodeLoops;  // explosion loops completed, 0 to 2
  std::int32_t explodeFrame;  // 0 to 9
  std::int32_t flameFrame;    // 0 to 19
  std::int32_t variant;       // 0 to 3, drawn at spawn; picks the explosion picture
  float x, y;                 // top-left corner of the enemy's box
  float vx, vy;               // pixels per second
  float timer;                // pattern clock
  std::int32_t spare0[3];
  float angle;        // circle angle of the circling patterns
  float radialSpeed;  // circle speed of the circling patterns
  std::int32_t spare1;
  std::int32_t guard;  // the hit tests need it 0; nothing sets it to anything else
  std::int32_t active;
  std::int32_t exploding;
  std::int32_t spare2;  // the record is 19 words; the listed fields fill 18
};
static_assert(sizeof(PopcornEnemy) == 19 * 4);

constexpr int kPopcornSlots = 21;
extern PopcornEnemy PopcornEnemies[kPopcornSlots];

// Makes every slot idle and parked, drawing a new explosion variant for each slot in slot
// order (one random draw per slot). Angle and circle speed keep their values: the spawn sets
// them.
void ParkPopcornEnemies();
