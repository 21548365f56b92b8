#pragma once
// A clean shot field for the mover suites: the reference 360 x 600 screen, every stage pool
// parked, the ship alive and well away from every shot unless a test places it, and an exact
// frame time.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "platform/platform_state.h"
#include "shots/pool_routines.h"
#include "shots/pools.h"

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
};
