// The resets of the platform's state, the single-instance check, activation, the frame clock
// and the cursor clip bookkeeping.
#include <string>

#include "platform/draw/sprite_table.h"
#include "platform/host/host.h"
#include "platform/platform_state.h"
#include "platform/sound/music_losses.h"
#include "platform/system/message_queue.h"
#include "platform/system/zv_system.h"

void ResetWaitState();     // zv_system_input.cpp
void ResetFrameLimiter();  // frame_limiter.cpp

void zvSystem::InitState() {
  zv::Host& host = zv::CurrentHost();
  MainWindow = 0;
  AppActive = 0;
  FullScreen = 1;
  WindowFlags = 0;
  ClipCursorMode = 0;
  CursorShown = 1;
  CloseState = 0;
  FrameSeconds = 0.0f;
  FrameBaseTime = host.Milliseconds();
  SceneNumber = 0;
  PrevScene = 0;
  SceneEntered = 0;
  ReturnScene = 0;
  BlinkOn = 1;
  BlinkDeadline = host.Milliseconds() + 1000;
  MouseX = MouseY = 0;
  MouseLeftDown = MouseRightDown = 0;
  LastKey = 0;
}

void ResetPlatformState() {
  WindowX = WindowY = 0;
  DefaultWidth = DefaultHeight = 0;
  CursorClipped = 0;
  SysKeyMode = 0;
  ShutdownDone = 0;
  ErrorShown = 0;
  ScreenWidth = ScreenHeight = 0;
  DisplayBits = 0;
  ViewRect = PresentSrcRect = PresentDestRect = {0, 0, 0, 0};
  VSyncEnabled = 1;
  TransitionType = TransitionSteps = TransitionStep = TransitionDirection = 0;
  TransitionTileSlot = 0;
  ResetDrawState();
  ResetWaitState();
  ResetFrameLimiter();
  ClearAppMessages();
  ProgramMusicLosses().Forget();
  zvSystem::InitState();
}

int zvSystem::CheckSingleInstance(const char* title) {
  // The guard's name is the title and ":ZvMutex", cut at 2047 characters as the name always
  // was; the game's title is far shorter.
  std::string name = std::string(title) + ":ZvMutex";
  if (name.size() > 2047) name.resize(2047);
  return zv::CurrentHost().ClaimSingleInstance(name) ? 1 : 0;
}

void zvSystem::ResetFrameClock() {
  FrameSeconds = 0.0f;
  FrameBaseTime = zv::CurrentHost().Milliseconds();
}

void zvSystem::SetActive(int flag) {
  AppActive = flag;
}

// The host never composes text (SdlHost turns its text input off with the window), so key
// presses always reach the game as plain keys.
void zvSystem::EnableIME(int) {}

// The only clip the game ever asks for is the whole screen in full screen (the window builds
// never clip: ClipCursorMode is 0), so the host keeps the cursor inside the program's window,
// which then covers the screen.
void zvSystem::ClipCursorRect(int, int, int, int) {
  CursorClipped = 1;
  zv::CurrentHost().ConfineCursor(true);
}
void zvSystem::UnclipCursor() {
  CursorClipped = 0;
  zv::CurrentHost().ConfineCursor(false);
}
void zvSystem::ReleaseCursorClip() {
  UnclipCursor();
}
int zvSystem::IsCursorClipped() {
  return CursorClipped;
}
void zvSystem::ClipCursorToScreen() {
  if (FullScreen)
    ClipCursorRect(0, 0, ScreenWidth, ScreenHeight);
  else
    ClipCursorRect(WindowX, WindowY, WindowX + ScreenWidth, WindowY + ScreenHeight);
}
