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
