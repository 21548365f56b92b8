// The three resets: where they park every record of the game's own pools, what each of them
// keeps, and the random sequence they restart.
#include "game/game_state.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/beam_anchors.h"
#include "game/coins.h"
#include "game/player_weapons.h"
#include "game/popcorn_enemies.h"
#include "game/power_item.h"
#include "game/sparks.h"
#include "game/stage_pickups.h"
#include "platform/crt_random.h"
#include "support/frame_stepper.h"

namespace {

using zvtest::GameProgram;

const float kParkedAngle = static_cast<float>(-3.14159265358979323846 / 60);

// Puts something other than the idle state into every record the resets handle, so a record
// the reset forgets shows up.
void Dirty() {
  for (PlayerShot* pool : {MainShots, WideShots})
    for (int i = 0; i < 78; ++i) pool[i] = {7, 8, 1, 2, 1};
  for (PlayerShot& s : FanShots) s = {7, 8, 1, 2, 1};
  for (CurlShot& m : Missiles) m = {7, 8, 0, 20, 3.5f, 1};
  for (BombShot& b : BombShots) b = {7, 8, -30, 1, 1.0f, {1, 1, 1, 1, 1, 1, 1, 1}};
  MainShotBeat = WideShotBeat = FanShotBeat = MissileBeat = BombBeat = 9;
  MainShotFlash = WideShotFlash = FanShotFlash = 1;
  for (PopcornEnemy& e : PopcornEnemies) {
    e = {};
    e.explodeLoops = e.explodeFrame = e.flameFrame = 1;
    e.variant = 99;
    e.x = e.y = e.vx = e.vy = e.timer = 5;
    e.angle = 1.25f;
    e.radialSpeed = 170;
    e.guard = e.active = e.exploding = 1;
  }
  for (Coin* pool : {Coins + 0, Stage1Pickups + 0, Stage2Pickups + 0, Stage3Pickups + 0}) {
    const int n = pool == Coins ? kCoinCount : kStagePickupCount;
    for (int i = 0; i < n; ++i) {
      pool[i] = {};
      pool[i].x = pool[i].y = pool[i].vy = 5;
      pool[i].guard = pool[i].active = pool[i].collected = 1;
      pool[i].burstLoops = pool[i].burstFrame = 1;
    }
  }
  PowerItem = {5, 5, 0, 150, 3, 1, 1};
  for (auto* a : {&Stage1SparksC, &Stage2SparksC, &Stage3SparksC})
    for (auto& row : *a)
      for (Spark& s : row) s = {5, 5, 1};
  for (auto* a : {&Stage1SparksA, &Stage1SparksB, &Stage2SparksA, &Stage2SparksB, &Stage3SparksA,
                  &Stage3SparksB})
    for (auto& row : *a)
      for (Spark& s : row) s = {5, 5, 1};
  for (BeamAnchor& a : BeamAnchors) a = {5, 5, 1, {0, 0}};
  BeamCounter = 40;

  StageClock = 900;
  StageFrameCount = 77;
  PlayerVX = PlayerVY = 160;
  PlayerAlive = 0;
  PlayerRespawning = 1;
  RespawnCounter = 100;
  FlameFrame = 2;
  Paused = ContinuePrompt = CountdownMode = InputLock = ClearShots = 1;
  CountdownSeconds = 3;
  DebrisAnchor = {1, 1};
  Score = 123456;
  HiScore = 654321;
  LifeCounter = 40;
  PlayerX = 33;
  PlayerY = 300;
  Level = 1;
  PowerUp = PowerLevel = 1;
  AutoFire = 1;
}

TEST(Resets, RunResetParksEveryPlayerSideRecordWhereTheDrawersExpectIt) {
  GameProgram program;
  Dirty();
  ResetRunState();

  for (const PlayerShot* pool : {MainShots + 0, WideShots + 0}) {
    for (int i = 0; i < 78; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(pool[i].x, -500);
      EXPECT_EQ(pool[i].y, 500);
      EXPECT_EQ(pool[i].active, 0);
    }
  }
  for (const PlayerShot& s : FanShots) EXPECT_TRUE(s.x == -500 && s.y == 500 && s.active == 0);
  for (const CurlShot& m : Missiles)
    EXPECT_TRUE(m.x == -500 && m.y == 500 && m.phase == 0.0f && m.active == 0);
  for (const BombShot& b : BombShots) {
    EXPECT_TRUE(b.x == -500 && b.y == 500 && b.speed == 0 && b.active == 0);
    EXPECT_EQ(b.angle, kParkedAngle);
    for (int w : b.spare) EXPECT_EQ(w, 0);
  }
  EXPECT_EQ(MainShotBeat + WideShotBeat + FanShotBeat + MissileBeat + BombBeat, 0);
  EXPECT_EQ(MainShotFlash + WideShotFlash + FanShotFlash, 0);

  for (const PopcornEnemy& e : PopcornEnemies) {
    EXPECT_EQ(e.x, -500.0f);
    EXPECT_EQ(e.y, 2550.0f);
    EXPECT_EQ(e.vx, 0.0f);
    EXPECT_EQ(e.vy, 0.0f);
    EXPECT_EQ(e.timer, 0.0f);
    EXPECT_EQ(e.explodeLoops + e.explodeFrame + e.flameFrame, 0);
    EXPECT_EQ(e.guard + e.active + e.exploding, 0);
    EXPECT_TRUE(e.variant >= 0 && e.variant <= 3) << e.variant;
    // The spawn sets these; the reset leaves them.
    EXPECT_EQ(e.angle, 1.25f);
    EXPECT_EQ(e.radialSpeed, 170.0f);
  }
  for (const Coin& c : Coins) {
    EXPECT_TRUE(c.x == -500.0f && c.y == 2550.0f && c.vy == 0.0f);
    EXPECT_EQ(c.guard + c.active + c.collected + c.burstLoops + c.burstFrame, 0);
  }
  // The stage pickups belong to the object-pool reset.
  EXPECT_EQ(Stage1Pickups[0].active, 1);

  EXPECT_TRUE(PowerItem.x == -500.0f && PowerItem.y == 2550.0f && PowerItem.speed == 0.0f);
  EXPECT_EQ(PowerItem.active + PowerItem.taken, 0);
  EXPECT_EQ(PowerItem.spawnCount, 3);  // only a new game clears it
  EXPECT_EQ(PowerUp, 1);               // the power-up survives a stage change

  // Every spark of all nine arrays, including the 27 unused ones of each C row.
  for (auto* a : {&Stage1SparksC, &Stage2SparksC, &Stage3SparksC})
    for (auto& row : *a)
      for (const Spark& s : row) EXPECT_TRUE(s.X == 1000.0f && s.Y == 5000.0f && s.Active == 0);
  for (auto* a : {&Stage1SparksA, &Stage1SparksB, &Stage2SparksA, &Stage2SparksB, &Stage3SparksA,
                  &Stage3SparksB})
    for (auto& row : *a)
      for (const Spark& s : row) EXPECT_TRUE(s.X == 1000.0f && s.Y == 5000.0f && s.Active == 0);

  for (const BeamAnchor& a : BeamAnchors) EXPECT_TRUE(a.x == -500 && a.y == 500 && a.follow == 0);
  EXPECT_EQ(BeamCounter, 0);

  EXPECT_EQ(StageClock, 0.0f);
  EXPECT_EQ(StageFrameCount, 0);
  EXPECT_EQ(PlayerVX, 0.0f);
  EXPECT_EQ(PlayerVY, 0.0f);
  EXPECT_EQ(PlayerAlive, 1);
  EXPECT_EQ(PlayerRespawning + RespawnCounter + FlameFrame, 0);
  EXPECT_EQ(Paused + ContinuePrompt + CountdownMode + InputLock + ClearShots, 0);
  EXPECT_EQ(CountdownSeconds, 800);
  EXPECT_EQ(DebrisAnchor.x, -500);
  EXPECT_EQ(DebrisAnchor.y, 2550);
}

TEST(Resets, ObjectPoolResetParksTheStagePickups) {
  GameProgram program;
  Dirty();
  ResetObjectPools();
  for (const Coin* pool : {Stage1Pickups + 0, Stage2Pickups + 0, Stage3Pickups + 0}) {
    for (int i = 0; i < kStagePickupCount; ++i) {
      EXPECT_TRUE(pool[i].x == -500.0f && pool[i].y == 2550.0f && pool[i].vy == 0.0f);
      EXPECT_EQ(pool[i].guard + pool[i].active + pool[i].collected, 0);
      EXPECT_EQ(pool[i].burstLoops + pool[i].burstFrame, 0);
    }
  }
  // A stage change keeps the run's own records to the run reset.
  EXPECT_EQ(Coins[0].active, 1);
}

// What each event keeps: the high score always; score, lives, ship and level across a stage
// change; everything but the high score at a new game.
TEST(Resets, EachEventKeepsWhatItShould) {
  struct Case {
    const char* event;
    void (*run)();
    int score, lives;
    float x, y;
    int level, powerUp, autoFire;
  };
  const Case cases[] = {
      {"new game or T",
       [] {
         ResetGameState();
         ResetRunState();
         ResetObjectPools();
       },
       0, 999, 150, 520, 0, 0, 0},
      {"stage change",
       [] {
         ResetRunState();
         ResetObjectPools();
       },
       123456, 40, 33, 300, 1, 1, 1},
      {"end of the ending",
       [] {
         ResetRunState();
         ResetObjectPools();
         ResetGameState();
       },
       0, 999, 150, 520, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    GameProgram program;
    Dirty();
    c.run();
    EXPECT_EQ(HiScore, 654321);
    EXPECT_EQ(Score, c.score);
    EXPECT_EQ(LifeCounter, c.lives);
    EXPECT_EQ(PlayerX, c.x + FieldLeft);
    EXPECT_EQ(PlayerY, c.y);
    EXPECT_EQ(Level, c.level);
    EXPECT_EQ(PowerUp, c.powerUp);
    EXPECT_EQ(PowerLevel, c.powerUp);
    EXPECT_EQ(AutoFire, c.autoFire);
  }
}

TEST(Resets, NewGameClearsThePowerItemsSpawnCount) {
  GameProgram program;
  Dirty();
  ResetGameState();
  EXPECT_EQ(PowerItem.spawnCount, 0);
  EXPECT_EQ(PowerItem.active, 0);
  EXPECT_EQ(PowerItem.x, -500.0f);
  EXPECT_EQ(PowerItem.y, 2550.0f);
}

// The run reset reseeds from the clock and then draws the enemies' explosion variants first,
// one per slot in slot order: the same clock gives the same variants, another clock others.
TEST(Resets, RunResetRestartsTheRandomSequenceFromTheClock) {
  GameProgram program;
  auto variantsAfterReset = [&](std::uint32_t seconds) {
    program.host().SetWallClockSeconds(seconds);
    Rand();  // whatever was drawn before must not matter
    ResetRunState();
    std::vector<int> v;
    for (const PopcornEnemy& e : PopcornEnemies) v.push_back(e.variant);
    return v;
  };
  auto expected = [](std::uint32_t seed) {
    SeedRand(seed);
    std::vector<int> v;
    for (int i = 0; i < kPopcornSlots; ++i) v.push_back(Rand() % 4);
    return v;
  };
  EXPECT_EQ(variantsAfterReset(1000), expected(1000));
  EXPECT_EQ(variantsAfterReset(1000), expected(1000));
  EXPECT_EQ(variantsAfterReset(86400 * 365), expected(86400 * 365));
  EXPECT_NE(variantsAfterReset(1000), variantsAfterReset(1001));
}

}  // namespace
