// The player's ship: drawing, mouse steering, death and respawn guard, keyboard movement and
// the held-key poll that drives the weapons.
#include "game/ship.h"

#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/ship_explosion.h"
#include "game/weapons.h"
#include "platform/build_config.h"
#include "platform/crt_math.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"

int GameKeyStates[kGameKeyCount];

namespace {

// The keys in the order they are polled; the index is the slot in GameKeyStates.
enum GameKey { kLeft, kRight, kUp, kDown, kC, kV, kB, kN, kM, kShift, kControl };
constexpr int kPolledKeys[kGameKeyCount] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN,  'C',       'V',
                                            'B',     'N',      'M',   VK_SHIFT, VK_CONTROL};
// While the input lock is on, these read as up: the ship cannot move and only the mouse
// buttons, Ctrl, N and M still fire.
constexpr GameKey kLockedKeys[] = {kUp, kDown, kLeft, kRight, kC, kShift, kV, kB};

constexpr int kKeyHeld = 3;

// The respawn guard lasts this many frames after the explosion.
constexpr int kRespawnGuardFrames = 249;
// The flame shows only once the stage has run a little (clock units).
constexpr float kFlameFromClock = 70.0f;
// The ship keeps to the lower part of the field.
constexpr float kPlayerTopY = 220 - kBottomAnchorRaise, kPlayerBottomY = 540 - kBottomAnchorRaise;

bool Held(GameKey key) {
  return GameKeyStates[key] == kKeyHeld;
}

void DrawShipWithFlame() {
  if (StageClock >= kFlameFromClock) {
    zvDraw::DrawObject(Px(PlayerX), Px(PlayerY), ImgMYME1F1, 60 * FlameFrame, 0,
                       60 * FlameFrame + 60, 80);
    FlameFrame += 1;
    if (FlameFrame > 2) FlameFrame = 0;
  }
  zvDraw::DrawObject(Px(PlayerX), Px(PlayerY), ImgMYME1, 180, 0, 240, 70);
}

}  // namespace

void UpdatePlayerShip() {
  if (KeySteering == 1) DrawShipWithFlame();
  if (MouseSteering == 1) {
    DrawShipWithFlame();
    // The corner goes 30 pixels up and left of the cursor; MovePlayer clamps it later.
    // The cursor is an unsigned client position, so take it as a signed number first: a
    // cursor near the left or top edge puts the corner just outside the area, not at the
    // far end of the number range.
    PlayerX = static_cast<float>(static_cast<int>(MouseX) - 30);
    PlayerY = static_cast<float>(static_cast<int>(MouseY) - 30);
  }

  if (PlayerAlive != 0) {
    if (PlayerRespawning != 0) {
      RespawnCounter += 1;
      if (RespawnCounter == kRespawnGuardFrames) {
        RespawnCounter = 0;
        PlayerAlive = 1;
        PlayerRespawning = 0;
        ParkPlayerFragments();
      }
    }
    return;
  }

  if (PlayerRespawning == 1) {
    PlayerAlive = 1;  // a hit during the guard does not count
    return;
  }
  if (Invincible == 1) return;

  UpdatePlayerExplosion(0);
  DrawPlayerExplosion(0);
  MovePlayerFragments(0);
  zvSound::Play(SndBOM, -1);
  PowerUp = 0;
  PowerLevel = 0;
}

void MovePlayer() {
  const float dt = FrameSeconds;
  PlayerVX = 0;
  PlayerVY = 0;
  PollGameKeys();

  PlayerX += PlayerVX * dt;
  if (PlayerX < FieldLeft) {
    PlayerX = FieldLeft;
  } else if (PlayerX > FieldLeft + 300) {
    PlayerX = FieldLeft + 300;
  }
  PlayerY += PlayerVY * dt;
  if (PlayerY < kPlayerTopY) {
    PlayerY = kPlayerTopY;
  } else if (PlayerY > kPlayerBottomY) {
    PlayerY = kPlayerBottomY;
  }
}

void PollGameKeys() {
  for (int k = 0; k < kGameKeyCount; ++k) zvSystem::PollKey(kPolledKeys[k], &GameKeyStates[k]);

  if (InputLock != 0) {
    for (GameKey key : kLockedKeys) GameKeyStates[key] = 0;
  } else {
    // The type-2 ship is faster; without a controllable ship the arrows do nothing.
    float speed = 0;
    if (ShipType == 1) speed = 160;
    if (ShipType == 2) speed = 200;
    if (ShipType == 1 || ShipType == 2) {
      if (Held(kLeft)) PlayerVX = -speed;
      if (Held(kRight)) PlayerVX = speed;
      if (Held(kUp)) PlayerVY = -speed;
      if (Held(kDown)) PlayerVY = speed;
    }
  }

  // A cadence routine called twice in a frame beats twice: Shift (or the left button) with
  // C fires the main shots at double rate, Ctrl (or the right button) with B the fan shots.
  if ((Held(kShift) || MouseLeftDown != 0) && ShipType == 1) FireMainShots();
  if ((Held(kControl) || MouseRightDown != 0) && ShipType == 1) FireFanShots();
  if (Held(kC) && ShipType == 1) FireMainShots();
  if (Held(kV) && ShipType == 1) FireWideShots();
  if (Held(kB)) FireFanShots();
  if (Held(kN)) FireMissiles();
  if (Held(kM)) FireBombRing(0);
}
