// The title scene.
#include "game/title.h"

#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/scene_dissolve.h"
#include "platform/build_config.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/system/sleep.h"
#include "platform/system/win_messages.h"

namespace {

// The title picture is centred on the screen.
constexpr int kTitlePictureY = 60 - kCentreRaise;
// The title dissolves over the first 26 frames of stage 1.
constexpr int kTitleTransitionSteps = 26;

void StartNewGame() {
  ResetForNewGame();
  DissolveToScene(2, kTitleTransitionSteps);
}

}  // namespace

void ResetForNewGame() {
  ShipType = 1;
  ResetGameState();
  ResetRunState();
  ResetObjectPools();
  Level = 1;
  DifficultyMode = 1;
  DoubleSpeedMode = 0;
}

void ResetTitleFlags() {
  OverlayTranslucent = 0;
  MouseSteering = 0;
  KeySteering = 1;
  ExplosionStyle = 1;
  Invincible = 0;
  ShipType = 0;
}

void TitleFrame() {
  if (SceneEntered) ResetTitleFlags();

  zvDraw::ClearScreen();
  zvDraw::DrawObject(FieldLeft, kTitlePictureY, ImgTITLEC, 0, 0, 360, 480);
  zvDraw::SetVSync(1);
  zvDraw::Present();
  if (zvbuild::kEdition.titleSleepMs > 0) Sleep(zvbuild::kEdition.titleSleepMs);

  // A key is acted on once; any other key stays in LastKey untouched.
  switch (LastKey) {
    case VK_RETURN:
      StartNewGame();
      LastKey = 0;
      break;
    case 'M':
      MouseSteering = 1;
      KeySteering = 0;
      LastKey = 0;
      break;
    case 'K':
      MouseSteering = 0;
      KeySteering = 1;
      LastKey = 0;
      break;
    case 'O':
      Invincible = 1;
      LastKey = 0;
      break;
    default:
      break;
  }
}
