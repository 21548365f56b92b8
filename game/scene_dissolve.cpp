#include "game/scene_dissolve.h"

#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"

namespace {

// The shaking-rows transition, the only one the game uses.
constexpr int kShakingRows = 3;
// The transition draws the old picture from this slot.
constexpr int kOldPictureSlot = 1;

}  // namespace

void DissolveToScene(int scene, int steps) {
  TransitionType = kShakingRows;
  TransitionSteps = steps;
  zvDraw::CaptureScreen(kOldPictureSlot, 0, 0, ScreenWidth, ScreenHeight);
  SceneNumber = scene;
  PrevScene = 0;
  TransitionStep = steps;
  TransitionDirection = -1;
}
