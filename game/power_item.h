#pragma once
// The power item that falls from the top in the stages' power windows and powers the ship up.
#include <cstdint>

struct PowerItemRecord {
  float x, y;
  std::int32_t spare0;
  float speed;              // pixels per second
  std::int32_t spawnCount;  // cleared by a new game; nothing else uses it
  std::int32_t active;
  std::int32_t taken;  // set when the ship touches the item; applied in the next frame
};
static_assert(sizeof(PowerItemRecord) == 7 * 4);

extern PowerItemRecord PowerItem;

// Idle and parked; the spawn count and the power-up stay (start of every run).
void ParkPowerItem();

// Drops the item from just above the field at a random x and speed, unless it is in play.
void SpawnPowerItem();
// Lets the item fall; past the bottom of the screen it is parked.
void MovePowerItem();
// Applies a pick-up of the previous frame (powers the ship up and retires the item), or else
// draws the item.
void UpdatePowerItem();
