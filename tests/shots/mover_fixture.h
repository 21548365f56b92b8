#pragma once
// A clean shot field for the mover suites: the reference 360 x 600 screen, every stage pool
// parked, the ship alive and well away from every shot unless a test places it, an exact
// frame time and the random generator as the program starts it. Suites whose records have
// another layout launch them with their own helper.
#include <gtest/gtest.h>

#include <span>

#include "game/game_state.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "platform/platform_state.h"
#include "shots/pool_routines.h"
#include "shots/pools.h"

// One shot put at the ship's corner plus (dx, dy), and whether the ship's box takes it.
struct HitCase {
  const char* name;
  PoolId pool;
  float dx, dy;  // the shot's corner minus the ship's
  bool hits;
};

// The heading straight down the field.
inline constexpr float kDown = static_cast<float>(kPiD / 2);

class MoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScreenWidth = 360;
    ScreenHeight = 600;
    FrameSeconds = 1.0f / 16;
    ClearShots = 0;
    ParkEnemyShotPools();
    PlayerAlive = 1;
    PlayerX = 1000;
    PlayerY = 1000;
    // The random state the program starts with, whatever earlier tests drew.
    SeedRand(1);
  }
  void TearDown() override {
    ScreenWidth = 360;
    ScreenHeight = 600;
    ClearShots = 0;
  }
  // Runs a pool's mover `calls` times, as that many frames would.
  static void Move(PoolId pool, int calls = 1) {
    for (int i = 0; i < calls; ++i) MoveShotPool(pool);
  }
  // Runs each case: the case's pool emptied, a live ship at (shipX, shipY), one shot put at
  // (x, y) by `place(case, x, y)`, one call of the pool's mover; then whether the ship was hit,
  // and `after(case)` for the family's own checks on the shot.
  template <class Place, class After>
  static void ExpectHits(std::span<const HitCase> cases, float shipX, float shipY, Place place,
                         After after) {
    PlayerX = shipX;
    PlayerY = shipY;
    for (const HitCase& c : cases) {
      SCOPED_TRACE(c.name);
      ParkPool(c.pool);
      PlayerAlive = 1;
      place(c, shipX + c.dx, shipY + c.dy);
      MoveShotPool(c.pool);
      EXPECT_EQ(PlayerAlive, c.hits ? 0 : 1);
      after(c);
    }
  }
  template <class Place>
  static void ExpectHits(std::span<const HitCase> cases, float shipX, float shipY, Place place) {
    ExpectHits(cases, shipX, shipY, place, [](const HitCase&) {});
  }
  // Puts a lane record (the fan, pair, drop, diagonal and burst pools) in flight at (x, y).
  static LaneShot& Arm(PoolId pool, int index, float x, float y) {
    LaneShot& r = PoolRecords<LaneShot>(pool)[index];
    r.x = x;
    r.y = y;
    r.active = 1;
    return r;
  }
  // Puts a line record (the aimed-line and shared pools) in flight at (x, y), heading `angle`
  // at `speed`, before any swerve.
  static void Launch(LineShot& r, float x, float y, float angle, float speed) {
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.speed = speed;
    r.swerve = 0;
    r.active = 1;
  }
};
