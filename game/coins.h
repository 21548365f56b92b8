#pragma once
// The coins that exploding popcorn enemies drop (coin i belongs to enemy slot i). The stage
// pickups use the same record.
#include <cstdint>

struct Coin {
  float x, y;
  std::int32_t spare0;
  float vy;            // fall speed, pixels per second
  std::int32_t guard;  // the pick-up test needs it 0; nothing sets it to anything else
  std::int32_t active;
  std::int32_t collected;  // 1 from the pick-up to the end of the burst
  std::int32_t spare1[2];
  std::int32_t burstLoops;  // burst loops completed, 0 to 2
  std::int32_t spare2;
  std::int32_t burstFrame;  // 0 to 9
  std::int32_t spare3;
};
static_assert(sizeof(Coin) == 13 * 4);

constexpr int kCoinCount = 21;
extern Coin Coins[kCoinCount];

// Puts one coin in its idle state: inactive, not collected, parked outside the field.
void ParkCoin(Coin& coin);
// Parks all coins (start of every run).
void ParkCoins();
