// The player's ship: key steering with its one-frame edge, clamps, mouse steering, the death
// explosion with its life cost, the respawn guard and the invincible ship.
#include "game/ship.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "game/game_state.h"
#include "game/player_weapons.h"
#include "game/ship_explosion.h"
#include "platform/crt_math.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/system/win_messages.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

// Two different colours so that PixelAt can tell ship, flame and empty (0) apart.
constexpr std::uint32_t kShipColour = 0x40C0FF;
constexpr std::uint32_t kFlameColour = 0xFF8020;

// Builds the ship and flame sheets from drawn pictures, starts a game at scene 3 and runs 1/8 s
// frames. At 160 px/s that is 20 pixels a frame.
class Ship : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.host().UseEmbeddedResources(false);
    // The ship is the cell (180, 0)-(240, 70) of its sheet; the rest of the sheet stays
    // transparent so a picture shows exactly where the ship was drawn.
    program_.AddAllAssets({"IMAGE/MYME1.BMP", "IMAGE/MYME1F1.BMP"});
    program_.AddPicture("IMAGE/MYME1.BMP", 240, 70,
                        [](int x, int) { return x >= 180 ? kShipColour : 0u; });
    // The flame sheet is 180 wide, which gives the three flame cells of 60 pixels that
    // FlameShowsFromClock70 steps through.
    program_.AddPicture("IMAGE/MYME1F1.BMP", 180, 80, [](int, int) { return kFlameColour; });
    program_.LoadAssets();
    StartNewGameAt(3);
    FrameSeconds = kEighth;
  }

  // Keys are only read by MovePlayer. A key moves the ship from its second poll, so callers poll
  // twice.
  void Hold(std::initializer_list<int> keys) {
    for (int vk : keys) program_.host().SetKeyDown(vk, true);
  }
  // Only the arrow keys are released; fire keys are released by the test that pressed them.
  void ReleaseAll() {
    for (int vk : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) program_.host().SetKeyDown(vk, false);
  }
  // The screen is cleared first, so the pixel read shows only this update's drawing.
  std::uint32_t PixelAfterDraw(int x, int y) {
    zvDraw::ClearScreen();
    UpdatePlayerShip();
    zvDraw::Present();
    return program_.host().PixelAt(x, y);
  }

  GameProgram program_;
};

TEST_F(Ship, AKeyMovesTheShipOnlyFromItsSecondFrame) {
  PlayerX = 150;
  Hold({VK_RIGHT});
  MovePlayer();
  EXPECT_EQ(PlayerX, 150.0f) << "the frame of the press does nothing";
  MovePlayer();
  EXPECT_EQ(PlayerX, 170.0f) << "160 px/s for 1/8 s";
  MovePlayer();
  EXPECT_EQ(PlayerX, 190.0f);
  ReleaseAll();
  MovePlayer();
  EXPECT_EQ(PlayerX, 190.0f);
  // Releasing the key also zeroes the velocity, so the ship does not drift on.
  EXPECT_EQ(PlayerVX, 0.0f);
}

// Type 1 moves 20 pixels in 1/8 s and type 2 moves 25, that is 160 and 200 px/s. Type 0 and the
// input lock keep the ship still.
TEST_F(Ship, HeldKeysSetTheVelocityByShipType) {
  struct Case {
    const char* name;
    std::initializer_list<int> keys;
    int shipType;
    int inputLock;
    float dx, dy;
  };
  const Case cases[] = {
      {"left", {VK_LEFT}, 1, 0, -20, 0},
      {"right wins over left", {VK_LEFT, VK_RIGHT}, 1, 0, 20, 0},
      {"up", {VK_UP}, 1, 0, 0, -20},
      {"down wins over up", {VK_UP, VK_DOWN}, 1, 0, 0, 20},
      {"diagonal", {VK_LEFT, VK_DOWN}, 1, 0, -20, 20},
      {"faster type 2", {VK_RIGHT, VK_UP}, 2, 0, 25, -25},
      {"no ship on the title", {VK_RIGHT, VK_DOWN}, 0, 0, 0, 0},
      {"input lock", {VK_RIGHT, VK_DOWN}, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReleaseAll();
    MovePlayer();
    // Two released polls make every key read as up, so the next press starts from its edge again.
    MovePlayer();  // every key reads up again
    ShipType = c.shipType;
    InputLock = c.inputLock;
    PlayerX = 150;
    PlayerY = 380;
    Hold(c.keys);
    MovePlayer();
    MovePlayer();
    EXPECT_EQ(PlayerX, 150 + c.dx);
    EXPECT_EQ(PlayerY, 380 + c.dy);
  }
}

TEST_F(Ship, ShipIsClampedToTheLowerFieldArea) {
  struct Case {
    int key;
    float x, y;
    float wantX, wantY;
  };
  const Case cases[] = {
      {VK_LEFT, 5, 300, 0, 300},
      {VK_RIGHT, 295, 300, 300, 300},
      {VK_UP, 150, 230, 150, 220},
      {VK_DOWN, 150, 530, 150, 540},
      // Only the moved axis changes, but a corner set out of bounds is pulled in on both.
      {VK_RIGHT, 150, 100, 170, 220},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ReleaseAll();
    MovePlayer();
    MovePlayer();
    Hold({c.key});
    // The spot is set after the press frame, so the single moving poll starts from the case's
    // spot. The allowed area is x 0 to 300 and y 220 to 540: for example 295 + 20 = 315 is pulled
    // to 300.
    MovePlayer();  // the press
    PlayerX = c.x;
    PlayerY = c.y;
    MovePlayer();
    EXPECT_EQ(PlayerX, c.wantX);
    EXPECT_EQ(PlayerY, c.wantY);
  }
}

TEST_F(Ship, StageOneHoldsTheShipUntilClock150) {
  StartNewGameAt(2);
  Hold({VK_RIGHT});
  // 1/8 s frames advance stage 1's clock by 2.5: the 60th frame reaches 150.
  StepFrames(59, kEighth);
  EXPECT_EQ(StageClock, 147.5f);
  EXPECT_EQ(PlayerX, FieldLeft + 150.0f);
  EXPECT_EQ(GameKeyStates[1], 0) << "no key is polled before the gate";
  StepFrame(kEighth);
  EXPECT_EQ(StageClock, 150.0f);
  EXPECT_EQ(PlayerX, FieldLeft + 150.0f) << "the first poll only sees the press";
  StepFrame(kEighth);
  EXPECT_EQ(PlayerX, FieldLeft + 170.0f);
}

// After the press frame one moving frame of 20 pixels leaves the ship at FieldLeft + 130, so both
// scenes start it at FieldLeft + 150.
TEST_F(Ship, LaterStagesMoveTheShipFromTheirFirstFrames) {
  for (int scene : {3, 6}) {
    SCOPED_TRACE(scene);
    StartNewGameAt(scene);
    ReleaseAll();
    StepFrames(2, kEighth);
    Hold({VK_LEFT});
    StepFrames(2, kEighth);
    EXPECT_EQ(PlayerX, FieldLeft + 130.0f);
  }
}

// The draw uses the old spot (100, 300). Only then is the corner set 30 pixels up-left of the
// cursor: (230, 330) gives (200, 300).
TEST_F(Ship, MouseSteeringDrawsTheShipWhereItWasThenPutsItUnderTheCursor) {
  KeySteering = 0;
  MouseSteering = 1;
  PlayerX = 100;
  PlayerY = 300;
  MouseX = 230;
  MouseY = 330;
  EXPECT_EQ(PixelAfterDraw(100 + 10, 300 + 10), kShipColour);
  EXPECT_EQ(program_.host().PixelAt(200 + 10, 300 + 10), 0u);
  EXPECT_EQ(PlayerX, 200.0f);
  EXPECT_EQ(PlayerY, 300.0f);
}

// The corner is the cursor less 30 on each axis, and MovePlayer later pulls it into x 0 to 300 and
// y 220 to 540. For example (359, 599) gives (329, 569), then (300, 540).
TEST_F(Ship, MouseSteeringIsClampedOnlyWhenTheShipMoves) {
  KeySteering = 0;
  MouseSteering = 1;
  struct Case {
    unsigned mouseX, mouseY;
    float cornerX, cornerY;    // right after the ship update
    float clampedX, clampedY;  // after the move of the same frame
  };
  const Case cases[] = {
      {200, 400, 170, 370, 170, 370},
      // Near the window's top-left the corner lies left of and above the field: pulled to
      // the field's edge and the top of the ship's area, not to the far right.
      {10, 20, -20, -10, 0, 220},
      {359, 599, 329, 569, 300, 540},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mouseX);
    MouseX = c.mouseX;
    MouseY = c.mouseY;
    UpdatePlayerShip();
    EXPECT_EQ(PlayerX, c.cornerX);
    EXPECT_EQ(PlayerY, c.cornerY);
    MovePlayer();
    EXPECT_EQ(PlayerX, c.clampedX);
    EXPECT_EQ(PlayerY, c.clampedY);
  }
}

// The ship covers rows 300 to 369 and the 80-high flame reaches row 379, so row 375 shows flame
// alone. FlameFrame stays 0 before clock 70. From clock 70 it steps once a draw, 1 then 2, then
// wraps to 0.
TEST_F(Ship, FlameShowsFromClock70) {
  PlayerX = 100;
  PlayerY = 300;
  StageClock = 69.9f;
  // The flame cell is 80 high, the ship 70: the flame's last rows show below the ship.
  EXPECT_EQ(PixelAfterDraw(110, 375), 0u);
  EXPECT_EQ(FlameFrame, 0);
  StageClock = 70;
  EXPECT_EQ(PixelAfterDraw(110, 375), kFlameColour);
  EXPECT_EQ(PixelAfterDraw(110, 340), kShipColour) << "the ship lies over its flame";
  EXPECT_EQ(FlameFrame, 2);
  PixelAfterDraw(0, 0);
  EXPECT_EQ(FlameFrame, 0) << "three flame cells, then round again";
}

// Shift and C fire the main shot, V the wide shot, Ctrl, B and the right button the fan, N the
// missile and M the bomb. A button fires on both frames, so its beat is 2.
TEST_F(Ship, HeldKeysAndButtonsFireTheirWeapons) {
  struct Case {
    const char* name;
    int key;     // 0: none
    int button;  // 1 left, 2 right, 0 none
    int shipType, inputLock;
    int main, wide, fan, missile, bomb;  // beats after two frames
  };
  // A key fires from its second frame, a mouse button from its first.
  const Case cases[] = {
      {"Shift", VK_SHIFT, 0, 1, 0, 1, 0, 0, 0, 0},
      {"C", 'C', 0, 1, 0, 1, 0, 0, 0, 0},
      {"V", 'V', 0, 1, 0, 0, 1, 0, 0, 0},
      {"Ctrl", VK_CONTROL, 0, 1, 0, 0, 0, 1, 0, 0},
      {"B", 'B', 0, 1, 0, 0, 0, 1, 0, 0},
      {"N", 'N', 0, 1, 0, 0, 0, 0, 1, 0},
      {"M", 'M', 0, 1, 0, 0, 0, 0, 0, 1},
      {"left button", 0, 1, 1, 0, 2, 0, 0, 0, 0},
      {"right button", 0, 2, 1, 0, 0, 0, 2, 0, 0},
      // Without a controllable ship only B, N and M fire.
      {"Shift, no ship", VK_SHIFT, 0, 0, 0, 0, 0, 0, 0, 0},
      {"C, no ship", 'C', 0, 0, 0, 0, 0, 0, 0, 0},
      {"V, no ship", 'V', 0, 0, 0, 0, 0, 0, 0, 0},
      {"Ctrl, no ship", VK_CONTROL, 0, 0, 0, 0, 0, 0, 0, 0},
      {"left button, no ship", 0, 1, 0, 0, 0, 0, 0, 0, 0},
      {"B, no ship", 'B', 0, 0, 0, 0, 0, 1, 0, 0},
      {"N, no ship", 'N', 0, 0, 0, 0, 0, 0, 1, 0},
      {"M, no ship", 'M', 0, 0, 0, 0, 0, 0, 0, 1},
      // The input lock silences Shift, C, V and B; the buttons, Ctrl, N and M still fire.
      {"Shift, locked", VK_SHIFT, 0, 1, 1, 0, 0, 0, 0, 0},
      {"C, locked", 'C', 0, 1, 1, 0, 0, 0, 0, 0},
      {"V, locked", 'V', 0, 1, 1, 0, 0, 0, 0, 0},
      {"B, locked", 'B', 0, 1, 1, 0, 0, 0, 0, 0},
      {"Ctrl, locked", VK_CONTROL, 0, 1, 1, 0, 0, 1, 0, 0},
      {"N, locked", 'N', 0, 1, 1, 0, 0, 0, 1, 0},
      {"M, locked", 'M', 0, 1, 1, 0, 0, 0, 0, 1},
      {"left button, locked", 0, 1, 1, 1, 2, 0, 0, 0, 0},
      {"right button, locked", 0, 2, 1, 1, 0, 0, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Weapons are parked first, so each case's beats come only from its own two frames.
    ParkPlayerWeapons();
    ShipType = c.shipType;
    InputLock = c.inputLock;
    if (c.key != 0) program_.host().SetKeyDown(c.key, true);
    MouseLeftDown = c.button == 1;
    MouseRightDown = c.button == 2;
    MovePlayer();
    MovePlayer();
    EXPECT_EQ(MainShotBeat, c.main);
    EXPECT_EQ(WideShotBeat, c.wide);
    EXPECT_EQ(FanShotBeat, c.fan);
    EXPECT_EQ(MissileBeat, c.missile);
    EXPECT_EQ(BombBeat, c.bomb);
    // Everything is released and polled twice, so the next case's key reads as up before its
    // press.
    if (c.key != 0) program_.host().SetKeyDown(c.key, false);
    MouseLeftDown = MouseRightDown = 0;
    InputLock = 0;
    MovePlayer();
    MovePlayer();
  }
}

// The ship starts at (150, 400) with 999 lives and power, at 1/64 s frames. PlayerAlive 0 makes
// the next UpdatePlayerShip start the explosion.
class ShipDeath : public Ship {
 protected:
  void SetUp() override {
    Ship::SetUp();
    FrameSeconds = kSixtyFourth;
    PlayerX = 150;
    PlayerY = 400;
    LifeCounter = 999;
    PowerUp = PowerLevel = 1;
    PlayerAlive = 0;  // an enemy shot has just met the ship
  }
  int ActiveFragments() {
    int n = 0;
    for (const ExplosionFragment& f : PlayerFragments) n += f.active;
    return n;
  }
};

// The explosion clears the power at once and lasts 50 updates. On the 40th it takes 16 lives, 999
// to 983. On the 50th the ship is alive again, inside a guard of 249 more updates; at the end of
// the guard the fragments are parked at (-500, 2550).
TEST_F(ShipDeath, ExplosionTakes16LivesOnItsFortiethFrameAndRespawnsOnItsFiftieth) {
  for (int frame = 1; frame <= 50; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(PlayerAlive, 0);
    UpdatePlayerShip();
    EXPECT_EQ(LifeCounter, frame < 40 ? 999 : 983);
    EXPECT_EQ(PowerUp, 0);
    EXPECT_EQ(PowerLevel, 0);
  }
  EXPECT_EQ(PlayerAlive, 1);
  EXPECT_EQ(PlayerRespawning, 1);
  EXPECT_EQ(LifeCounter, 983);
  EXPECT_GT(ActiveFragments(), 0) << "the last rings are still in flight";

  // 249 guarded frames, then the fragments are parked and the ship is plain alive again.
  for (int frame = 1; frame < 249; ++frame) UpdatePlayerShip();
  EXPECT_EQ(PlayerRespawning, 1);
  EXPECT_EQ(RespawnCounter, 248);
  UpdatePlayerShip();
  EXPECT_EQ(PlayerRespawning, 0);
  EXPECT_EQ(RespawnCounter, 0);
  EXPECT_EQ(PlayerAlive, 1);
  for (const ExplosionFragment& f : PlayerFragments) {
    EXPECT_EQ(f.active, 0);
    EXPECT_EQ(f.x, -500.0f);
    EXPECT_EQ(f.y, 2550.0f);
    EXPECT_EQ(f.age, 0);
  }
}

// Five rings of 16 fragments are armed on updates 1, 10, 20, 30 and 40. Fragment k's heading is
// the one towards (FieldLeft + 20, 20) plus k × π/8, so within a ring headings are 22.5 degrees
// apart.
TEST_F(ShipDeath, EachRingIsAimedFromTheShipAtTheFieldsTopLeftCorner) {
  const float toCorner = AimedHeading(PlayerX, PlayerY, FieldLeft + 20.0f, 20.0f);
  const int armedOn[] = {1, 10, 20, 30, 40};
  int frame = 0;
  for (int wave = 0; wave < 5; ++wave) {
    SCOPED_TRACE(wave);
    while (frame < armedOn[wave] - 1) {
      UpdatePlayerShip();
      ++frame;
    }
    // A ring's first slot is still idle one update before that ring is armed.
    EXPECT_EQ(PlayerFragments[16 * wave].active, 0);
    UpdatePlayerShip();
    ++frame;
    for (int k = 16 * wave; k < 16 * wave + 16; ++k) {
      const ExplosionFragment& f = PlayerFragments[k];
      EXPECT_EQ(f.active, 1) << k;
      EXPECT_EQ(f.angle, toCorner + static_cast<float>(k * 3.14159265358979323846 / 8)) << k;
      EXPECT_GE(f.speed, 120.0f);
      EXPECT_LE(f.speed, 219.0f);
    }
    // The ring's first fragment flies up and to the left, towards the corner.
    const ExplosionFragment& first = PlayerFragments[16 * wave];
    EXPECT_LT(first.x, PlayerX);
    EXPECT_LT(first.y, PlayerY);
  }
}

// From x 10, nine 1/8 s updates at 120 to 219 px/s carry the left-bound fragments past x -60,
// where they are parked. Right-bound ones stay within x 360.
TEST_F(ShipDeath, FragmentsLeavingTheScreenAreParked) {
  FrameSeconds = kEighth;
  PlayerX = 10;
  PlayerY = 240;
  UpdatePlayerShip();  // the first ring at 120-219 px/s: several fragments cross x -60 soon
  for (int frame = 0; frame < 8; ++frame) UpdatePlayerShip();
  int parked = 0;
  for (int k = 0; k < 16; ++k) {
    const ExplosionFragment& f = PlayerFragments[k];
    if (f.active == 0) {
      ++parked;
      EXPECT_EQ(f.x, -500.0f);
      EXPECT_EQ(f.y, 2550.0f);
    } else {
      EXPECT_GE(f.x, -60.0f);
      EXPECT_LE(f.x, 360.0f);
    }
  }
  EXPECT_GT(parked, 0);
  EXPECT_LT(parked, 16);
}

// Cells run across row 0, then columns 1 to 7 of row 1, then back to (0, 0): fifteen in all.
// Fragment 0 of the first ring and fragment 79 of the fifth step together on each call.
TEST_F(ShipDeath, FragmentSheetRunsFifteenCellsAndSkipsTheSecondRowsFirstCell) {
  ParkPlayerFragments();
  const int want[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0},
                         {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {0, 0}};
  for (int call = 0; call < 16; ++call) {
    SCOPED_TRACE(call);
    for (const ExplosionFragment& f : {PlayerFragments[0], PlayerFragments[79]}) {
      EXPECT_EQ(f.column, want[call][0]);
      EXPECT_EQ(f.row, want[call][1]);
    }
    DrawPlayerExplosion(0);
  }
}

// During the guard a hit is undone at once. That update neither advances RespawnCounter nor costs
// a life, and 100 + 149 updates still end the guard at 249.
TEST_F(ShipDeath, AHitDuringTheGuardIsUndoneAndNotCounted) {
  PlayerAlive = 1;
  PlayerRespawning = 1;
  for (int frame = 0; frame < 100; ++frame) UpdatePlayerShip();
  EXPECT_EQ(RespawnCounter, 100);
  PlayerAlive = 0;
  UpdatePlayerShip();
  EXPECT_EQ(PlayerAlive, 1);
  EXPECT_EQ(RespawnCounter, 100);
  EXPECT_EQ(LifeCounter, 999);
  EXPECT_EQ(ActiveFragments(), 0);
  for (int frame = 0; frame < 149; ++frame) UpdatePlayerShip();
  EXPECT_EQ(PlayerRespawning, 0);
}

// The invincible ship stays marked as hit, but no explosion starts and no life or power is lost.
TEST_F(ShipDeath, InvincibleShipStaysHitWithoutExploding) {
  Invincible = 1;
  for (int frame = 0; frame < 60; ++frame) UpdatePlayerShip();
  EXPECT_EQ(PlayerAlive, 0);
  EXPECT_EQ(PlayerRespawning, 0);
  EXPECT_EQ(LifeCounter, 999);
  EXPECT_EQ(ActiveFragments(), 0);
  EXPECT_EQ(PowerUp, 1) << "the power-up is kept";
}

// While the ship explodes, MovePlayer still steers it, and the ship is drawn at its new x; row 410
// is 10 rows into the ship.
TEST_F(ShipDeath, ShipIsStillDrawnAndSteeredWhileItExplodes) {
  Hold({VK_LEFT});
  for (int frame = 0; frame < 10; ++frame) {
    UpdatePlayerShip();
    MovePlayer();
  }
  EXPECT_LT(PlayerX, 150.0f);
  EXPECT_EQ(PixelAfterDraw(static_cast<int>(PlayerX) + 10, 410), kShipColour);
}

}  // namespace
