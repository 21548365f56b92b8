// The aimed-line emitters: where a line leaves the boss, its heading towards the ship in every
// quadrant (straight below and straight above the muzzle included), its speeds, and that a
// line in flight is never rearmed.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/aimed_lines.h"
#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "platform/crt_math.h"
#include "shots/pools.h"

namespace {

class AimedLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParkBossRecords();
    ParkEnemyShotPools();
    Stage1Boss.X = 0;
    Stage1Boss.Y = 0;
  }
};

constexpr float kHalfPi = static_cast<float>(3.14159265358979323846 / 2);
constexpr float kQuarterPi = static_cast<float>(3.14159265358979323846 / 4);
constexpr float k18Degrees = 0.31415927f;

struct HeadingCase {
  const char* name;
  void (*spawn)();
  LineShot* pool;
  float playerX, playerY;
  float heading;
};

// Stage1AimedLineB leaves (105, 100) of the boss and aims at the ship's corner + 15;
// Stage1AimedLineC leaves (85, 100), aims the same way and turns 18 degrees towards +y.
TEST_F(AimedLineTest, HeadingInEveryQuadrant) {
  const HeadingCase cases[] = {
      {"straight below", SpawnStage1AimedLineB, Stage1AimedLineB, 90, 300, kHalfPi},
      {"straight above", SpawnStage1AimedLineB, Stage1AimedLineB, 90, 0, kHalfPi + kPi},
      {"on the muzzle", SpawnStage1AimedLineB, Stage1AimedLineB, 90, 85, kHalfPi + kPi},
      {"below right", SpawnStage1AimedLineB, Stage1AimedLineB, 190, 185, kQuarterPi},
      {"below left", SpawnStage1AimedLineB, Stage1AimedLineB, -10, 185, -kQuarterPi + kPi},
      {"above left", SpawnStage1AimedLineB, Stage1AimedLineB, -10, -15, kQuarterPi + kPi},
      {"above right", SpawnStage1AimedLineB, Stage1AimedLineB, 190, -15, -kQuarterPi},
      {"turned, below", SpawnStage1AimedLineC, Stage1AimedLineC, 70, 300, kHalfPi + k18Degrees},
      {"turned, above", SpawnStage1AimedLineC, Stage1AimedLineC, 70, 0,
       (kHalfPi + k18Degrees) + kPi},
      {"turned, left", SpawnStage1AimedLineC, Stage1AimedLineC, -30, 185,
       (-kQuarterPi + k18Degrees) + kPi},
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkEnemyShotPools();
    PlayerX = c.playerX;
    PlayerY = c.playerY;
    c.spawn();
    for (int k = 0; k < 5; ++k) EXPECT_EQ(c.pool[k].angle, c.heading) << k;
  }
}

TEST_F(AimedLineTest, LineLeavesTheMuzzleWithRisingSpeeds) {
  Stage2Boss.X = -70;
  Stage2Boss.Y = 8;
  PlayerX = 150;
  PlayerY = 500;
  SpawnStage2AimedLineG();  // muzzle (115, 100), slow speeds
  const float speeds[] = {170, 200, 230, 250, 270};
  for (int k = 0; k < 5; ++k) {
    const LineShot& r = Stage2AimedLineG[k];
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.x, 45);
    EXPECT_EQ(r.y, 108);
    EXPECT_EQ(r.originX, 45);
    EXPECT_EQ(r.originY, 108);
    EXPECT_EQ(r.aimX, 165 - 45);
    EXPECT_EQ(r.aimY, 515 - 108);
    EXPECT_EQ(r.speed, speeds[k]);
  }
}

TEST_F(AimedLineTest, SwervingLineHasEightShotsAndRestartsItsSwerve) {
  Stage3Boss.X = 0;
  Stage3Boss.Y = 0;
  for (LineShot& r : Stage3SwerveB) r.swerve = 300;
  SpawnStage3SwerveB();
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(Stage3SwerveB[k].active, 1);
    EXPECT_EQ(Stage3SwerveB[k].swerve, 0);
    EXPECT_EQ(Stage3SwerveB[k].speed, 260 + 20 * k);
    EXPECT_EQ(Stage3SwerveB[k].x, 305);
  }
}

// A call while the line is in flight, or a second call in the same frame, arms nothing: the
// heading stays the one the line left with.
TEST_F(AimedLineTest, LineInFlightIsLeftAlone) {
  PlayerX = 90;
  PlayerY = 300;
  SpawnStage1AimedLineB();
  Stage1AimedLineB[3].x = 222;
  PlayerX = 300;
  SpawnStage1AimedLineB();
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Stage1AimedLineB[k].angle, kHalfPi);
  EXPECT_EQ(Stage1AimedLineB[3].x, 222);
  // Once retired, the line is armed again from the muzzle towards the ship's new place.
  for (LineShot& r : Stage1AimedLineB) r.active = 0;
  SpawnStage1AimedLineB();
  EXPECT_EQ(Stage1AimedLineB[3].x, 105);
  EXPECT_NE(Stage1AimedLineB[3].angle, kHalfPi);
}

}  // namespace
