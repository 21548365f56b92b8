#pragma once
// The coins that exploding popcorn enemies drop (coin i belongs to enemy slot i). The stage
// pickups use the same record and the same rules with their own picture.
#include <cstdint>

struct Coin {
  float x, y;
  std::int32_t spare0;
  float vy;  // fall speed, pixels per second
  // Raised by a pick-up so that a coin scores once; lowered by the end of the burst, a fresh
  // drop and the resets.
  std::int32_t guard;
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

// Drops coin i at enemy i's position with a random fall speed, unless coin i is in play.
void SpawnCoin(int i);
// Lets coin i fall; a coin past the bottom of the screen is parked (a running burst goes on).
void MoveCoin(int i);
// Draws coin i, or its collect burst, which retires the coin after 20 frames.
void DrawCoin(int i);

// The same three rules for any coin record, drawn with `picture` when not bursting.
void MoveCoinRecord(Coin& coin);
void DrawCoinRecord(Coin& coin, int picture);
