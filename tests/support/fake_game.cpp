/*
 * Supplies the game's entry points (asset loading, the key handler and the scene routines) as
 * calls into one file-scope FakeGame, so platform tests can script what the game does and read
 * back what it was asked. Each scene routine logs its number, SceneEntered and FrameSeconds, then
 * runs that scene's function if one is set. ResetFakeGame installs the defaults.
 */
#include "support/fake_game.h"

#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/game_entry.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"

namespace {
FakeGame gGame;

void RunScene(int number) {
  gGame.frames.push_back({number, SceneEntered, FrameSeconds});
  if (gGame.scene[number]) gGame.scene[number]();
}
}  // namespace

FakeGame& TheFakeGame() {
  return gGame;
}

void FakePresentFrame() {
  zvDraw::ClearScreen();
  zvDraw::SetVSync(1);
  zvDraw::Present();
}

void FakeEscape() {
  zvSound::StopMidi();
  zvSystem::SetWait(1, 1000);
  zvSystem::Shutdown();
  PostQuitMessage(0);
}

void FakeLoadScreen() {
  zvDraw::Screen(360, 600, 1);
  zvDraw::SetViewRect(0, 0, 360, 600);
  SceneNumber = 1;
  PrevScene = 0;
}

void ResetFakeGame() {
  // Assigning a fresh FakeGame empties the frame and key logs and zeroes loadCalls as well as
  // dropping any scripted functions.
  gGame = FakeGame{};
  gGame.loadAssets = FakeLoadScreen;
  gGame.onKeyDown = [](int key) {
    LastKey = key;
    if (key == VK_ESCAPE) FakeEscape();
  };
  for (auto& s : gGame.scene) s = FakePresentFrame;
}

void StartLoadingAssets() {}

void LoadAssets() {
  ++gGame.loadCalls;
  if (gGame.loadAssets) gGame.loadAssets();
}

void OnKeyDown(int virtualKey) {
  gGame.keys.push_back(virtualKey);
  if (gGame.onKeyDown) gGame.onKeyDown(virtualKey);
}

void TitleFrame() {
  RunScene(1);
}
void Stage1Frame() {
  RunScene(2);
}
void Stage2Frame() {
  RunScene(3);
}
void EndingFrame() {
  RunScene(4);
}
void Stage3Frame() {
  // No routine here runs scene 5, so scene[5] is never called.
  RunScene(6);
}
