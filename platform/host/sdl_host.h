#pragma once
// SdlHost: the real program's host. An SDL window of the exact client size, centred; the back
// surface shown on the window's own surface, or through a renderer alone where a real graphics
// processor draws (never both on one window); SDL events turned into the window messages the
// window procedure expects; the vertical-blank wait; the audio device; the error box; and the
// single-instance guard.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/instance_guard.h"
#include "platform/host/sdl_surface_presenter.h"
#include "platform/host/virtual_keyboard.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zv {

class SdlHost : public Host {
 public:
  SdlHost();
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  std::uint32_t Milliseconds() override;
  void SleepMilliseconds(std::uint32_t ms) override;
  std::uint32_t WallClockSeconds() override;

  bool OpenDisplay() override;
  bool CreateMainWindow(const char* title, int clientWidth, int clientHeight) override;
  void DestroyMainWindow() override;
  bool PollMessage(Message& out) override;
  void WaitMessage() override;
  bool IsKeyDown(int virtualKey) override;
  void GetCursorPosition(int& x, int& y) override;
  void SetCursorVisible(bool visible) override;
  void RaiseMainWindow() override;

  void WaitVerticalBlank() override;
  void PresentFrame(const std::uint32_t* pixels, int width, int height, int pitchPixels) override;
  void PresentFrame565(const std::uint16_t* pixels, int width, int height,
                       int pitchPixels) override;
  // The key spares only the scaling of a picture onto the window's own surface.
  bool UsesFrameKeys() const override {
    return path_ == PresentPath::kWindowSurface && surfacePresenter_.Scales();
  }
  int DesktopBitsPerPixel() override;
  bool EnterFullScreen(int width, int height, int bitsPerPixel) override;
  void LeaveFullScreen() override;
  void MinimiseMainWindow() override;
  void ConfineCursor(bool confine) override;

  void ShowMessageBox(const std::string& title, const std::string& text) override;

  bool ClaimSingleInstance(const std::string& name) override;
  void ReleaseSingleInstance() override;

  std::string ExeFolder() override;
  std::optional<ResourceData> FindResource(std::string_view name, std::string_view type) override;
  void DoneWithResource(const ResourceData& resource) override;

  bool OpenAudio(int sampleRate, AudioCallback callback, void* user) override;
  std::string WhyNoAudio() const override { return whyNoAudio_; }
  int AudioSampleRate() override { return audioRate_; }
  void LockAudio() override;
  void UnlockAudio() override;
  void CloseAudio() override;

  // How the window shows the pictures: on its own surface, or through a renderer alone.
  enum class PresentPath { kNone, kWindowSurface, kRenderer };
  PresentPath Path() const { return path_; }
  // How the vertical blank is waited for: by the renderer's vsync (only while it is measured to
  // pace presents at about 60 Hz) or by a 60 Hz timer.
  bool UsesRendererVSync() const { return rendererVSync_; }
  // Puts the single-instance guard's files in this folder, so that test programs running side
  // by side do not take each other for a second copy of the game.
  void SetInstanceGuardFolder(std::string folder) { guard_.SetFolder(std::move(folder)); }

 private:
  static void AudioTrampoline(void* self, std::uint8_t* stream, int bytes);
  bool ChoosePresentPath(const char* title, int clientWidth, int clientHeight);
  void ProbeVSync(std::uint64_t presentEnd);
  void Present(const void* pixels, std::uint32_t format, int width, int height, int pitchBytes);
  void ShowPicture();
  void DrawPicture();
  // Shows the last picture presented again, for a window that lost what it showed.
  void ShowPictureAgain();
  // A mouse position in the window as the message's point in the picture.
  std::intptr_t PicturePoint(int x, int y) const;
  void WaitForTimerTick();
  void WaitUntil(std::uint64_t performanceCounter);
  void AcceptInstanceRequests();
  bool Translate(const void* sdlEvent, Message& out);

  std::chrono::steady_clock::time_point start_;
  bool videoUp_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  std::uint32_t textureFormat_ = 0;
  PresentPath path_ = PresentPath::kNone;
  SurfacePresenter surfacePresenter_;
  bool rendererVSync_ = false;
  bool presentedOnce_ = false;
  // The vsync is measured on the first presents of the game (intervals in milliseconds).
  std::vector<double> vsyncProbe_;
  bool vsyncProbed_ = false;
  // With the renderer's vsync the next present waits for the blank itself; a wait asked for
  // without a present after it (a paused frame) is paid by the next wait.
  bool blankOwed_ = false;
  std::uint64_t nextTickCounter_ = 0;
  std::uint64_t lastShowCounter_ = 0;
  std::deque<Message> pending_;
  VirtualKeyboard keys_;
  InstanceGuard guard_;
  std::uint32_t audioDevice_ = 0;
  int audioRate_ = 0;
  std::string whyNoAudio_;
  AudioCallback audioCallback_ = nullptr;
  void* audioUser_ = nullptr;
};

// The Windows virtual-key code of an SDL key (0 for keys the game cannot tell apart).
int VirtualKeyFromSdl(int scancode, int keycode);

}  // namespace zv
