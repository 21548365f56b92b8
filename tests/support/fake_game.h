#pragma once
// A scripted stand-in for the game, for the platform's own tests: each scene routine, the key
// handler and the asset loading do what the test sets, and every call is logged.
#include <functional>
#include <vector>

struct FakeFrame {
  int scene;           // the scene routine that ran (1 title, 2, 3, 4, 6)
  int sceneEntered;    // SceneEntered as the routine saw it
  float frameSeconds;  // FrameSeconds as the routine saw it
};

struct FakeGame {
  // Default: zvDraw::Screen(360, 600, 1), the view on the field, scene 1.
  std::function<void()> loadAssets;
  // Default: LastKey := the key; Esc runs the game's way out (FakeEscape).
  std::function<void(int)> onKeyDown;
  // Per scene number (index 1-6); default: FakePresentFrame.
  std::function<void()> scene[7];

  std::vector<FakeFrame> frames;
  std::vector<int> keys;
  int loadCalls = 0;
};

FakeGame& TheFakeGame();
// Back to the defaults with empty logs.
void ResetFakeGame();

// A scene frame that draws nothing: clear, vertical-blank wait on, present.
void FakePresentFrame();
// The game's Esc: stop the music, wait 1 := 1000 ms, shut down, post the quit message.
void FakeEscape();
// The default asset loading.
void FakeLoadScreen();
