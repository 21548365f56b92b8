#pragma once
// The ending scene: a short free flight over a starfield, the ranking board, the credits and
// two closing pictures on the ending's own clock, then back to the title (Space skips).
#include <cstdint>

// Debris of the flight demo. The demo moves these pools, but nothing in the game launches
// or draws a record, so they stay idle.
struct EndingDebris {
  float x, y;
  float angle;  // radians
  float speed;  // pixels per second
  std::int32_t active;
};
inline constexpr int kEndingDebrisCount = 30;
extern EndingDebris EndingDebrisLeft[kEndingDebrisCount];
extern EndingDebris EndingDebrisRight[kEndingDebrisCount];

// Run-reset state of the debris: the first 20 records of each pool idle off the field.
void ResetEndingDebris();

void EndingFrame();
void MoveEndingDebrisLeft();
void MoveEndingDebrisRight();

// The seven credits lines shown by the ending, top to bottom.
inline constexpr int kCreditLineCount = 7;
extern const char* const kCreditLines[kCreditLineCount];
