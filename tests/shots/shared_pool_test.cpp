// The two pools the popcorn enemies share: how an enemy aims its single shot and its line of
// five, how the shots fly and leave (a single shot is parked, a line ends as a whole when its
// first shot leaves), and when they hit the ship.
#include <gtest/gtest.h>

#include <cmath>

#include "game/game_state.h"
#include "game/popcorn_enemies.h"
#include "mover_fixture.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "platform/platform_state.h"
#include "shots/pools.h"
#include "shots/shared_movers.h"

namespace {

class SharedPools : public MoverTest {
 protected:
  void SetUp() override {
    MoverTest::SetUp();
    ParkSharedShotPools();
    ParkPopcornEnemies();
  }
  static void EnemyAt(int slot, float x, float y) {
    PopcornEnemies[slot].active = 1;
    PopcornEnemies[slot].x = x;
    PopcornEnemies[slot].y = y;
  }
};

TEST_F(SharedPools, TheSingleShotAimsAtTheShipsInnerPoint) {
  // The enemy at (100, 100) fires from (125, 150) at the point (15, 15) inside the ship.
  struct Case {
    const char* name;
    float shipX, shipY;
    double heading;
  };
  const Case cases[] = {
      {"straight down", 110, 400, kPiD / 2},
      {"straight up", 110, 0, 3 * kPiD / 2},
      {"on the muzzle", 110, 135, 3 * kPiD / 2},
      {"down and right", 210, 235, kPiD / 4},
      {"down and left", 10, 235, 3 * kPiD / 4},
      {"up and left", 10, 35, 5 * kPiD / 4},
      {"up and right (a negative heading)", 210, 35, -kPiD / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParkSharedShotPools();
    EnemyAt(4, 100, 100);
    PlayerX = c.shipX;
    PlayerY = c.shipY;
    SeedRand(77);
    const float speed = static_cast<float>(Rand() % 50 + 130);
    SeedRand(77);
    SpawnSharedAimedA(4);
    const LineShot& r = SharedAimedA[4];
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.x, 125);
    EXPECT_EQ(r.y, 150);
    EXPECT_EQ(r.originX, 125);
    EXPECT_EQ(r.originY, 150);
    EXPECT_EQ(r.aimX, c.shipX + 15 - 125);
    EXPECT_EQ(r.aimY, c.shipY + 15 - 150);
    EXPECT_NEAR(r.angle, c.heading, 1e-6);
    EXPECT_EQ(r.speed, speed);
    EXPECT_EQ(SharedAimedA[3].active, 0);
    EXPECT_EQ(SharedAimedA[5].active, 0);
  }
}

TEST_F(SharedPools, AShotInFlightIsNotFiredAgain) {
  EnemyAt(2, 100, 100);
  Launch(SharedAimedA[2], 40, 50, 1.0f, 150);
  SeedRand(5);
  const int next = Rand();
  SeedRand(5);
  SpawnSharedAimedA(2);
  EXPECT_EQ(SharedAimedA[2].x, 40);
  EXPECT_EQ(SharedAimedA[2].angle, 1.0f);
  EXPECT_EQ(SharedAimedA[2].speed, 150);
  EXPECT_EQ(Rand(), next) << "no speed is drawn for a shot in flight";
}

TEST_F(SharedPools, TheLineLeavesTogetherAndSpreadsOutByItsSpeeds) {
  EnemyAt(3, 100, 100);
  PlayerX = 110;  // straight below the line's muzzle at (125, 125)
  PlayerY = 500;
  // One shot of the group is still in flight from an earlier line.
  LineShot& old = SharedAimedLineA[3 * 5 + 2];
  Launch(old, 10, 20, 1.0f, 999);
  SpawnSharedAimedLineA(3);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const LineShot& r = SharedAimedLineA[3 * 5 + k];
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.speed, 260 + 20 * k);
    if (k == 2) {
      EXPECT_EQ(r.x, 10) << "a shot in flight keeps its course";
      EXPECT_EQ(r.angle, 1.0f);
    } else {
      EXPECT_EQ(r.x, 125);
      EXPECT_EQ(r.y, 125);
      EXPECT_FLOAT_EQ(r.angle, static_cast<float>(kPiD / 2));
    }
  }
  EXPECT_EQ(SharedAimedLineA[2 * 5 + 4].active, 0);
  EXPECT_EQ(SharedAimedLineA[4 * 5].active, 0);

  old.active = 0;
  SpawnSharedAimedLineA(3);
  for (int i = 0; i < 4; ++i) MoveSharedAimedLineA(3);
  // A quarter second later the five lie on one line, 5 px apart.
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(SharedAimedLineA[3 * 5 + k].y, 125 + 65 + 5 * k) << k;
    EXPECT_NEAR(SharedAimedLineA[3 * 5 + k].x, 125, 1e-4) << k;
  }
}

TEST_F(SharedPools, TheSingleShotIsParkedOnceOutsideAndTheLineEndsByItsFirstShot) {
  struct Case {
    float x, y;
    bool outside;
  };
  const Case cases[] = {
      {-30, 100, false}, {-30.5f, 100, true}, {360, 100, false}, {360.5f, 100, true},
      {100, -30, false}, {100, -30.5f, true}, {100, 600, false}, {100, 600.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    ParkSharedShotPools();
    Launch(SharedAimedA[6], c.x, c.y, 0, 0);
    MoveSharedAimedA(6);
    EXPECT_EQ(SharedAimedA[6].active, c.outside ? 0 : 1);
    EXPECT_EQ(SharedAimedA[6].x, c.outside ? kParkedX : c.x);
    EXPECT_EQ(SharedAimedA[6].y, c.outside ? kParkedY : c.y);

    // The group's own first record decides for the group; record 0 of the pool (group 0,
    // parked far outside) plays no part.
    Launch(SharedAimedLineA[4 * 5], c.x, c.y, 0, 0);
    for (int k = 1; k < 5; ++k) Launch(SharedAimedLineA[4 * 5 + k], 100, 100 + k, 0, 0);
    MoveSharedAimedLineA(4);
    for (int k = 0; k < 5; ++k) {
      const LineShot& r = SharedAimedLineA[4 * 5 + k];
      EXPECT_EQ(r.active, c.outside ? 0 : 1) << k;
      EXPECT_EQ(r.y, k == 0 ? c.y : 100 + k) << "ended where it stood";
    }
  }
}

TEST_F(SharedPools, TheFirstShotIsTestedAfterItsMoveAndClearShotsEndsEverything) {
  Launch(SharedAimedLineA[5], 100, 595, static_cast<float>(kPiD / 2), 160);
  Launch(SharedAimedLineA[6], 100, 300, static_cast<float>(kPiD / 2), 160);
  MoveSharedAimedLineA(1);
  EXPECT_EQ(SharedAimedLineA[5].y, 605);
  EXPECT_EQ(SharedAimedLineA[5].active, 0);
  EXPECT_EQ(SharedAimedLineA[6].active, 0);
  EXPECT_EQ(SharedAimedLineA[6].y, 310) << "it still moves in the call that ends it, then stays";

  ClearShots = 1;
  Launch(SharedAimedA[1], 100, 100, 0, 0);
  Launch(SharedAimedLineA[10], 100, 100, 0, 0);
  MoveSharedAimedA(1);
  MoveSharedAimedLineA(2);
  EXPECT_EQ(SharedAimedA[1].active, 0);
  EXPECT_EQ(SharedAimedA[1].x, kParkedX);
  EXPECT_EQ(SharedAimedLineA[10].active, 0);
  EXPECT_EQ(SharedAimedLineA[10].x, 100);
}

TEST_F(SharedPools, HitBoxesIncludeTheirEndsAndTestShotsInFlightOrNot) {
  PlayerX = 200;
  PlayerY = 400;
  struct Case {
    bool line;
    float dx, dy;
    bool inFlight;
    bool hits;
  };
  const Case cases[] = {
      {false, 10, 20, true, true},     {false, 30, 30, true, true},
      {false, 9.5f, 25, true, false},  {false, 30.5f, 25, true, false},
      {false, 20, 19.5f, true, false}, {false, 20, 30.5f, true, false},
      {false, 20, 25, false, true},  // an idle shot inside the field is tested too
      {true, 10, 10, true, true},      {true, 30, 30, true, true},
      {true, 20, 9.5f, true, false},   {true, 9.5f, 20, true, false},
      {true, 20, 30.5f, true, false},  {true, 20, 15, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.line ? "line " : "single ") << c.dx << ", " << c.dy);
    ParkSharedShotPools();
    PlayerAlive = 1;
    LineShot& r = c.line ? SharedAimedLineA[7 * 5 + 3] : SharedAimedA[7];
    Launch(r, PlayerX + c.dx, PlayerY + c.dy, 0, 0);
    r.active = c.inFlight ? 1 : 0;
    if (c.line) {
      Launch(SharedAimedLineA[7 * 5], 100, 100, 0, 0);  // keeps the group in the field
      MoveSharedAimedLineA(7);
    } else {
      MoveSharedAimedA(7);
    }
    EXPECT_EQ(PlayerAlive, c.hits ? 0 : 1);
  }
}

TEST_F(SharedPools, AnEnemysShotFliesDownOntoTheShip) {
  // The 270 px from the muzzle to the ship's box take the slowest shot (130 px/s) 34 frames and
  // the fastest (179 px/s) 25.
  struct Case {
    std::uint32_t seed;  // draws that speed
    int frames;
  };
  for (const Case c : {Case{19, 34}, Case{34, 25}}) {
    SCOPED_TRACE(c.frames);
    ParkSharedShotPools();
    EnemyAt(0, 100, 100);
    PlayerAlive = 1;
    PlayerX = 110;
    PlayerY = 400;
    SeedRand(c.seed);
    SpawnSharedAimedA(0);
    const LineShot& r = SharedAimedA[0];
    int frames = 0;
    while (PlayerAlive != 0 && frames < 100) {
      MoveSharedAimedA(0);
      ++frames;
    }
    ASSERT_EQ(PlayerAlive, 0);
    EXPECT_GE(r.y - PlayerY, 20);
    EXPECT_LE(r.y - PlayerY, 30);
    EXPECT_EQ(r.active, 1) << "the shot flies on";
    EXPECT_EQ(frames, c.frames);
    // A dead ship is not tested again; the shot still moves.
    const float y = r.y;
    MoveSharedAimedA(0);
    EXPECT_GT(r.y, y);
    EXPECT_EQ(PlayerAlive, 0);
  }
}

}  // namespace
