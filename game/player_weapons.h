#pragma once
// The ship's shot pools: the main, wide and fan shots, the bombs of the bomb ring, and the beat
// counters and muzzle-flash flags of the weapons. Positions are whole pixels; a shot's position
// is the top-left corner of its sprite.
#include <cstdint>

#include "shots/shot_records.h"

struct PlayerShot {
  std::int32_t x, y;
  std::int32_t dx;  // sideways step per frame; the lane gives the sign
  std::int32_t dy;  // vertical step per frame; the lane gives the sign
  std::int32_t active;
};
static_assert(sizeof(PlayerShot) == 5 * 4);

// Each pool is made of lanes of 26 consecutive records.
constexpr int kShotLaneSize = 26;
extern PlayerShot MainShots[78];  // lanes: centre, left, right
extern PlayerShot WideShots[78];  // lanes: centre, left, right
extern PlayerShot FanShots[156];  // lanes: forward, back-left x2, back, back-right x2

// The curving missiles: four lanes of 50 records of the enemies' curl-shot kind.
constexpr int kMissileLaneSize = 50;
extern CurlShot Missiles[200];

struct BombShot {
  std::int32_t x, y;
  std::int32_t speed;  // pixels per frame, -30 at launch
  std::int32_t active;
  float angle;
  std::int32_t spare[8];  // cleared by the reset and at launch, read by nothing
};
static_assert(sizeof(BombShot) == 13 * 4);
extern BombShot BombShots[80];  // the ring uses records 0 to 39

// Beat counters: each cadence routine counts the frames its key is held.
extern int MainShotBeat, WideShotBeat, FanShotBeat, MissileBeat, BombBeat;
// Set by the spawners, drawn and cleared by the shot drawer.
extern int MainShotFlash, WideShotFlash, FanShotFlash;

// Where idle player shots and bombs wait at the start of a run.
constexpr std::int32_t kShotParkX = -500;
constexpr std::int32_t kShotParkY = 500;

// Parks every shot, missile and bomb and zeroes the beats and flash flags (start of every run).
void ParkPlayerWeapons();
