// Coins, the power item and the stage pickups: the drop from an exploding enemy, the fall and
// the bottom of the screen, the collect burst and its guard, the power item's spawn, fall,
// pick-up and power-up, and the three pickup pools.
#include "game/coins.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/hits.h"
#include "game/popcorn_enemies.h"
#include "game/power_item.h"
#include "game/stage_pickups.h"
#include "platform/crt_random.h"
#include "platform/platform_state.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

class CoinsAndItems : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.LoadStandInAssets();
    StartNewGameAt(3);
    FrameSeconds = kSixteenth;
    PlayerX = 150;
    PlayerY = 520;
    Score = 0;
    HiScore = 500;
  }
  // Enemy slot i at (x, y), hit: its next draw is the first explosion frame.
  static void HitEnemy(int i, float x, float y) {
    PopcornEnemy& e = PopcornEnemies[i];
    e.active = 1;
    e.x = x;
    e.y = y;
    MarkEnemyHit(i);
  }
  GameProgram program_;
};

TEST_F(CoinsAndItems, AnExplosionDropsNoCoinWhileTheSlotsLastCoinIsInPlay) {
  struct Case {
    const char* name;
    int active, collected;
    bool drops;
  };
  const Case cases[] = {
      {"idle", 0, 0, true},
      {"falling", 1, 0, false},
      {"bursting", 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParkCoins();
    Coin& coin = Coins[5];
    coin.active = c.active;
    coin.collected = c.collected;
    coin.x = 7;
    coin.y = 300;
    SeedRand(11);
    const float vy = static_cast<float>(Rand() % 160 + 110);
    SeedRand(11);
    HitEnemy(5, 100, 200);
    DrawEnemy(5, 0);
    EXPECT_EQ(coin.x, c.drops ? 120 : 7);
    EXPECT_EQ(coin.y, c.drops ? 220 : 300);
    if (c.drops) {
      EXPECT_EQ(coin.vy, vy);
      EXPECT_EQ(coin.active, 1);
      EXPECT_EQ(coin.collected, 0);
    }
  }
}

TEST_F(CoinsAndItems, ACoinFallsAndIsParkedOncePastTheBottom) {
  struct Case {
    float y;
    bool parked;
  };
  for (const Case& c : {Case{590, false}, Case{590.5f, true}}) {
    SCOPED_TRACE(c.y);
    ParkCoins();
    Coin& coin = Coins[3];
    coin.active = 1;
    coin.x = 100;
    coin.y = c.y;
    coin.vy = 160;  // 10 px a frame
    MoveCoin(3);
    EXPECT_EQ(coin.active, c.parked ? 0 : 1);
    EXPECT_EQ(coin.y, c.parked ? kParkedY : 600);
  }
  // An idle coin does not move.
  Coins[4].vy = 160;
  MoveCoin(4);
  EXPECT_EQ(Coins[4].y, kParkedY);
}

TEST_F(CoinsAndItems, ACoinIsCollectedOnceAndItsBurstPlaysOutPastTheBottom) {
  HitEnemy(1, 130, 480);
  DrawEnemy(1, 0);
  Coin& coin = Coins[1];
  ASSERT_EQ(coin.active, 1);
  coin.y = 590;  // 10 px above the bottom edge, over the ship
  coin.vy = 160;
  PlayerY = 540;
  UpdatePlayerWeapons();
  EXPECT_EQ(coin.collected, 1);
  EXPECT_EQ(Score, 558);
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    DrawCoin(1);
    MoveCoin(1);
    UpdatePlayerWeapons();
    EXPECT_EQ(Score, 558) << "a coin scores once, also while its burst plays";
    if (frame == 2) {
      // At 600 after one frame, past it after two: parked while the burst goes on.
      EXPECT_EQ(coin.active, 0);
      EXPECT_EQ(coin.collected, 1);
    }
  }
  EXPECT_EQ(coin.collected, 0);
  EXPECT_EQ(coin.guard, 0);
  EXPECT_EQ(coin.burstLoops, 0);
  EXPECT_EQ(coin.burstFrame, 0);
}

TEST_F(CoinsAndItems, ACoinDroppedDuringTheLastCoinsBurstCanStillBeCollected) {
  // The slot's coin was picked up right at the bottom and is parked but still bursting when
  // the slot's next enemy explodes: the new coin starts afresh, unguarded.
  Coin& coin = Coins[2];
  coin.active = 1;
  coin.x = 150;
  coin.y = 595;
  coin.vy = 160;
  PlayerY = 540;
  UpdatePlayerWeapons();
  ASSERT_EQ(coin.collected, 1);
  DrawCoin(2);
  MoveCoin(2);
  ASSERT_EQ(coin.active, 0);
  HitEnemy(2, 130, 480);
  DrawEnemy(2, 0);
  EXPECT_EQ(coin.active, 1);
  EXPECT_EQ(coin.collected, 0);
  EXPECT_EQ(coin.guard, 0);
  UpdatePlayerWeapons();
  EXPECT_EQ(coin.collected, 1);
  EXPECT_EQ(Score, 2 * 558);
}

TEST_F(CoinsAndItems, ThePowerItemDropsFromAboveTheFieldAtARandomPlaceAndSpeed) {
  for (unsigned seed : {1u, 2u, 3u, 99u}) {
    SCOPED_TRACE(seed);
    ParkPowerItem();
    SeedRand(seed);
    const int rx = Rand(), rs = Rand();
    SeedRand(seed);
    SpawnPowerItem();
    // From -10 to 309: it may stick out past the field's left edge.
    EXPECT_EQ(PowerItem.x, static_cast<float>(rx % 320 - 10 + FieldLeft));
    EXPECT_EQ(PowerItem.y, -60);
    EXPECT_EQ(PowerItem.speed, static_cast<float>(rs % 130 + 100));
    EXPECT_EQ(PowerItem.active, 1);
  }
  // While it falls it is not placed again, and no numbers are drawn.
  PowerItem.y = 100;
  SeedRand(8);
  const int next = Rand();
  SeedRand(8);
  SpawnPowerItem();
  EXPECT_EQ(PowerItem.y, 100);
  EXPECT_EQ(Rand(), next);
}

TEST_F(CoinsAndItems, ThePowerItemFallsAndLeavesAtTheBottom) {
  PowerItem.active = 1;
  PowerItem.x = 20;
  PowerItem.y = 500;
  PowerItem.speed = 160;
  PlayerX = 250;  // not under it
  for (int i = 0; i < 10; ++i) MovePowerItem();
  EXPECT_EQ(PowerItem.y, 600);
  EXPECT_EQ(PowerItem.active, 1);
  MovePowerItem();
  EXPECT_EQ(PowerItem.active, 0);
  EXPECT_EQ(PowerItem.y, kParkedY);
  EXPECT_EQ(PowerItem.x, kParkedX);
}

TEST_F(CoinsAndItems, TakingThePowerItemScoresOncePowersUpNextFrameAndRetiresIt) {
  for (int powered : {0, 1}) {
    SCOPED_TRACE(powered);
    PowerUp = PowerLevel = powered;
    Score = 0;
    PowerItem.active = 1;
    PowerItem.x = 150;
    PowerItem.y = 480;
    PowerItem.speed = 100;
    UpdatePlayerWeapons();
    EXPECT_EQ(PowerItem.taken, 1);
    EXPECT_EQ(Score, 2555);
    EXPECT_EQ(PowerUp, powered) << "the power-up waits for the next frame";
    UpdatePowerItem();
    EXPECT_EQ(PowerUp, 1);
    EXPECT_EQ(PowerLevel, 1);
    EXPECT_EQ(PowerItem.active, 0);
    EXPECT_EQ(PowerItem.taken, 0);
    EXPECT_EQ(PowerItem.y, kParkedY);
    MovePowerItem();
    UpdatePlayerWeapons();
    EXPECT_EQ(Score, 2555);
  }
}

TEST_F(CoinsAndItems, EachStageMovesOnlyItsOwnPickups) {
  struct Case {
    Coin* pool;
    void (*move)();
  };
  const Case cases[] = {{Stage1Pickups, MoveStage1Pickups},
                        {Stage2Pickups, MoveStage2Pickups},
                        {Stage3Pickups, MoveStage3Pickups}};
  for (const Case& c : cases) {
    ParkStagePickups();
    for (Coin* pool : {Stage1Pickups, Stage2Pickups, Stage3Pickups}) {
      pool[29].active = 1;
      pool[29].y = 100;
      pool[29].vy = 160;
      pool[0].active = 1;
      pool[0].y = 595;
      pool[0].vy = 160;
    }
    c.move();
    for (Coin* pool : {Stage1Pickups, Stage2Pickups, Stage3Pickups}) {
      const bool own = pool == c.pool;
      EXPECT_EQ(pool[29].y, own ? 110 : 100);
      EXPECT_EQ(pool[0].active, own ? 0 : 1);
    }
  }
}

TEST_F(CoinsAndItems, APickupBurstsWhenCollectedAndScoresOnce) {
  Coin& p = Stage3Pickups[12];
  p.active = 1;
  p.x = 150;
  p.y = 500;
  UpdatePlayerWeapons();
  EXPECT_EQ(Score, 2556);
  EXPECT_EQ(p.collected, 1);
  for (int frame = 0; frame < 20; ++frame) {
    DrawStage3Pickups();
    MoveStage3Pickups();
    UpdatePlayerWeapons();
  }
  EXPECT_EQ(Score, 2556);
  EXPECT_EQ(p.active, 0);
  EXPECT_EQ(p.collected, 0);
  EXPECT_EQ(p.y, kParkedY);
}

}  // namespace
