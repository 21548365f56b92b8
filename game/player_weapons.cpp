/*
 * Defines the ship's weapon pools, beat counters and flash flags. ParkPlayerWeapons zeroes the
 * counters and flags, then moves every bomb, shot and missile to the park point and marks it idle.
 */
#include "game/player_weapons.h"

PlayerShot MainShots[78];
PlayerShot WideShots[78];
PlayerShot FanShots[156];
CurlShot Missiles[200];
BombShot BombShots[80];
int MainShotBeat, WideShotBeat, FanShotBeat, MissileBeat, BombBeat;
int MainShotFlash, WideShotFlash, FanShotFlash;

namespace {

template <int N>
void ParkShots(PlayerShot (&pool)[N]) {
  for (PlayerShot& s : pool) {
    s.x = kShotParkX;
    s.y = kShotParkY;
    s.active = 0;
  }
}

}  // namespace

void ParkPlayerWeapons() {
  MainShotBeat = WideShotBeat = FanShotBeat = MissileBeat = BombBeat = 0;
  MainShotFlash = WideShotFlash = FanShotFlash = 0;

  for (BombShot& b : BombShots) {
    // Assigning a value-initialized record first also zeroes speed, active and the spare words.
    b = BombShot{};
    b.x = kShotParkX;
    b.y = kShotParkY;
    b.angle = static_cast<float>(-3.14159265358979323846 / 60);
  }
  ParkShots(FanShots);
  ParkShots(WideShots);
  ParkShots(MainShots);
  for (CurlShot& m : Missiles) {
    m.x = kShotParkX;
    m.y = kShotParkY;
    m.phase = 0.0f;
    m.active = 0;
  }
}
