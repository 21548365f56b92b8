// The ship's weapons: how often each fires while its key is held, where a volley starts, how
// the shots, missiles and bombs move, and where they are parked once they leave the field.
#include "game/weapons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/beam_anchors.h"
#include "game/game_state.h"
#include "game/player_weapons.h"
#include "game/weapons_motion.h"
#include "platform/platform_state.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

class Weapons : public ::testing::Test {
 protected:
  // Each test starts in stage 3 (scene 3 here) with the ship's corner set as below.
  void SetUp() override {
    program_.LoadStandInAssets();
    StartNewGameAt(3);
    // A ship corner off whole pixels: every launch truncates it to (150, 400).
    PlayerX = 150.75f;
    PlayerY = 400.5f;
  }
  // Sets PowerUp and PowerLevel together, to 1 or 0.
  static void PowerUpShip(bool on) { PowerUp = PowerLevel = on ? 1 : 0; }
  GameProgram program_;
};

// --- cadences --------------------------------------------------------------------------------

struct CadenceCase {
  // fire runs one beat of a weapon's cadence, and beat is that weapon's beat counter. A volley
  // goes out every period beats, and the counter returns to 0 on beat wrapAt. For example, main: 4
  // * 25 = 100, and missiles: 3 * 49 = 147.
  const char* name;
  void (*fire)();
  int* beat;
  int period, volleys, wrapAt;
  int firstRepeat;  // the first k whose records were already used earlier in the cycle
  // Whether the k-th volley of the cycle (k from 1) has been launched.
  std::function<bool(int k)> launched;
};

// Wraps FireBombRing(0) as a function with no arguments, so that it fits the table's fire pointer.
void FireBombs() {
  FireBombRing(0);
}

// Unpowered, each volley shows in one lane: the main, wide and fan shots' lane 0 slot k, the
// missiles' lane 2 slot k (lanes 0 and 1 need the power-up), the bombs' group k mod 8.
const CadenceCase kCadences[] = {
    {"main", FireMainShots, &MainShotBeat, 4, 25, 100, 26,
     [](int k) { return MainShots[k].active == 1; }},
    {"wide", FireWideShots, &WideShotBeat, 4, 25, 100, 26,
     [](int k) { return WideShots[k].active == 1; }},
    {"fan", FireFanShots, &FanShotBeat, 4, 25, 100, 26,
     [](int k) { return FanShots[k].active == 1; }},
    {"missiles", FireMissiles, &MissileBeat, 3, 49, 147, 50,
     [](int k) { return Missiles[100 + k].active == 1; }},
    {"bomb ring", FireBombs, &BombBeat, 3, 15, 48, 9,
     [](int k) { return BombShots[5 * (k % 8)].active == 1; }},
};

// Each weapon is checked beat by beat through one full cycle, from a new game.
TEST_F(Weapons, EachWeaponFiresOnItsBeatsThroughItsSlotsAndStartsAgain) {
  for (const CadenceCase& c : kCadences) {
    SCOPED_TRACE(c.name);
    StartNewGameAt(3);
    for (int n = 1; n <= c.wrapAt; ++n) {
      c.fire();
      // k is the number of volleys due by beat n. For main at beat 9, k is 2, and volley 3 must
      // still be idle.
      const int k = n / c.period;
      // The volley of this beat has gone out, the next one not yet.
      if (n % c.period == 0 && k <= c.volleys) {
        ASSERT_TRUE(c.launched(k)) << "beat " << n;
      }
      // This is checked only while volley k+1's record has not been used earlier in the cycle.
      // Bomb volley 9 reuses group 1, which volley 1 already launched.
      if (k + 1 < c.firstRepeat && n % c.period != 0) {
        ASSERT_FALSE(c.launched(k + 1)) << "beat " << n;
      }
      // The counter equals the beat number until the cycle's last beat, where it drops back to 0
      // (main at beat 100).
      ASSERT_EQ(*c.beat, n == c.wrapAt ? 0 : n);
    }
  }
}

// Powered, a full cycle of each weapon fills every lane. Records come in lanes of 26 (shots) or 50
// (missiles). Slots 1 to 25 (or 1 to 49) end up active, and slot 0 of each lane stays idle.
TEST_F(Weapons, SlotZeroOfEveryLaneIsNeverUsed) {
  PowerUpShip(true);
  for (int n = 0; n < 100; ++n) {
    FireMainShots();
    FireWideShots();
    FireFanShots();
  }
  for (int n = 0; n < 147; ++n) FireMissiles();
  for (int lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(MainShots[26 * lane].active, 0);
    EXPECT_EQ(WideShots[26 * lane].active, 0);
    for (int k = 1; k <= 25; ++k) EXPECT_EQ(MainShots[26 * lane + k].active, 1);
  }
  // The fan has six lanes, records 0 to 155, against three for main and wide.
  for (int lane = 0; lane < 6; ++lane) EXPECT_EQ(FanShots[26 * lane].active, 0);
  for (int lane = 0; lane < 4; ++lane) {
    EXPECT_EQ(Missiles[50 * lane].active, 0);
    for (int k = 1; k <= 49; ++k) EXPECT_EQ(Missiles[50 * lane + k].active, 1);
  }
}

// The flag survives the first 146 missile beats and is zeroed on beat 147, the beat on which the
// missile counter wraps to 0.
TEST_F(Weapons, MissileCycleClearsTheShotClearFlag) {
  ClearShots = 7;
  for (int n = 0; n < 146; ++n) FireMissiles();
  EXPECT_EQ(ClearShots, 7);
  FireMissiles();
  EXPECT_EQ(ClearShots, 0);
}

TEST_F(Weapons, BombRingReleasesGroupOneFirstAndGroupZeroOnTheTwentyFourthBeat) {
  for (int n = 1; n <= 24; ++n) {
    FireBombRing(0);
    for (int i = 0; i < 40; ++i) {
      const int group = i / 5;
      // Groups 1 to 7 at beats 3 to 21, group 0 at 24.
      const bool out = group == 0 ? n >= 24 : n >= 3 * group;
      ASSERT_EQ(BombShots[i].active, out ? 1 : 0) << "beat " << n << " bomb " << i;
    }
  }
}

// Holding Shift and C together calls the main cadence twice a frame: a volley every 2nd frame.
TEST_F(Weapons, TwoKeysOfOneWeaponDoubleItsRate) {
  // One frame is stepped first so that the keys go down on a fresh frame.
  StepFrame(kSixteenth);
  PressKey(VK_SHIFT);
  PressKey('C');
  StepFrame(kSixteenth);  // first frame of the press: nothing
  EXPECT_EQ(MainShotBeat, 0);
  // Six frames, each calling the main cadence twice, make 12 beats. With a period of 4, that is a
  // volley every second frame.
  StepFrames(6, kSixteenth);
  EXPECT_EQ(MainShotBeat, 12);
}

// --- launches --------------------------------------------------------------------------------

struct LaunchCase {
  // record is the pool index checked after spawn. active is whether it must have launched. x, y,
  // dx and dy are its expected values.
  const char* name;
  bool powered;
  void (*spawn)();
  PlayerShot* pool;
  int record;
  bool active;
  int x, y, dx, dy;  // dx 77: the lane keeps the sideways step it had
};

// Slot 1 of lanes 0, 1 and 2, at 26 records per lane.
void SpawnMain() {
  SpawnMainShots(1, 27, 53);
}
void SpawnWide() {
  SpawnWideShots(1, 27, 53);
}
// Slot 1 of each of the fan's six lanes: 1 + 26 * lane.
void SpawnFan() {
  SpawnFanShots(1, 27, 53, 79, 105, 131);
}

// Ship at (150, 400).
// clang-format off
const LaunchCase kLaunches[] = {
    {"main centre", false, SpawnMain, MainShots, 1, true, 150, 362, 77, 10},
    {"main left unpowered", false, SpawnMain, MainShots, 27, false, 0, 0, 77, 0},
    {"main centre powered", true, SpawnMain, MainShots, 1, true, 150, 362, 77, 20},
    {"main left powered", true, SpawnMain, MainShots, 27, true, 135, 362, 4, 20},
    {"main right powered", true, SpawnMain, MainShots, 53, true, 165, 362, 4, 20},
    {"wide centre", false, SpawnWide, WideShots, 1, true, 150, 362, 77, 10},
    {"wide right unpowered", false, SpawnWide, WideShots, 53, false, 0, 0, 77, 0},
    {"wide left powered", true, SpawnWide, WideShots, 27, true, 120, 362, 6, 20},
    {"wide right powered", true, SpawnWide, WideShots, 53, true, 180, 362, 6, 20},
    {"fan forward", false, SpawnFan, FanShots, 1, true, 150, 362, 77, 10},
    {"fan lane 1", false, SpawnFan, FanShots, 27, true, 135, 428, 2, 10},
    {"fan lane 2", false, SpawnFan, FanShots, 53, true, 135, 428, 1, 10},
    {"fan back", false, SpawnFan, FanShots, 79, true, 150, 428, 77, 10},
    {"fan lane 4", false, SpawnFan, FanShots, 105, true, 165, 428, 1, 10},
    {"fan lane 5", false, SpawnFan, FanShots, 131, true, 165, 428, 2, 10},
    {"fan forward powered", true, SpawnFan, FanShots, 1, true, 150, 362, 77, 20},
    {"fan lane 1 powered", true, SpawnFan, FanShots, 27, true, 135, 428, 4, 20},
    {"fan lane 2 powered", true, SpawnFan, FanShots, 53, true, 135, 428, 2, 20},
    {"fan back powered", true, SpawnFan, FanShots, 79, true, 150, 428, 77, 20},
    {"fan lane 4 powered", true, SpawnFan, FanShots, 105, true, 165, 428, 2, 20},
    {"fan lane 5 powered", true, SpawnFan, FanShots, 131, true, 165, 428, 4, 20},
};
// clang-format on

TEST_F(Weapons, VolleysStartAtTheShipInEveryLane) {
  for (const LaunchCase& c : kLaunches) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new game and puts the ship back at the same corner, so no earlier
    // case's records or flags carry over.
    StartNewGameAt(3);
    PlayerX = 150.75f;
    PlayerY = 400.5f;
    PowerUpShip(c.powered);
    // Every dx is set to 77 beforehand, so a launch that leaves dx alone is seen as 77 in the
    // table.
    for (PlayerShot* pool : {MainShots, WideShots}) {
      for (int i = 0; i < 78; ++i) pool[i].dx = 77;
    }
    for (PlayerShot& s : FanShots) s.dx = 77;
    c.spawn();
    const PlayerShot& s = c.pool[c.record];
    EXPECT_EQ(s.active, c.active ? 1 : 0);
    if (!c.active) continue;
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.dx, c.dx);
    EXPECT_EQ(s.dy, c.dy);
  }
}

// Records 1, 51, 101 and 151 are slot 1 of missile lanes 0 to 3. Unpowered, only lanes 2 and 3
// launch. Even lanes start at x 162 (ship + 12) and odd lanes at 178 (ship + 28), all at y 410
// with phase 0.
TEST_F(Weapons, MissilesLeaveBothSidesOfTheShipAndTheInnerLanesNeedThePowerUp) {
  struct Case {
    bool powered;
    int record;
    bool active;
    int x;
  };
  const Case cases[] = {
      {false, 1, false, 0}, {false, 51, false, 0}, {false, 101, true, 162}, {false, 151, true, 178},
      {true, 1, true, 162}, {true, 51, true, 178}, {true, 101, true, 162},  {true, 151, true, 178},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    StartNewGameAt(3);
    PlayerX = 150.75f;
    PlayerY = 400.5f;
    PowerUpShip(c.powered);
    SpawnMissiles(1, 51, 101, 151);
    const CurlShot& m = Missiles[c.record];
    EXPECT_EQ(m.active, c.active ? 1 : 0);
    if (!c.active) continue;
    EXPECT_EQ(m.x, c.x);
    EXPECT_EQ(m.y, 410);
    EXPECT_EQ(m.phase, 0);
  }
}

TEST_F(Weapons, FlashesAndSoundComeOnlyWithTheCentreShot) {
  PowerUpShip(true);
  // The centre record is busy, so the side lane 27 still launches, but without the centre shot no
  // flash comes.
  MainShots[1].active = 1;  // still in flight
  SpawnMainShots(1, 27, 53);
  EXPECT_EQ(MainShots[27].active, 1);
  EXPECT_EQ(MainShotFlash, 0);

  // With all fan lanes idle, the fan sets both its own flash and the main flash.
  SpawnFanShots(1, 27, 53, 79, 105, 131);
  EXPECT_EQ(FanShotFlash, 1);
  EXPECT_EQ(MainShotFlash, 1);  // the fan's back lane shows the main flash

  MainShotFlash = FanShotFlash = 0;
  // The fan's centre (2) and back (80) records are busy. Side lane 28 still launches, but neither
  // flash is set.
  FanShots[2].active = 1;
  FanShots[80].active = 1;
  SpawnFanShots(2, 28, 54, 80, 106, 132);
  EXPECT_EQ(FanShotFlash, 0);
  EXPECT_EQ(MainShotFlash, 0);
  EXPECT_EQ(FanShots[28].active, 1);
}

// Unpowered main and wide volleys, and a powered wide volley, leave every anchor's follow at 0.
// Only the powered main volley sets it.
TEST_F(Weapons, PoweredMainVolleyMakesEveryBeamAnchorFollowTheShip) {
  SpawnMainShots(1, 27, 53);
  SpawnWideShots(1, 27, 53);
  PowerUpShip(true);
  SpawnWideShots(2, 28, 54);
  for (const BeamAnchor& a : BeamAnchors) EXPECT_EQ(a.follow, 0);
  // Even when every lane of the volley is still in flight.
  MainShots[2].active = MainShots[28].active = MainShots[54].active = 1;
  SpawnMainShots(2, 28, 54);
  for (const BeamAnchor& a : BeamAnchors) EXPECT_EQ(a.follow, 1);
}

// Each spawner leaves an active record as it was. The main shot keeps (40, 50), bomb 3 keeps x 11,
// and missile 101 keeps x 5 and phase 2.5.
TEST_F(Weapons, SpawnersFillOnlyIdleRecords) {
  MainShots[5] = {40, 50, 0, 10, 1};
  SpawnMainShots(5, 31, 57);
  EXPECT_EQ(MainShots[5].x, 40);
  EXPECT_EQ(MainShots[5].y, 50);
  BombShots[3] = {};
  BombShots[3].active = 1;
  BombShots[3].x = 11;
  SpawnBombShot(3);
  EXPECT_EQ(BombShots[3].x, 11);
  Missiles[101] = {5, 6, 0, 0, 2.5f, 1};
  SpawnMissiles(1, 51, 101, 151);
  EXPECT_EQ(Missiles[101].x, 5);
  EXPECT_EQ(Missiles[101].phase, 2.5f);
}

// --- motion ----------------------------------------------------------------------------------

struct StepCase {
  const char* name;
  const ShotPoolMotion* pool;
  int lane;
  int toX, toY;  // from (100, 300) with dx 4, dy 20
};

// Main and wide side lanes move sideways by dx while climbing by dy. Fan lanes 1 to 5 move down
// instead, for example lane 1 from (100, 300) to (96, 320).
const StepCase kSteps[] = {
    {"main centre", &kMainShotMotion, 0, 100, 280}, {"main left", &kMainShotMotion, 1, 96, 280},
    {"main right", &kMainShotMotion, 2, 104, 280},  {"wide centre", &kWideShotMotion, 0, 100, 280},
    {"wide left", &kWideShotMotion, 1, 96, 280},    {"wide right", &kWideShotMotion, 2, 104, 280},
    {"fan forward", &kFanShotMotion, 0, 100, 280},  {"fan lane 1", &kFanShotMotion, 1, 96, 320},
    {"fan lane 2", &kFanShotMotion, 2, 96, 320},    {"fan back", &kFanShotMotion, 3, 100, 320},
    {"fan lane 4", &kFanShotMotion, 4, 104, 320},   {"fan lane 5", &kFanShotMotion, 5, 104, 320},
};

// Both frame lengths must give the same whole-pixel step, so the motion is per frame and not
// scaled by FrameSeconds.
TEST_F(Weapons, EachLaneStepsWholePixelsPerFrameWhateverTheFrameTime) {
  for (float seconds : {kSixteenth, kEighth}) {
    FrameSeconds = seconds;
    for (const StepCase& c : kSteps) {
      SCOPED_TRACE(c.name);
      // Record 3 of the lane, at 26 records per lane.
      const int i = 26 * c.lane + 3;
      c.pool->records[i] = {100, 300, 4, 20, 1};
      MovePlayerShot(*c.pool, i);
      EXPECT_EQ(c.pool->records[i].x, c.toX);
      EXPECT_EQ(c.pool->records[i].y, c.toY);
      EXPECT_EQ(c.pool->records[i].active, 1);
    }
  }
}

TEST_F(Weapons, ShotsLeaveTheFieldAtTheTopAndFanShotsAlsoAtTheBottom) {
  struct Case {
    const char* name;
    const ShotPoolMotion* pool;
    int lane;
    int y, x;
    bool parked;
  };
  // Each shot moves 10 per frame. Main at -50 reaches -60 and stays, while -51 reaches -61 and is
  // parked at (5000, 5000). Fan back lane at 591 goes down to 601 and is parked.
  const Case cases[] = {
      {"main at -50", &kMainShotMotion, 0, -50, 100, false},  // -60 exactly stays
      {"main at -51", &kMainShotMotion, 0, -51, 100, true},
      {"main far below", &kMainShotMotion, 0, 900, 100, false},  // no bottom bound
      {"main far left", &kMainShotMotion, 1, 300, -400, false},  // no sideways bound
      {"fan back at 590", &kFanShotMotion, 3, 590, 100, false},  // 600 exactly stays
      {"fan back at 591", &kFanShotMotion, 3, 591, 100, true},
      {"fan forward at -51", &kFanShotMotion, 0, -51, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int i = 26 * c.lane + 2;
    c.pool->records[i] = {c.x, c.y, 0, 10, 1};
    MovePlayerShot(*c.pool, i);
    const PlayerShot& s = c.pool->records[i];
    EXPECT_EQ(s.active, c.parked ? 0 : 1);
    if (c.parked) {
      EXPECT_EQ(s.x, 5000);
      EXPECT_EQ(s.y, 5000);
    }
  }
}

// Lane 0 slides left, turns up and drifts right; lane 2 drifts less after phase 22; lanes 1
// and 3 mirror them. Between two bands, and above the last, a missile does not move.
TEST_F(Weapons, MissileHookBandsAndTheirGaps) {
  struct Case {
    float phase;
    PixelStep lane0, lane2;
  };
  // clang-format off
  const Case cases[] = {
      {0, {-6, 0}, {-6, 0}},       {3, {-6, 0}, {-6, 0}},     {3.5f, {0, 0}, {0, 0}},
      {4, {-6, -3}, {-6, -3}},     {6.5f, {0, 0}, {0, 0}},    {9, {-6, -6}, {-6, -6}},
      {10, {-3, -6}, {-3, -6}},    {15, {0, -6}, {0, -6}},    {16, {1, -6}, {1, -6}},
      {21, {2, -6}, {2, -6}},      {21.5f, {0, 0}, {0, 0}},   {22, {3, -6}, {3, -6}},
      {25, {4, -6}, {3, -6}},      {27.5f, {0, 0}, {3, -6}},  {28, {5, -6}, {3, -6}},
      {200, {5, -6}, {3, -6}},     {200.5f, {0, 0}, {3, -6}}, {250, {0, 0}, {3, -6}},
      {250.5f, {0, 0}, {0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // MissileStep takes the record index, so 50 * lane + 7 picks a lane. Odd lanes negate x. At
    // phase 25, lane 0 steps (4, -6), lane 1 (-4, -6), lane 2 (3, -6) and lane 3 (-3, -6). Lane
    // 0's last band ends before 250, while lane 2's runs to 250.
    SCOPED_TRACE(c.phase);
    for (int lane = 0; lane < 4; ++lane) {
      const PixelStep want = lane < 2 ? c.lane0 : c.lane2;
      const int mirror = lane % 2 == 1 ? -1 : 1;
      const PixelStep got = MissileStep(50 * lane + 7, c.phase);
      EXPECT_EQ(got.x, mirror * want.x) << "lane " << lane;
      EXPECT_EQ(got.y, want.y) << "lane " << lane;
    }
  }
}

TEST_F(Weapons, MissilePhaseFollowsTheClockAndTheMissileLeavesAtTheTop) {
  FrameSeconds = kSixteenth;
  // Record 60 is in lane 1, so the slide is mirrored to +6. Phase grows 1.25 per sixteenth-second
  // frame: 1.25 gives x 106, 2.5 gives 112, 3.75 falls in the gap and x stays 112, and 5 gives
  // (118, 297).
  Missiles[60] = {100, 300, 0, 20, 0, 1};  // lane 1
  MoveMissile(60);                         // phase 1.25: slides right
  EXPECT_EQ(Missiles[60].phase, 1.25f);
  EXPECT_EQ(Missiles[60].x, 106);
  EXPECT_EQ(Missiles[60].y, 300);
  MoveMissile(60);
  MoveMissile(60);  // 3.75: between two bands
  EXPECT_EQ(Missiles[60].x, 112);
  MoveMissile(60);  // 5: up and right
  EXPECT_EQ(Missiles[60].x, 118);
  EXPECT_EQ(Missiles[60].y, 297);

  // Record 160 in lane 3 at phase 40 climbs 6, to y -61. It is parked at (5000, 5000) with its
  // phase back at 0.
  Missiles[160] = {100, -55, 0, 20, 40, 1};
  MoveMissile(160);
  EXPECT_EQ(Missiles[160].active, 0);
  EXPECT_EQ(Missiles[160].x, 5000);
  EXPECT_EQ(Missiles[160].y, 5000);
  EXPECT_EQ(Missiles[160].phase, 0);
}

TEST_F(Weapons, BombRingCoversEveryTenDegreesFromTwenty) {
  for (int i = 0; i < 40; ++i) {
    SpawnBombShot(i);
    const BombShot& b = BombShots[i];
    // Every bomb starts at the truncated ship corner minus 10 on each axis, (140, 390), with speed
    // -30.
    EXPECT_EQ(b.x, 140);
    EXPECT_EQ(b.y, 390);
    EXPECT_EQ(b.speed, -30);
    // Flown backwards: the travel heading is half a turn from the stored angle.
    const double travel = std::fmod(b.angle + 3.14159265358979323846, 2 * 3.14159265358979323846);
    const double want =
        std::fmod((20.0 + 10.0 * i) * 3.14159265358979323846 / 180, 2 * 3.14159265358979323846);
    // The remainder compares the two headings modulo a full turn. Bombs 34 to 39 pass 360 degrees,
    // for example bomb 39 at 410.
    EXPECT_NEAR(std::remainder(travel - want, 2 * 3.14159265358979323846), 0, 1e-5) << i;
  }
}

TEST_F(Weapons, BombsMoveThirtyPixelsAFrameTruncatedPerAxis) {
  struct Case {
    int bomb;
    int dx, dy;
  };
  // Straight down, left, up and right, and two slants (40 and 130 degrees).
  const Case cases[] = {{7, 0, 30},  {16, -30, 0}, {25, 0, -30},
                        {34, 30, 0}, {2, 22, 19},  {11, -19, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bomb);
    SpawnBombShot(c.bomb);
    BombShots[c.bomb].x = 180;
    BombShots[c.bomb].y = 300;
    MoveBomb(c.bomb);
    EXPECT_EQ(BombShots[c.bomb].x, 180 + c.dx);
    EXPECT_EQ(BombShots[c.bomb].y, 300 + c.dy);
    EXPECT_EQ(BombShots[c.bomb].active, 1);
  }
}

TEST_F(Weapons, BombsLeavingTheFieldGoBackToTheirStartOfRunPlace) {
  struct Case {
    int bomb;  // 34 flies right, 16 left, 7 down, 25 up
    int x, y;
    bool parked;
  };
  // Each bomb moves 30 from its start. A bomb leaves past x 360 or -80, or past y 600 or -80. For
  // example, 330 + 30 = 360 stays, while 331 reaches 361 and is parked at (-500, 500).
  const Case cases[] = {{34, 330, 300, false}, {34, 331, 300, true}, {16, -50, 300, false},
                        {16, -51, 300, true},  {7, 100, 570, false}, {7, 100, 571, true},
                        {25, 100, -50, false}, {25, 100, -51, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x * 1000 + c.y);
    // The record is made idle first, because the spawner only fills idle records.
    BombShots[c.bomb].active = 0;
    SpawnBombShot(c.bomb);
    BombShots[c.bomb].x = c.x;
    BombShots[c.bomb].y = c.y;
    MoveBomb(c.bomb);
    EXPECT_EQ(BombShots[c.bomb].active, c.parked ? 0 : 1);
    if (c.parked) {
      EXPECT_EQ(BombShots[c.bomb].x, -500);
      EXPECT_EQ(BombShots[c.bomb].y, 500);
    }
  }
}

}  // namespace
