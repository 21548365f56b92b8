#pragma once
// The one way the game's suites run the game: a fresh program on the headless host, and a
// frame stepper that runs the loop's frame body with an exact frame time.
//
// The program's loop takes FrameSeconds from whole milliseconds, so only multiples of 1/8 s
// add up exactly through it. The stepper sets FrameSeconds itself (1/16, 1/32, 1/64 s and
// the like stay exact in a float clock) and then runs exactly what the loop runs for a frame
// (scene entry, the scene routine, the SceneEntered update). Key messages a test queues are
// taken before the next frame, through the window procedure, as the loop takes waiting
// messages before it runs a frame.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/host/script_host.h"
#include "platform/system/win_messages.h"

namespace zvtest {

// Exact frame times.
constexpr float kEighth = 1.0f / 8;
constexpr float kSixteenth = 1.0f / 16;
constexpr float kThirtySecond = 1.0f / 32;
constexpr float kSixtyFourth = 1.0f / 64;

// A fresh program state: platform and game globals back to their program-start values, a
// ScriptHost as the current host with the main window open, as the program has it when it
// calls LoadAssets. The constructor does not load; call LoadAssets() (pictures and sounds come
// from the files and resources the test registered on host(), then from the program's
// embedded resources).
class GameProgram {
 public:
  GameProgram();
  ~GameProgram();
  GameProgram(const GameProgram&) = delete;
  GameProgram& operator=(const GameProgram&) = delete;

  zv::ScriptHost& host() { return host_; }
  void LoadAssets();

  // Registers a picture resource under its load name ("IMAGE/COIN1.BMP"): a 24-bit BMP of
  // the given size filled by `pixel(x, y)` (0x00RRGGBB).
  template <class PixelFn>
  void AddPicture(const char* name, int width, int height, PixelFn pixel) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y) * width + x] = pixel(x, y);
    host_.AddResource(name, "BITMAP", EncodeBmp24(pixels, width, height));
  }

  // Registers a short silent sound resource under its load name ("SOUND/SHOT.WAV").
  void AddSound(const char* name);

  // Registers every picture and sound of the load table as a small resource (pictures 8 x 8
  // of one colour), except those named in `missing`, so that loading needs neither files nor
  // the embedded resources.
  void AddAllAssets(std::initializer_list<std::string_view> missing = {});

  // Loads the program's pictures and sounds from small stand-ins of every one, never from the
  // embedded resources: what most game tests start from.
  void LoadStandInAssets() {
    host_.UseEmbeddedResources(false);
    AddAllAssets();
    LoadAssets();
  }

  // The program's quit message has been taken (Esc, or the window closed).
  bool QuitTaken() const;

  static std::vector<std::uint8_t> EncodeBmp24(const std::vector<std::uint32_t>& pixels, int width,
                                               int height);

 private:
  zv::ScriptHost host_;
};

// Makes `scene` the scene of the next frame, entered afresh (SceneEntered on that frame).
void EnterScene(int scene);
// A new game as the title's Enter starts it (the three resets and the modes of play), but
// entering `scene` (2 stage 1, 3 stage 2, 6 stage 3) directly, with no screen transition.
void StartNewGameAt(int scene);

// Queue a key message for the next frame. PressKey also holds the key down for the key poll.
void PressKey(int virtualKey);
void ReleaseKey(int virtualKey);
// Press before the next frame and release before the one after it.
void TapKey(int virtualKey);

// Takes the queued messages, then runs one frame of the current scene with FrameSeconds set
// to `seconds`.
void StepFrame(float seconds);
void StepFrames(int count, float seconds);
// Steps frames until the predicate holds (checked before each frame); false if it did not
// within maxFrames.
template <class Pred>
bool StepUntil(Pred pred, float seconds, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    StepFrame(seconds);
  }
  return pred();
}

}  // namespace zvtest
