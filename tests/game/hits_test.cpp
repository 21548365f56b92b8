// What the player's shots hit and what the ship picks up: the boxes, the points, the damage
// to the bosses, the guards that make an enemy or a coin score once, the score cap, and the
// power beams' four hitting moments.
#include "game/hits.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "bosses/boss_records.h"
#include "game/beam_anchors.h"
#include "game/coins.h"
#include "game/game_state.h"
#include "game/player_weapons.h"
#include "game/popcorn_enemies.h"
#include "game/power_beams.h"
#include "game/power_item.h"
#include "game/score.h"
#include "game/sparks.h"
#include "game/stage_pickups.h"
#include "game/weapons.h"
#include "platform/platform_state.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

class Hits : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.LoadStandInAssets();
    Fresh();
  }
  // A new game in stage 2 with the ship far from everything and no boss in play.
  static void Fresh() {
    StartNewGameAt(3);
    PlayerX = 150;
    PlayerY = 520;
    Score = 0;
    HiScore = 500;
    FrameSeconds = kSixteenth;
    // The pool reset clears only the stage-1 boss's hit flag.
    Stage2Boss.Hit = Stage3Boss.Hit = 0;
  }
  GameProgram program_;
};

// --- the score -------------------------------------------------------------------------------

TEST_F(Hits, ScoreCountsOnlyInPlayModesStopsAtNineDigitsAndLiftsTheHighScore) {
  struct Case {
    int difficulty, doubleSpeed;
    int score, hiScore, points;
    int wantScore, wantHiScore;
  };
  const Case cases[] = {
      {1, 0, 0, 500, 100, 100, 500},
      {1, 0, 450, 500, 100, 550, 550},
      {2, 1, 10, 500, 100, 110, 500},
      {0, 0, 10, 500, 100, 10, 500},  // outside the modes of play nothing is added
      {3, 0, 10, 500, 100, 10, 500},
      {1, 2, 10, 500, 100, 10, 500},
      {1, 0, 999999000, 500, 2555, 999999999, 999999999},
      {1, 0, 999999999, 999999999, 100, 999999999, 999999999},
      {0, 0, 1000000005, 500, 100, 999999999, 999999999},  // the cap applies anyway
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.difficulty << "/" << c.doubleSpeed << " " << c.score);
    DifficultyMode = c.difficulty;
    DoubleSpeedMode = c.doubleSpeed;
    Score = c.score;
    HiScore = c.hiScore;
    AddScore(c.points);
    EXPECT_EQ(Score, c.wantScore);
    EXPECT_EQ(HiScore, c.wantHiScore);
  }
}

// --- bosses ----------------------------------------------------------------------------------

enum class Weapon { kFan, kWide, kMain, kMissile, kBomb };

struct WeaponRow {
  const char* name;
  Weapon weapon;
  std::array<int, 3> left, right;  // by stage 1, 2, 3
  std::array<int, 3> points;       // by stage 1, 2, 3
  float damagePerSecond;
  bool spent;  // parked by the hit
};

// The stage-2 boss is wider and pays more for every weapon.
// clang-format off
const WeaponRow kWeapons[] = {
    {"fan shot", Weapon::kFan, {80, 50, 80}, {300, 390, 300}, {100, 250, 100}, 100, true},
    {"wide shot", Weapon::kWide, {80, 50, 80}, {300, 390, 300}, {100, 250, 100}, 100, true},
    {"main shot", Weapon::kMain, {80, 50, 80}, {300, 390, 300}, {50, 60, 50}, 100, true},
    {"missile", Weapon::kMissile, {80, 50, 80}, {340, 430, 340}, {50, 60, 50}, 3, false},
    {"bomb", Weapon::kBomb, {80, 50, 80}, {300, 390, 300}, {100, 250, 100}, 100, true},
};
// clang-format on

Boss* const kBosses[] = {&Stage1Boss, &Stage2Boss, &Stage3Boss};

// Puts one projectile of the weapon in flight so that its move this frame takes it to
// (x, y), and returns a way to read it back.
struct Placed {
  int* x;
  int* y;
  int* active;
};

Placed Place(Weapon w, int x, int y) {
  switch (w) {
    case Weapon::kFan:
      FanShots[5] = {x, y + 10, 0, 10, 1};  // forward lane climbs 10
      return {&FanShots[5].x, &FanShots[5].y, &FanShots[5].active};
    case Weapon::kWide:
      WideShots[5] = {x, y + 10, 0, 10, 1};
      return {&WideShots[5].x, &WideShots[5].y, &WideShots[5].active};
    case Weapon::kMain:
      MainShots[5] = {x, y + 10, 0, 10, 1};
      return {&MainShots[5].x, &MainShots[5].y, &MainShots[5].active};
    case Weapon::kMissile:
      // Phase 2.5 + 1.25 lands between two bands of the hook: no step this frame.
      Missiles[7] = {x, y, 0, 20, 2.5f, 1};
      return {&Missiles[7].x, &Missiles[7].y, &Missiles[7].active};
    case Weapon::kBomb:
      BombShots[7].active = 0;
      SpawnBombShot(7);  // straight down, 30 a frame
      BombShots[7].x = x;
      BombShots[7].y = y - 30;
      return {&BombShots[7].x, &BombShots[7].y, &BombShots[7].active};
  }
  return {};
}

void RunTests(Weapon w) {
  if (w == Weapon::kBomb) {
    MoveBombShots();
  } else {
    UpdatePlayerWeapons();
  }
}

// Shots hit the hull's box, both ends included, from 10 to 200 below the boss's top.
TEST_F(Hits, EveryWeaponHitsEachBossInsideItsBoxWithItsPointsAndDamage) {
  for (const WeaponRow& w : kWeapons) {
    for (int stage = 0; stage < 3; ++stage) {
      struct Point {
        int dx, dy;
        bool hit;
      };
      const Point points[] = {
          {w.left[stage], 10, true},      {w.right[stage], 200, true},
          {w.left[stage] - 1, 10, false}, {w.right[stage] + 1, 200, false},
          {w.left[stage], 9, false},      {w.right[stage], 201, false},
      };
      for (const Point& p : points) {
        SCOPED_TRACE(testing::Message()
                     << w.name << ", stage " << stage + 1 << " at +" << p.dx << ", +" << p.dy);
        Fresh();
        Boss& boss = *kBosses[stage];
        boss.X = -40.75f;  // truncated to -40
        boss.Y = 0.5f;     // truncated to 0
        const float hp = boss.Hp;
        const Placed shot = Place(w.weapon, -40 + p.dx, p.dy);
        RunTests(w.weapon);

        if (!p.hit) {
          EXPECT_EQ(Score, 0);
          EXPECT_EQ(boss.Hp, hp);
          EXPECT_EQ(boss.Hit, 0);
          EXPECT_EQ(*shot.active, 1);
          continue;
        }
        EXPECT_EQ(Score, w.points[stage]);
        EXPECT_EQ(boss.Hp, hp - w.damagePerSecond / 16);
        EXPECT_EQ(boss.Hit, 1);
        if (w.spent) {
          EXPECT_EQ(*shot.active, 0);
          EXPECT_EQ(*shot.x, 5000);
          EXPECT_EQ(*shot.y, 5000);
        } else {
          EXPECT_EQ(*shot.active, 1);
        }
      }
    }
  }
}

TEST_F(Hits, DamageFollowsTheFrameTimeButPointsDoNot) {
  for (float seconds : {kSixteenth, kSixtyFourth}) {
    SCOPED_TRACE(seconds);
    Fresh();
    FrameSeconds = seconds;
    Stage1Boss.X = -40;
    Stage1Boss.Y = 0;
    Place(Weapon::kMain, 100, 100);
    UpdatePlayerWeapons();
    EXPECT_EQ(Stage1Boss.Hp, 1020 - 100 * seconds);
    EXPECT_EQ(Score, 50);
  }
}

TEST_F(Hits, MissileStaysInTheBoxAndHitsEveryFrameLightingSparks) {
  Stage2Boss.X = -70;
  Stage2Boss.Y = 0;
  Missiles[7] = {100, 150, 0, 20, 13, 1};   // climbing 6 a frame
  Missiles[160] = {30, 400, 0, 20, 13, 1};  // a missile far from the boss
  for (int frame = 1; frame <= 3; ++frame) {
    UpdatePlayerWeapons();
    EXPECT_EQ(Score, 60 * frame);
    EXPECT_EQ(Stage2Boss.Hp, 1000 - 3.0f / 16 * frame);
  }
  EXPECT_EQ(Missiles[7].active, 1);
  // Every missile's row lights, at its own missile.
  EXPECT_EQ(Stage2SparksC[7][0].Active, 1);
  EXPECT_EQ(Stage2SparksC[160][2].Active, 1);
  // Lit in the first frame, before that missile's own move (records go in order).
  EXPECT_EQ(Stage2SparksC[160][0].Y, 400);
  EXPECT_EQ(Stage2SparksC[160][0].X, 30 + 23);
  EXPECT_EQ(Stage1SparksC[7][0].Active, 0);
}

TEST_F(Hits, ABossAboveTheFieldOrShieldedIsNotHit) {
  struct Case {
    const char* name;
    float y;
    int shielded;
    bool hit;
  };
  const Case cases[] = {
      {"at the top", 0, 0, true},
      {"just above, truncated to 0", -0.5f, 0, true},
      {"one pixel above", -1, 0, false},
      {"shielded", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Stage3Boss.X = -40;
    Stage3Boss.Y = c.y;
    Stage3Boss.Shielded = c.shielded;
    Place(Weapon::kWide, 100, 150);
    UpdatePlayerWeapons();
    EXPECT_EQ(Score, c.hit ? 100 : 0);
    EXPECT_EQ(Stage3Boss.Hp < 1000, c.hit);
  }
}

// The bosses are tested in the order stage 1, 3, 2 with the same point: a shot that meets two
// boxes at once hits both before it is parked.
TEST_F(Hits, OneShotMeetingTwoBossesHitsBoth) {
  Stage1Boss.X = Stage2Boss.X = -40;
  Stage1Boss.Y = Stage2Boss.Y = 0;
  Place(Weapon::kMain, 100, 100);
  UpdatePlayerWeapons();
  EXPECT_EQ(Score, 50 + 60);
  EXPECT_EQ(Stage1Boss.Hit, 1);
  EXPECT_EQ(Stage2Boss.Hit, 1);
  EXPECT_EQ(MainShots[5].active, 0);
}

// --- popcorn enemies -------------------------------------------------------------------------

void PlaceEnemy(int slot, float x, float y) {
  PopcornEnemy& e = PopcornEnemies[slot];
  e.active = 1;
  e.x = x;
  e.y = y;
}

TEST_F(Hits, EnemyBoxAndItsTopLimit) {
  struct Case {
    const char* name;
    int sx, sy;  // where the shot lands
    float ey;
    bool hit;
  };
  // Enemy at x 100: its box runs from x 60 to 150 and from y - 60 to y + 50.
  const Case cases[] = {
      {"left top corner", 60, 40, 100, true},   {"right bottom corner", 150, 150, 100, true},
      {"left of the box", 59, 100, 100, false}, {"right of the box", 151, 100, 100, false},
      {"above the box", 100, 39, 100, false},   {"below the box", 100, 151, 100, false},
      {"enemy at y 10", 100, 10, 10, true},     {"enemy at y 9.9", 100, 10, 9.9f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    PlaceEnemy(4, 100.5f, c.ey);
    Place(Weapon::kMain, c.sx, c.sy);
    UpdatePlayerWeapons();
    EXPECT_EQ(PopcornEnemies[4].exploding, c.hit ? 1 : 0);
    EXPECT_EQ(Score, c.hit ? 100 : 0);
    EXPECT_EQ(MainShots[5].active, 1);  // a shot flies on through enemies
  }
}

// A hit raises the enemy's guard: shots, missiles and bombs that reach it afterwards, in the
// same frame or later ones, score nothing more until its explosion ends.
TEST_F(Hits, AnEnemyScoresOncePerExplosion) {
  PlaceEnemy(2, 100, 200);
  PlaceEnemy(3, 100, 200);  // a second enemy on the same spot is hit by the same shot
  Place(Weapon::kMain, 110, 210);
  WideShots[9] = {110, 220, 0, 10, 1};
  Missiles[8] = {110, 210, 0, 20, 3.5f, 1};
  UpdatePlayerWeapons();
  EXPECT_EQ(Score, 200);
  EXPECT_EQ(PopcornEnemies[2].guard, 1);
  UpdatePlayerWeapons();
  EXPECT_EQ(Score, 200);

  BombShots[7].active = 0;
  SpawnBombShot(7);
  BombShots[7].x = 110;
  BombShots[7].y = 180;
  MoveBombShots();
  EXPECT_EQ(Score, 200);
  EXPECT_EQ(BombShots[7].active, 1);

  // Once the explosion is over the slot can be hit again.
  PopcornEnemies[2].guard = 0;
  PopcornEnemies[2].exploding = 0;
  Place(Weapon::kFan, 110, 210);
  UpdatePlayerWeapons();
  EXPECT_EQ(Score, 300);
}

TEST_F(Hits, ABombPassesThroughEnemiesButNotThroughABoss) {
  PlaceEnemy(0, 100, 300);
  BombShots[7].active = 0;
  SpawnBombShot(7);
  BombShots[7].x = 100;
  BombShots[7].y = 270;
  MoveBombShots();
  EXPECT_EQ(PopcornEnemies[0].exploding, 1);
  EXPECT_EQ(BombShots[7].active, 1);
  EXPECT_EQ(BombShots[7].y, 300);
}

// --- pick-ups --------------------------------------------------------------------------------

struct PickupRow {
  const char* name;
  Coin* pool;
  int points;
};
const PickupRow kPickups[] = {
    {"coin", Coins, 558},
    {"stage 1 pickup", Stage1Pickups, 1556},
    {"stage 2 pickup", Stage2Pickups, 1556},
    {"stage 3 pickup", Stage3Pickups, 2556},
};

TEST_F(Hits, ShipPicksUpCoinsAndPickupsInsideTheirBoxOnce) {
  struct Point {
    int dx, dy;  // ship corner from the coin's
    float cy;
    bool taken;
  };
  // The ship may overlap a coin from 60 to its left to 60 to its right, from 60 above to 40
  // below; a coin still above y -10 cannot be taken.
  const Point points[] = {
      {-60, -60, 300, true}, {60, 40, 300, true}, {-61, 0, 300, false}, {61, 0, 300, false},
      {0, -61, 300, false},  {0, 41, 300, false}, {0, 0, -10.5f, true}, {0, 0, -11, false},
  };
  for (const PickupRow& row : kPickups) {
    for (const Point& p : points) {
      SCOPED_TRACE(testing::Message() << row.name << " " << p.dx << ", " << p.dy << " at " << p.cy);
      Fresh();
      Coin& c = row.pool[3];
      c.active = 1;
      c.x = 100;
      c.y = p.cy;
      PlayerX = static_cast<float>(100 + p.dx);
      PlayerY = static_cast<float>(static_cast<int>(p.cy) + p.dy);
      UpdatePlayerWeapons();
      EXPECT_EQ(c.collected, p.taken ? 1 : 0);
      EXPECT_EQ(Score, p.taken ? row.points : 0);
      UpdatePlayerWeapons();  // the guard keeps a collected coin from paying again
      EXPECT_EQ(Score, p.taken ? row.points : 0);
    }
  }
}

TEST_F(Hits, PowerItemIsTakenOnceItHasFallenBelowFifty) {
  struct Case {
    float y;
    int dx, dy;
    int active;
    bool taken;
  };
  const Case cases[] = {{51, 0, 0, 1, true},    {50.9f, 0, 0, 1, false}, {300, -60, -60, 1, true},
                        {300, 60, 60, 1, true}, {300, 61, 0, 1, false},  {300, 0, -61, 1, false},
                        {300, 0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << " " << c.dx << ", " << c.dy);
    Fresh();
    PowerItem.active = c.active;
    PowerItem.x = 100;
    PowerItem.y = c.y;
    PlayerX = static_cast<float>(100 + c.dx);
    PlayerY = static_cast<float>(static_cast<int>(c.y) + c.dy);
    UpdatePlayerWeapons();
    EXPECT_EQ(PowerItem.taken, c.taken ? 1 : 0);
    EXPECT_EQ(Score, c.taken ? 2555 : 0);
    EXPECT_EQ(PowerUp, 0);  // applied by the item's own update in the next frame
  }
}

// --- power beams -----------------------------------------------------------------------------

// The beams hit only at cycle positions 15, 16 (left beam) and 55, 56 (right beam), each
// anchor at 120 right of and 4 below its corner.
TEST_F(Hits, BeamsHitOnlyAtTheEndOfEachBeam) {
  struct Case {
    int n;
    bool hit;
  };
  const Case cases[] = {{14, false}, {15, true}, {16, true}, {17, false},
                        {54, false}, {55, true}, {56, true}, {57, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    Fresh();
    ShipType = 1;
    PowerUp = PowerLevel = 1;
    for (BeamAnchor& a : BeamAnchors) a.follow = 1;
    // Left anchors follow to (PlayerX - 90, PlayerY - 170), right ones to (+30, -170): hit
    // points at (180, 354) and (300, 354). One enemy's box holds the left point, another the
    // right one; every anchor is tested at each of the four moments, whichever beam shows.
    PlaceEnemy(1, 150, 300);
    PlaceEnemy(2, 250, 300);
    BeamCounter = c.n - 1;
    UpdatePowerBeams();
    EXPECT_EQ(BeamCounter, c.n);
    EXPECT_EQ(PopcornEnemies[1].exploding, c.hit ? 1 : 0);
    EXPECT_EQ(PopcornEnemies[2].exploding, c.hit ? 1 : 0);
    // Sixteen anchors share each hit point; the first hit raises the guard.
    EXPECT_EQ(Score, c.hit ? 1000 : 0);
  }
}

TEST_F(Hits, BeamHitPointEdgesAndTopLimit) {
  struct Case {
    const char* name;
    float ex, ey;
    bool hit;
  };
  // The right beam's hit point is (300, 354); none of these boxes holds the left one.
  const Case cases[] = {
      {"point on the enemy's corner", 300, 354, true}, {"point on its far corner", 220, 274, true},
      {"one left of the box", 301, 300, false},        {"one above the box", 270, 355, false},
      {"point on its far edge", 220, 300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    ShipType = 1;
    PowerUp = PowerLevel = 1;
    for (BeamAnchor& a : BeamAnchors) a.follow = 1;
    PlaceEnemy(6, c.ex, c.ey);
    BeamCounter = 54;
    UpdatePowerBeams();
    EXPECT_EQ(PopcornEnemies[6].exploding, c.hit ? 1 : 0);
  }
  // The beams reach higher than the shots: an enemy at y -10 is hit by a point inside it.
  Fresh();
  ShipType = 1;
  PowerUp = PowerLevel = 1;
  for (BeamAnchor& a : BeamAnchors) a.follow = 1;
  PlayerY = 170;  // right hit point (300, 4)
  PlaceEnemy(6, 270, -10);
  PlaceEnemy(7, 270, -11);
  BeamCounter = 54;
  UpdatePowerBeams();
  EXPECT_EQ(PopcornEnemies[6].exploding, 1);
  EXPECT_EQ(PopcornEnemies[7].exploding, 0);
}

TEST_F(Hits, BeamsWhoseAnchorsNeverFollowedHitNothing) {
  ShipType = 1;
  PowerUp = PowerLevel = 1;
  PlaceEnemy(1, 150, 300);
  PlaceEnemy(2, 250, 300);
  BeamCounter = 14;
  UpdatePowerBeams();
  UpdatePowerBeams();
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(BeamAnchors[0].x, -500);
}

}  // namespace
