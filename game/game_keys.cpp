#include "game/game_keys.h"

#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/player_weapons.h"
#include "game/title.h"
#include "platform/build_config.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"

namespace {

constexpr int kKeyPause = 'S';
constexpr int kKeyTitle = 'T';
constexpr int kKeyContinue = 'Y';

// A continue restarts the score and gives a smaller life gauge (7 deaths instead of 63).
constexpr int kContinueLives = 111;

// The continue prompt takes the first 39 main shots out of the air.
constexpr int kShotsClearedByPrompt = 39;

void BackToTitle() {
  zvSound::StopMidi();
  ResetGameState();
  ResetRunState();
  ResetObjectPools();
  // The title's own flags, as the title sets them on entry.
  ResetTitleFlags();
  SceneNumber = 1;
  PrevScene = 0;
}

}  // namespace

void OnKeyDown(int virtualKey) {
  LastKey = virtualKey;
  switch (virtualKey) {
    case VK_ESCAPE:
      zvSound::StopMidi();
      zvSystem::SetWait(1, 1000);
      zvSystem::Shutdown();
      // Without the quit message here the program still ends: the shutdown has posted the
      // close, whose window destruction posts the quit.
      if (zvbuild::kEdition.escPostsQuit) PostQuitMessage(0);
      break;
    case kKeyPause:
      // While the continue prompt is up only Y, T and Esc count.
      if (ContinuePrompt == 0) Paused = Paused == 0 ? 1 : 0;
      break;
    case kKeyTitle:
      BackToTitle();
      break;
    default:
      break;
  }
}

bool HoldPausedFrame() {
  if (Paused == 0) return false;
  if (ContinuePrompt == 1 && Paused == 1 && LastKey == kKeyContinue) {
    Paused = 0;
    ContinuePrompt = 0;
    LifeCounter = kContinueLives;
    Score = 0;
    PlayerRespawning = 1;
    PlayerAlive = 1;
  }
  return true;
}

void CheckContinuePrompt() {
  if (LifeCounter > 0 || ContinuePrompt != 0) return;
  zvDraw::DrawObject(FieldLeft + 80, 190, ImgCONTINU1, 0, 0, 200, 100);
  ContinuePrompt = 1;
  Paused = 1;
  PlayerAlive = 0;
  PlayerVX = 0;
  PlayerVY = 0;
  for (int i = 0; i < kShotsClearedByPrompt; ++i) {
    MainShots[i].active = 0;
    MainShots[i].x = kShotParkX;
    MainShots[i].y = kShotParkY;
  }
}
