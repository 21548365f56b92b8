// The per-shot spawners: where each shape of volley puts its records, how the arc, V and pair
// forms treat the rest of a group that is still in flight, the headings of aimed spreads,
// rings and spirals in every quadrant, curl shots in whole pixels, and that a spawner called
// for a record in flight writes nothing at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bosses/angled_spawners.h"
#include "bosses/boss_records.h"
#include "bosses/curl_spawners.h"
#include "bosses/lane_spawners.h"
#include "game/game_state.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "shots/pools.h"

namespace {

class ShotSpawnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ParkBossRecords();
    ParkEnemyShotPools();
    for (Boss* b : {&Stage1Boss, &Stage2Boss, &Stage3Boss}) b->X = b->Y = 0;
    PlayerX = 150;
    PlayerY = 450;
  }
};

// ---- Every spawner, through one door ------------------------------------------------------

// Each spawner launching record 1 (its first group runs from record 0).
struct Member {
  const char* name;
  PoolId pool;
  void (*launchRecord1)();
};

#define ZV_VOLLEY_MEMBER(pool, boss, form, xs, ys) {#pool, PoolId::pool, [] { Spawn##pool(1, 0); }},
#define ZV_SINGLE_MEMBER(pool, boss, dx, dy) {#pool, PoolId::pool, [] { Spawn##pool(1, 1); }},
#define ZV_SPREAD_MEMBER(pool, boss, n, dx, dy, aim, speed) \
  {#pool, PoolId::pool, [] { Spawn##pool(1, 0); }},
#define ZV_RING_MEMBER(pool, boss, dx, dy) {#pool, PoolId::pool, [] { Spawn##pool(1); }},
#define ZV_SPIRAL_MEMBER(pool, boss, dx, dy, turn) {#pool, PoolId::pool, [] { Spawn##pool(1, 1); }},
#define ZV_CURL_MEMBER(pool, boss, dx, dy) {#pool, PoolId::pool, [] { Spawn##pool(1); }},

const Member kMembers[] = {ZV_LANE_VOLLEYS(ZV_VOLLEY_MEMBER) ZV_SINGLE_SHOTS(ZV_SINGLE_MEMBER)
                               ZV_AIMED_SPREADS(ZV_SPREAD_MEMBER) ZV_AIMED_RINGS(ZV_RING_MEMBER)
                                   ZV_SPIRAL_SHOTS(ZV_SPIRAL_MEMBER) ZV_CURL_SHOTS(ZV_CURL_MEMBER)};

// The records of one pool as raw bytes, to see whether anything at all was written.
std::vector<unsigned char> Bytes(PoolId id) {
  const PoolInfo& p = Pool(id);
  const auto* b = static_cast<const unsigned char*>(p.storage);
  return {b, b + RecordSize(p.kind) * static_cast<std::size_t>(p.records)};
}

std::int32_t* ActiveOf(PoolId id, int k) {
  switch (Pool(id).kind) {
    case ShotKind::Curl:
      return &PoolRecords<CurlShot>(id)[k].active;
    case ShotKind::Lane:
      return &PoolRecords<LaneShot>(id)[k].active;
    case ShotKind::Angled16:
      return &PoolRecords<AngledShot<16>>(id)[k].active;
    case ShotKind::Angled14:
      return &PoolRecords<AngledShot<14>>(id)[k].active;
    default:
      ADD_FAILURE() << "no spawner writes this kind";
      static std::int32_t none;
      return &none;
  }
}

struct Point {
  float x, y;
};

Point PositionOf(PoolId id, int k) {
  switch (Pool(id).kind) {
    case ShotKind::Curl: {
      const CurlShot& r = PoolRecords<CurlShot>(id)[k];
      return {static_cast<float>(r.x), static_cast<float>(r.y)};
    }
    case ShotKind::Lane:
      return {PoolRecords<LaneShot>(id)[k].x, PoolRecords<LaneShot>(id)[k].y};
    case ShotKind::Angled16:
      return {PoolRecords<AngledShot<16>>(id)[k].x, PoolRecords<AngledShot<16>>(id)[k].y};
    case ShotKind::Angled14:
      return {PoolRecords<AngledShot<14>>(id)[k].x, PoolRecords<AngledShot<14>>(id)[k].y};
    default:
      ADD_FAILURE() << "no spawner writes this kind";
      return {};
  }
}

// The boss of the stage whose frame moves the pool.
Boss& StageBoss(PoolId id) {
  Boss* bosses[] = {&Stage1Boss, &Stage2Boss, &Stage3Boss};
  return *bosses[Pool(id).stage - 1];
}

TEST_F(ShotSpawnerTest, EveryFamilyIsThere) {
  EXPECT_EQ(std::size(kMembers), 83u);
}

// A record in flight is left as it is, and so is every other record of its group.
TEST_F(ShotSpawnerTest, RecordInFlightWritesNothing) {
  Stage1Boss.X = Stage2Boss.X = Stage3Boss.X = 33.5f;
  Stage1Boss.Y = Stage2Boss.Y = Stage3Boss.Y = -7.25f;
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    *ActiveOf(m.pool, 1) = 1;
    const std::vector<unsigned char> before = Bytes(m.pool);
    m.launchRecord1();
    EXPECT_EQ(Bytes(m.pool), before);
  }
}

// An idle record is launched at a muzzle that moves with the boss of its own stage and with
// no other; the other pools are not touched.
TEST_F(ShotSpawnerTest, IdleRecordLeavesItsOwnBoss) {
  for (const Member& m : kMembers) {
    SCOPED_TRACE(m.name);
    ParkEnemyShotPools();
    m.launchRecord1();
    EXPECT_EQ(*ActiveOf(m.pool, 1), 1);
    const Point home = PositionOf(m.pool, 1);

    for (Boss* other : {&Stage1Boss, &Stage2Boss, &Stage3Boss}) {
      if (other == &StageBoss(m.pool)) continue;
      other->X = 64;
      other->Y = 32;
    }
    ParkEnemyShotPools();
    m.launchRecord1();
    EXPECT_EQ(PositionOf(m.pool, 1).x, home.x);
    EXPECT_EQ(PositionOf(m.pool, 1).y, home.y);

    Boss& own = StageBoss(m.pool);
    own.X = 8;
    own.Y = 4;
    ParkEnemyShotPools();
    m.launchRecord1();
    EXPECT_EQ(PositionOf(m.pool, 1).x, home.x + 8);
    EXPECT_EQ(PositionOf(m.pool, 1).y, home.y + 4);
    for (Boss* b : {&Stage1Boss, &Stage2Boss, &Stage3Boss}) b->X = b->Y = 0;
  }
}

// The spawners take nothing from the random generator, so the game's sequence of draws is the
// same whether or not the bosses fire.
TEST_F(ShotSpawnerTest, NoRandomDraws) {
  SeedRand(12345);
  for (const Member& m : kMembers) m.launchRecord1();
  EXPECT_EQ(RandomState(), 12345u);
}

// ---- Lane volleys and single shots ----------------------------------------------------------

TEST_F(ShotSpawnerTest, PairPlacesBothRecordsAndLaunchesOne) {
  Stage1Boss.X = -40;
  Stage1Boss.Y = 0;
  Stage1PairA[4].active = 1;
  Stage1PairA[4].x = 17;
  Stage1PairA[4].y = 300;
  SpawnStage1PairA(5, 4);
  EXPECT_EQ(Stage1PairA[5].active, 1);
  EXPECT_EQ(Stage1PairA[5].y, 130);
  EXPECT_EQ(Stage1PairA[4].x, 80);
  EXPECT_EQ(Stage1PairA[5].x, 240);
  EXPECT_EQ(Stage1PairA[4].y, 300);  // only the launched record's height is set
  EXPECT_EQ(Stage1PairA[4].active, 1);
}

TEST_F(ShotSpawnerTest, ArcStartsInOneColumnAndSetsTheWholeGroupsHeights) {
  Stage1Boss.X = 10.5f;
  Stage1Boss.Y = -20;
  for (LaneShot& r : Stage1FanA) {
    r.x = 3;
    r.anim = 6;
    r.wave = 2;
  }
  SpawnStage1FanA(9, 7);
  const float heights[] = {154, 183, 194, 200, 194, 183, 154};
  for (int i = 0; i < 7; ++i) {
    const LaneShot& r = Stage1FanA[7 + i];
    SCOPED_TRACE(7 + i);
    EXPECT_EQ(r.y, -20 + heights[i]);
    EXPECT_EQ(r.x, 7 + i == 9 ? 210.5f : 3);
    EXPECT_EQ(r.active, 7 + i == 9 ? 1 : 0);
    EXPECT_EQ(r.anim, 6);
    EXPECT_EQ(r.wave, 2);
  }
  EXPECT_EQ(Stage1FanA[6].y, kParkY);
  EXPECT_EQ(Stage1FanA[14].y, kParkY);
}

// A volley fired while two records of the previous one are still falling: the idle ones
// launch, the falling ones go back up to their place in the shape.
TEST_F(ShotSpawnerTest, VolleyOverAHalfFinishedOnePullsTheStragglersBack) {
  Stage2Boss.X = 20;
  Stage2Boss.Y = 10;
  for (int k : {0, 4}) {
    const LaneShot falling = {.anim = 1,
                              .wave = 0,
                              .x = 150.0f + k,
                              .y = 420,
                              .vx = 0,
                              .vy = 0,
                              .spare0 = 0,
                              .active = 1};
    Stage2FanG[k] = falling;
    Stage2FanK[k] = falling;
  }
  for (int k = 0; k < 5; ++k) {
    SpawnStage2FanG(k, 0);
    SpawnStage2FanK(k, 0);
  }
  const float arcY[] = {70, 93, 100, 93, 70};
  const float vX[] = {96, 118, 140, 162, 184};
  const float vY[] = {60, 83, 90, 83, 60};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const bool straggler = k == 0 || k == 4;
    EXPECT_EQ(Stage2FanG[k].active, 1);
    EXPECT_EQ(Stage2FanG[k].y, arcY[k]);
    EXPECT_EQ(Stage2FanG[k].x, straggler ? 150.0f + k : 220);  // the arc keeps its drift
    EXPECT_EQ(Stage2FanK[k].active, 1);
    EXPECT_EQ(Stage2FanK[k].x, vX[k]);  // the V puts it back whole
    EXPECT_EQ(Stage2FanK[k].y, vY[k]);
  }
}

// A timed stream launches record k and places record j; the streams pass j = k.
TEST_F(ShotSpawnerTest, SingleShotPlacesTheRecordItIsGiven) {
  Stage2Boss.X = -100.25f;
  Stage2Boss.Y = 5;
  SpawnStage2DiagonalE(3, 3);
  EXPECT_EQ(Stage2DiagonalE[3].active, 1);
  EXPECT_EQ(Stage2DiagonalE[3].x, 309.75f);
  EXPECT_EQ(Stage2DiagonalE[3].y, 95);
  SpawnStage1DropD(6, 8);
  EXPECT_EQ(Stage1DropD[6].active, 1);
  EXPECT_EQ(Stage1DropD[6].x, kParkX);
  EXPECT_EQ(Stage1DropD[8].active, 0);
  EXPECT_EQ(Stage1DropD[8].x, 0);
  EXPECT_EQ(Stage1DropD[8].y, 100);
}

// ---- Aimed spreads and rings ----------------------------------------------------------------

// The direction from the muzzle to the aim point, in (-pi/2, 3pi/2]; straight up when the aim
// point is on the muzzle.
double AimDirection(double ax, double ay) {
  if (ax == 0 && ay == 0) return 1.5 * kPiD;
  double d = std::atan2(ay, ax);
  if (d <= -kPiD / 2) d += 2 * kPiD;
  return d;
}

struct SpreadCase {
  const char* name;
  float playerX, playerY;
};

// Stage1SpreadD: groups of 5 from (200, 130) of the boss, aimed 10 pixels inside the ship.
TEST_F(ShotSpawnerTest, SpreadFansOutAboutTheShipInEveryQuadrant) {
  const SpreadCase cases[] = {
      {"straight below", 190, 400}, {"straight above", 190, 20}, {"on the muzzle", 190, 120},
      {"below left", 30, 500},      {"above left", 30, 10},      {"below right", 320, 600},
      {"above right", 330, 60},     {"level, left", 20, 120},    {"level, right", 350, 120},
  };
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkEnemyShotPools();
    PlayerX = c.playerX;
    PlayerY = c.playerY;
    for (int k = 10; k < 15; ++k) SpawnStage1SpreadD(k, 10);
    const double aim = AimDirection(c.playerX + 10 - 200.0, c.playerY + 10 - 130.0);
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(Stage1SpreadD[10 + i].angle, aim + (i - 2) * kPiD / 15, 2e-6) << i;
    }
  }
  // Straight below and straight above, the middle shot flies down and up the column.
  ParkEnemyShotPools();
  PlayerX = 190;
  PlayerY = 400;
  SpawnStage1SpreadD(2, 0);
  EXPECT_FLOAT_EQ(Stage1SpreadD[2].angle, static_cast<float>(kPiD / 2));
  PlayerY = 0;
  SpawnStage1SpreadD(7, 5);
  EXPECT_FLOAT_EQ(Stage1SpreadD[7].angle, static_cast<float>(1.5 * kPiD));
}

TEST_F(ShotSpawnerTest, FifteenShotSpreadSpans168Degrees) {
  Stage3Boss.X = 12;
  Stage3Boss.Y = 30;
  PlayerX = 40;
  PlayerY = 380;
  for (int k = 15; k < 30; ++k) SpawnStage3SpreadG(k, 15);
  const double aim = AimDirection(40 + 10 - 212.0, 380 + 10 - 160.0);
  for (int i = 0; i < 15; ++i) {
    EXPECT_NEAR(Stage3SpreadG[15 + i].angle, aim + (i - 7) * 12 * kPiD / 180, 2e-6) << i;
  }
  EXPECT_NEAR(Stage3SpreadG[22].angle, AimedHeading(212, 160, 50, 390), 1e-6);
  EXPECT_EQ(Stage3SpreadG[14].active, 0);
  EXPECT_EQ(Stage3SpreadG[30].active, 0);
}

// What the spread records carry besides the heading, in both record layouts.
TEST_F(ShotSpawnerTest, SpreadRecordsMuzzleAimAndSpeed) {
  Stage3Boss.X = -40;
  Stage3Boss.Y = 12.5f;
  PlayerX = 100;
  PlayerY = 300;
  Stage3SpreadV[4].wave = 3;
  SpawnStage3SpreadV(4, 3);  // 14-word records, muzzle (60, 100), aim 20, 150 px/s
  const AngledShot<14>& v = Stage3SpreadV[4];
  EXPECT_EQ(v.active, 1);
  EXPECT_EQ(v.x, 20);
  EXPECT_EQ(v.originX, 20);
  EXPECT_EQ(v.y, 112.5f);
  EXPECT_EQ(v.originY, 112.5f);
  EXPECT_EQ(v.aimX, 100);
  EXPECT_EQ(v.aimY, 207.5f);
  EXPECT_EQ(v.speed, 150);
  EXPECT_EQ(v.wave, 3);
  SpawnStage2SpreadC(0, 0);  // 16-word records, muzzle (360, 130), aim 10, 220 px/s
  const AngledShot<16>& c = Stage2SpreadC[0];
  EXPECT_EQ(c.x, 360);
  EXPECT_EQ(c.y, 130);
  EXPECT_EQ(c.aimX, -250);
  EXPECT_EQ(c.aimY, 180);
  EXPECT_EQ(c.speed, 220);
  // Aiming left: the heading points left, down the 11-shot group's first place.
  EXPECT_NEAR(c.angle, AimDirection(-250, 180) - 60 * kPiD / 180, 2e-6);
}

// A ring's record k flies k x 30 degrees round from the ship, counted over the whole pool.
TEST_F(ShotSpawnerTest, RingStepsThirtyDegreesFromTheShip) {
  Stage2Boss.X = 4;
  Stage2Boss.Y = 6;
  PlayerX = 250;
  PlayerY = 480;
  const double aim = AimDirection(270 - 144.0, 500 - 136.0);
  for (int k : {0, 1, 11, 12, 13, 71}) {
    SpawnStage2SpreadJ(k);  // muzzle (340, 130)
    SpawnStage2SpreadI(k);  // muzzle (140, 130)
    EXPECT_NEAR(Stage2SpreadI[k].angle, aim + k * kPiD / 6, 4e-6) << k;
    EXPECT_EQ(Stage2SpreadI[k].speed, 140);
    EXPECT_EQ(Stage2SpreadI[k].x, 144);
    EXPECT_EQ(Stage2SpreadJ[k].x, 344);
  }
  EXPECT_NEAR(Stage2SpreadJ[0].angle, AimDirection(270 - 344.0, 500 - 136.0), 1e-6);
  // Record 13 starts a turn past record 1's heading: the same direction.
  EXPECT_NEAR(std::remainder(Stage2SpreadI[13].angle - Stage2SpreadI[1].angle, 2 * kPiD), 0, 4e-6);
}

// ---- Spirals and curl shots -----------------------------------------------------------------

TEST_F(ShotSpawnerTest, SpiralShotsLieRoundTheCircleInOrder) {
  Stage1Boss.X = 30;
  Stage1Boss.Y = -200;
  SpawnStage1RingG(35, 35);
  SpawnStage1RingH(9, 9);
  SpawnStage1RingJ(0, 0);
  EXPECT_FLOAT_EQ(Stage1RingG[35].angle, static_cast<float>(-350 * kPiD / 180));
  EXPECT_EQ(Stage1RingH[9].angle, static_cast<float>(kPiD / 2));
  EXPECT_EQ(Stage1RingJ[0].angle, 0);
  EXPECT_EQ(Stage1RingG[35].x, 240);
  EXPECT_EQ(Stage1RingG[35].y, -70);
  EXPECT_EQ(Stage1RingJ[0].x, 330);
  EXPECT_EQ(Stage1RingH[9].speed, 110);
}

// Curl shots start in whole pixels: the boss's position cut toward zero, not rounded down.
TEST_F(ShotSpawnerTest, CurlShotStartsAtTheTruncatedBoss) {
  Stage3Boss.X = -40.7f;
  Stage3Boss.Y = 12.9f;
  SpawnStage3CurlA(3);
  EXPECT_EQ(Stage3CurlA[3].active, 1);
  EXPECT_EQ(Stage3CurlA[3].x, 95);
  EXPECT_EQ(Stage3CurlA[3].y, 147);
  EXPECT_EQ(Stage3CurlA[3].step, 20);
  EXPECT_EQ(Stage3CurlA[3].phase, 0);
  Stage3Boss.X = 300.9f;
  Stage3Boss.Y = -0.5f;
  SpawnStage3CurlF(49);
  EXPECT_EQ(Stage3CurlF[49].x, 565);
  EXPECT_EQ(Stage3CurlF[49].y, 105);
}

}  // namespace
