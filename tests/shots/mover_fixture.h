#pragma once
// A clean shot field for the mover suites: the reference 360 x 600 screen, every stage pool
// parked, the ship alive and well away from every shot unless a test places it, and an exact
// frame time. Suites whose records have another layout launch them with their own helper.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "platform/crt_math.h"
#include "platform/platform_state.h"
#include "shots/pool_routines.h"
#include "shots/pools.h"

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
