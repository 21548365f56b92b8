#pragma once
// A boss's attack timeline run on the headless screen: every boss record and stage pool parked,
// the normal level and difficulty at normal speed, and an exact 1/16 s frame, so the attack
// counter's windows land on whole frames.
#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "shots/draw_probe.h"
#include "shots/pools.h"

class BossTimelineTest : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    ParkBossRecords();
    ParkEnemyShotPools();
    Level = 1;
    DifficultyMode = 1;
    DoubleSpeedMode = 0;
    FrameSeconds = 1.0f / 16;
  }
};
