#pragma once
// The small enemies that cross the field. Each lives in a fixed slot of PopcornEnemies; slot i
// owns coin i, record i of SharedAimedA and group i of SharedAimedLineA.
//
// Every frame the stage frame moves and draws each slot it uses; while the stage clock lies in
// a slot's spawn window it also spawns the slot and fires its shots, and each of those does
// something only when its record is idle, so a window keeps its slot busy.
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
  // Raised by a hit so that an enemy scores once per explosion; lowered by the end of the
  // explosion, a fresh spawn and the run reset.
  std::int32_t guard;
  std::int32_t active;
  std::int32_t exploding;  // 1 from the hit to the end of the explosion
  std::int32_t spare2;     // the record is 19 words; the listed fields fill 18
};
static_assert(sizeof(PopcornEnemy) == 19 * 4);

constexpr int kPopcornSlots = 21;
extern PopcornEnemy PopcornEnemies[kPopcornSlots];

// Makes every slot idle and parked, drawing a new explosion variant for each slot in slot
// order (one random draw per slot). Angle and circle speed keep their values: the spawn sets
// the angle, and the circling patterns the speed.
void ParkPopcornEnemies();

// Places an idle slot at a random x just above the field (y = -height) with a random speed
// and explosion variant. Does nothing while the slot is active. The width is not used.
void SpawnEnemy(int slot, int width, int height);

// Moves an active slot by its movement pattern (0 to 10; any other pattern stands still),
// then retires the slot, active or not, once its width x height box has left the screen.
void MoveEnemy(int slot, int pattern, int width, int height);

// Draws the slot in look `kind` (0 to 10; any other draws nothing) or, while it explodes, the
// explosion frame; an explosion drops the slot's coin and ends after 20 frames.
void DrawEnemy(int slot, int kind);

// The slot's aimed shot (record `slot` of SharedAimedA), launched when that record is idle.
void SpawnSharedAimedA(int slot);
// The slot's aimed line (group `slot` of SharedAimedLineA): five shots at rising speeds.
void SpawnSharedAimedLineA(int slot);
