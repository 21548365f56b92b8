#include "platform/system/frame_loop.h"

#include "platform/build_config.h"
#include "platform/draw/zv_draw.h"
#include "platform/host/host.h"
#include "platform/platform_state.h"
#include "platform/system/game_entry.h"
#include "platform/system/zv_system.h"

namespace {

int gVerticalBlankWaits = 0;

void NoteSceneEntry() {
  if (PrevScene == 0 && SceneNumber != 0) {
    SceneEntered = 1;
    PrevScene = SceneNumber;
  }
}

// A stand-alone transition shows on its own, without the scene underneath.
void RunStandAloneTransition() {
  zvDraw::Present();
  if (TransitionDirection == 0) SceneNumber = ReturnScene;
}

void RunSceneRoutine() {
  switch (SceneNumber) {
    case 1:
      TitleFrame();
      break;
    case 2:
      Stage1Frame();
      break;
    case 3:
      Stage2Frame();
      break;
    case 4:
      EndingFrame();
      break;
    case 6:
      Stage3Frame();
      break;
    default:
      break;  // 0, 5 and anything else run nothing
  }
}

void NoteSceneChange() {
  SceneEntered = (SceneNumber != PrevScene) ? 1 : 0;
  PrevScene = SceneNumber;
}

// The limiter's pass: the scene routine runs only when its frame is due, with the time since
// the last frame that ran; the scene bookkeeping runs on every pass, so a SceneEntered raised
// by a scene change is seen only if the new scene's first frame is due in the same pass. Only
// the earlier edition's build calls it.
[[maybe_unused]] bool RunLimitedSceneFrame() {
  NoteSceneEntry();
  bool ran = true;
  if (TransitionDirection == 1) {
    RunStandAloneTransition();
  } else if (zvSystem::FrameDue()) {
    if (FrameSeconds > kMaxFrameSeconds) FrameSeconds = kMaxFrameSeconds;
    RunSceneRoutine();
  } else {
    ran = false;
  }
  NoteSceneChange();
  return ran;
}

}  // namespace

void NoteVerticalBlankWait() {
  ++gVerticalBlankWaits;
}

void RunSceneFrame() {
  NoteSceneEntry();
  if (TransitionDirection == 1) {
    RunStandAloneTransition();
  } else {
    RunSceneRoutine();
  }
  NoteSceneChange();
}

void RunIdlePass() {
  zv::Host& host = zv::CurrentHost();
  const std::uint32_t now = host.Milliseconds();
  FrameSeconds = static_cast<float>(now - FrameBaseTime) / 1000.0f;
  if (FrameSeconds > kMaxFrameSeconds) FrameSeconds = kMaxFrameSeconds;
  FrameBaseTime = host.Milliseconds();

  const int waitsBefore = gVerticalBlankWaits;
  bool frameRan = true;
  if constexpr (zvbuild::kEdition.frameLimiter) {
    frameRan = RunLimitedSceneFrame();
  } else {
    RunSceneFrame();
  }

  const std::uint32_t t = host.Milliseconds();
  if (static_cast<std::int32_t>(t - BlinkDeadline) >= 0) {
    BlinkOn = !BlinkOn;
    BlinkDeadline = host.Milliseconds() + (BlinkOn ? 1000 : 200);
  }

  if (!FullScreen) {
    int cx = 0, cy = 0;
    host.GetCursorPosition(cx, cy);
    const bool inside = cx >= WindowX && cx < WindowX + kClientWidth && cy >= WindowY &&
                        cy < WindowY + kClientHeight;
    if (inside && CursorShown == 1) {
      host.SetCursorVisible(false);
      CursorShown = 0;
    } else if (!inside && CursorShown == 0) {
      host.SetCursorVisible(true);
      CursorShown = 1;
    }
  }

  if (!frameRan) {
    // Not due yet: look again in a millisecond, rather than spin a core until it is.
    host.SleepMilliseconds(1);
  } else if (gVerticalBlankWaits == waitsBefore) {
    host.WaitVerticalBlank();
    NoteVerticalBlankWait();
  }
}
