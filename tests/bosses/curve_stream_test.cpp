// The curving-stream emitters: a whole stream of seven leaves one muzzle on its boss with
// rising speeds; a stream in flight is never rearmed; in the attack windows a new stream
// follows in the frame after the last one ended, from where the boss then is, and none
// starts once the window has closed.
#include <gtest/gtest.h>

#include <cstring>

#include "bosses/boss_phases.h"
#include "bosses/boss_records.h"
#include "bosses/curve_streams.h"
#include "game/game_state.h"
#include "platform/crt_math.h"
#include "platform/platform_state.h"
#include "shots/pool_routines.h"
#include "shots/pools.h"

namespace {

const float kSpeeds[] = {163, 171, 178, 184, 188, 191, 193};

class CurveStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParkBossRecords();
    ParkEnemyShotPools();
    FrameSeconds = 1.0f / 16;
    StageClock = 1000;
    Level = 1;
    DifficultyMode = 1;
    DoubleSpeedMode = 0;
    ScreenWidth = 360;
    ScreenHeight = 600;
    PlayerAlive = 1;
    PlayerX = 1000;  // out of every stream's way
    PlayerY = 1000;
  }
};

struct StreamCase {
  const char* name;
  void (*emit)();
  CurveShot* pool;
  Boss* boss;
  float x, y;  // the muzzle with the boss at (-70, 8.5)
  float heading;
};

TEST_F(CurveStreamTest, WholeStreamLeavesTheMuzzle) {
  const float left = static_cast<float>(-kPiD / 5);
  const float right = static_cast<float>(kPiD / 5);
  const StreamCase cases[] = {
      {"Stage2CurveA", SpawnStage2CurveA, Stage2CurveA, &Stage2Boss, 115, 38.5f, left},
      {"Stage2CurveB", SpawnStage2CurveB, Stage2CurveB, &Stage2Boss, 215, 38.5f, right},
      {"Stage3CurveA", SpawnStage3CurveA, Stage3CurveA, &Stage3Boss, 135, 38.5f, left},
      {"Stage3CurveB", SpawnStage3CurveB, Stage3CurveB, &Stage3Boss, 135, 38.5f, right},
      {"Stage3CurveC", SpawnStage3CurveC, Stage3CurveC, &Stage3Boss, 95, 28.5f, left},
      {"Stage3CurveD", SpawnStage3CurveD, Stage3CurveD, &Stage3Boss, 175, 28.5f, right},
  };
  for (const StreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.boss->X = -70;
    c.boss->Y = 8.5f;
    // What a retired stream may still hold from its last flight.
    for (int i = 0; i < 7; ++i) {
      c.pool[i].turnTimer = 18;
      c.pool[i].driftX = c.pool[i].driftY = -5;
      c.pool[i].anim = 4;
    }
    c.emit();
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(i);
      const CurveShot& r = c.pool[i];
      EXPECT_EQ(r.active, 1);
      EXPECT_EQ(r.x, c.x);
      EXPECT_EQ(r.y, c.y);
      EXPECT_EQ(r.angle, c.heading);
      EXPECT_EQ(r.speed, kSpeeds[i]);
      EXPECT_EQ(r.turnTimer, 0);
      EXPECT_EQ(r.driftX, 0);
      EXPECT_EQ(r.driftY, 0);
      EXPECT_EQ(r.anim, 4);
    }
  }
}

TEST_F(CurveStreamTest, StreamInFlightIsLeftAlone) {
  SpawnStage3CurveC();
  for (CurveShot& r : Stage3CurveC) {
    r.y += 100;
    r.angle -= 0.25f;
    r.turnTimer = 3;
    r.driftX = r.driftY = 9;
  }
  CurveShot before[7];
  std::memcpy(before, Stage3CurveC, sizeof before);
  Stage3Boss.X = 77;
  SpawnStage3CurveC();
  EXPECT_EQ(std::memcmp(before, Stage3CurveC, sizeof before), 0);
}

// Only idle records are armed; the speed words are written again all the same.
TEST_F(CurveStreamTest, OnlyIdleRecordsAreArmed) {
  SpawnStage2CurveB();
  Stage2CurveB[2].x = 300;
  Stage2CurveB[5].active = 0;
  Stage2CurveB[5].x = 301;
  Stage2CurveB[6].speed = 1;
  Stage2Boss.X = 10;
  SpawnStage2CurveB();
  EXPECT_EQ(Stage2CurveB[2].x, 300);
  EXPECT_EQ(Stage2CurveB[5].x, 295);
  EXPECT_EQ(Stage2CurveB[5].active, 1);
  EXPECT_EQ(Stage2CurveB[6].speed, 193);
}

// Stage 2's first stream window runs from attack count 300 to 500. The pool's mover retires
// the whole stream at once; here the test retires it by hand, as the mover would.
TEST_F(CurveStreamTest, StreamsFollowEachOtherInsideTheWindowOnly) {
  Stage2Boss.ScriptTime = 140;  // arrived
  Stage2Boss.Hp = 900;
  Stage2Boss.AttackCounter = 298;
  auto retire = [] {
    for (CurveShot& r : Stage2CurveA) r.active = 0;
    for (CurveShot& r : Stage2CurveB) r.active = 0;
  };

  Stage2BossPhase();  // h = 299
  EXPECT_EQ(Stage2CurveA[0].active, 0);
  Stage2BossPhase();  // h = 300: the window opens
  EXPECT_EQ(Stage2CurveA[6].active, 1);
  EXPECT_EQ(Stage2CurveB[6].active, 1);
  EXPECT_EQ(Stage2CurveA[0].x, Stage2Boss.X + 185);
  EXPECT_EQ(Stage2CurveB[0].x, Stage2Boss.X + 285);

  const float firstX = Stage2CurveA[0].x;
  for (int h = 301; h < 400; ++h) Stage2BossPhase();
  EXPECT_EQ(Stage2CurveA[0].x, firstX);  // no rearming while in flight

  retire();
  Stage2BossPhase();  // h = 400: the next stream, from the boss's new place
  EXPECT_EQ(Stage2CurveA[0].active, 1);
  EXPECT_EQ(Stage2CurveA[0].x, Stage2Boss.X + 185);
  EXPECT_EQ(Stage2CurveA[0].y, Stage2Boss.Y + 30);

  for (int h = 401; h <= 500; ++h) Stage2BossPhase();
  retire();
  Stage2BossPhase();  // h = 501: closed
  EXPECT_EQ(Stage2CurveA[0].active, 0);
  EXPECT_EQ(Stage2CurveB[0].active, 0);
  EXPECT_EQ(Stage2Boss.AttackCounter, 501);
}

// With the pool's own mover: whenever a stream ends inside the window, the next one leaves in
// the following frame; the stream still flying when the window closes flies on, and no new
// one follows it.
TEST_F(CurveStreamTest, StreamsFollowEachOtherWithTheirMover) {
  Stage2Boss.ScriptTime = 140;
  Stage2Boss.Hp = 900;
  Stage2Boss.AttackCounter = 299;
  auto flying = [] { return Stage2CurveA[0].active != 0; };
  int streams = 0;
  bool wasFlying = false;
  bool endedInWindow = false;
  for (int frame = 0; frame < 400; ++frame) {
    Stage2BossPhase();
    const int h = Stage2Boss.AttackCounter;
    if (flying() && !wasFlying) {
      ++streams;
      EXPECT_GE(h, 300);
      EXPECT_LE(h, 500);
      EXPECT_EQ(Stage2CurveA[0].y, Stage2Boss.Y + 30);
      if (h > 300) {
        EXPECT_TRUE(endedInWindow) << h;  // no frame between two streams
      }
    }
    endedInWindow = false;
    MoveShotPool(PoolId::Stage2CurveA);
    MoveShotPool(PoolId::Stage2CurveB);
    wasFlying = flying();
    if (!wasFlying && h >= 300 && h < 500) endedInWindow = true;
  }
  EXPECT_GE(streams, 3);
  EXPECT_EQ(Stage2Boss.AttackCounter, 699);
  EXPECT_FALSE(flying());
}

// Stage 3 fires A and B from attack count 600, and all four streams from 1250.
TEST_F(CurveStreamTest, Stage3FiresTwoStreamsThenFour) {
  Stage3Boss.ScriptTime = 200;
  Stage3Boss.Hp = 700;  // inside its attack gate
  Stage3Boss.AttackCounter = 599;
  Stage3BossPhase();
  EXPECT_EQ(Stage3CurveA[0].active, 1);
  EXPECT_EQ(Stage3CurveB[0].active, 1);
  EXPECT_EQ(Stage3CurveC[0].active, 0);
  ParkEnemyShotPools();
  Stage3Boss.AttackCounter = 1249;
  Stage3BossPhase();
  for (CurveShot* pool : {Stage3CurveA, Stage3CurveB, Stage3CurveC, Stage3CurveD}) {
    EXPECT_EQ(pool[0].active, 1);
  }
}

}  // namespace
