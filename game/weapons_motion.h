#pragma once
// How the player's shots, missiles and bombs move: whole pixels per frame (not per second), so
// a shot's speed follows the frame rate. Each routine moves one record and parks it when it
// leaves the field; the per-frame passes that also test what the shots hit are in hits.h.
#include <array>

#include "game/player_weapons.h"

// A lane's step: x moves by xSign x dx, y by ySign x dy.
struct ShotLaneStep {
  int xSign, ySign;
};

struct ShotPoolMotion {
  PlayerShot* records;
  int count;
  std::array<ShotLaneStep, 6> lanes;  // lane L holds records 26L to 26L + 25
  bool retiresBelowField;             // the fan's back lanes fly down and out at the bottom
};

extern const ShotPoolMotion kMainShotMotion;
extern const ShotPoolMotion kWideShotMotion;
extern const ShotPoolMotion kFanShotMotion;

// Where a shot or missile that left the field or hit a boss is parked.
constexpr int kSpentShotPark = 5000;

void MovePlayerShot(const ShotPoolMotion& pool, int index);

// One band of a missile lane's hook: while the phase lies in [from, to] (both ends included)
// the missile steps by (x, y) pixels per frame; a phase between two bands gives no step.
struct MissileBand {
  float from, to;
  int x, y;
};

// The step of missile `index` at `phase`, or {0, 0} outside every band of its lane.
struct PixelStep {
  int x, y;
};
PixelStep MissileStep(int index, float phase);
void MoveMissile(int index);

// Moves bomb `index` 30 pixels along its line (each axis truncated) and parks it at the
// start-of-run place once it leaves the field.
void MoveBomb(int index);
