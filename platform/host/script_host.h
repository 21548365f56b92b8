#pragma once
// ScriptHost: a headless host for tests and the benchmark.
//
// Its clock moves only when the program waits (the vertical blank advances it to the next tick
// of a 60 Hz timer, a sleep by the time asked) or when the test says so. Window messages come
// from a script keyed by the number of presents made so far or by the clock. Every present is
// recorded (checksum, time) and the last picture kept; error boxes are logged; resources come
// from what the test registers and then from the program's embedded table; the audio device
// opens or not as the test chooses, and a test pulls sample frames out of the callback.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace zv {

class ScriptHost : public Host {
 public:
  ScriptHost();

  // --- clock -----------------------------------------------------------------------------
  void SetMilliseconds(std::uint32_t ms);  // jumps the clock (e.g. close to its wrap)
  void Advance(std::uint32_t ms);
  // Vertical blanks per second (60). A rate of 8 makes every frame exactly 125 ms.
  void SetTickRate(int perSecond);
  void SetWallClockSeconds(std::uint32_t seconds) { wallClock_ = seconds; }
  // A run that goes on for this much clock time without a quit gets one (a safety net for
  // tests whose script forgot to end the program). 30 minutes unless set.
  void SetRunLimitMilliseconds(std::uint64_t ms) { runLimitUs_ = ms * 1000; }
  bool HitRunLimit() const { return hitRunLimit_; }

  // --- scripted messages -----------------------------------------------------------------
  // Delivered once `presents` pictures have been presented (0: before the first frame).
  void PostAtFrame(int presents, Message m);
  // Delivered once the clock reads `ms` or later.
  void PostAtTime(std::uint32_t ms, Message m);
  void QuitAtFrame(int presents);
  static Message KeyDown(int virtualKey);
  static Message KeyUp(int virtualKey);
  static Message SysKeyDown(int virtualKey);
  static Message Activate(bool active);
  static Message Close();
  static Message MouseMove(int x, int y);
  static Message Move(int x, int y);
  // Sets a key's state directly, as if its message had been taken.
  void SetKeyDown(int virtualKey, bool down);
  int MessagesPending() const { return static_cast<int>(byFrame_.size() + byTime_.size()); }

  // --- presents --------------------------------------------------------------------------
  struct PresentRecord {
    int index;
    std::uint32_t milliseconds;
    std::uint64_t checksum;
    std::uint64_t frameKey;  // what the drawing code named the frame (Host::SetFrameKey), or 0
  };
  const std::vector<PresentRecord>& Presents() const { return presents_; }
  int PresentCount() const { return static_cast<int>(presents_.size()); }
  // The last presented picture, 0x00RRGGBB, FrameWidth() pixels a row.
  const std::vector<std::uint32_t>& LastFrame() const { return lastFrame_; }
  int FrameWidth() const { return frameWidth_; }
  int FrameHeight() const { return frameHeight_; }
  std::uint32_t PixelAt(int x, int y) const;
  // Keeps every presented picture (memory grows by one screen per present).
  void KeepFrames(bool keep) { keepFrames_ = keep; }
  // Whether the drawing code is to name each frame (Host::UsesFrameKeys); off by default, as
  // on a window the picture fills.
  void UseFrameKeys(bool use) { usesFrameKeys_ = use; }
  bool UsesFrameKeys() const override { return usesFrameKeys_; }
  const std::vector<std::vector<std::uint32_t>>& Frames() const { return frames_; }
  // Whether the drawing code says that the last picture presented still lies where it was
  // handed over, unchanged (Host::SetPictureCheck); false where it gave no check.
  bool LastPictureStillShown() const { return pictureCheck_ != nullptr && pictureCheck_(); }
  // Called after each present with its index (0 for the first).
  void OnPresent(std::function<void(int index)> callback) { onPresent_ = std::move(callback); }
  // Called as each present begins, before the picture is taken (the benchmark times the frame
  // apart from this host's copy and checksum).
  void OnPresentBegin(std::function<void()> callback) { onPresentBegin_ = std::move(callback); }
  bool WriteLastFramePng(const std::string& path) const;
  static std::uint64_t Checksum(const std::uint32_t* pixels, int width, int height, int pitch);
  int VerticalBlankWaits() const { return vblankWaits_; }

  // --- error boxes -----------------------------------------------------------------------
  struct ErrorBox {
    std::string title;
    std::string text;
  };
  const std::vector<ErrorBox>& ErrorBoxes() const { return errorBoxes_; }
  void ClearErrorBoxes() { errorBoxes_.clear(); }

  // --- files and resources ---------------------------------------------------------------
  void SetExeFolder(std::string folder) { exeFolder_ = std::move(folder); }
  void AddResource(std::string name, std::string type, std::vector<std::uint8_t> bytes);
  void UseEmbeddedResources(bool use) { useEmbedded_ = use; }

  // --- display, window, instance ---------------------------------------------------------
  void SetDisplayAvailable(bool available) { displayAvailable_ = available; }
  void SetDesktopBits(int bits) { desktopBits_ = bits; }
  // The display throws away the contents of every surface, as a mode switch would.
  void LoseSurfaces() { surfacesLost_ = true; }
  bool WindowOpen() const { return windowOpen_; }
  const std::string& WindowTitle() const { return windowTitle_; }
  int WindowWidth() const { return windowWidth_; }
  int WindowHeight() const { return windowHeight_; }
  void SetOtherInstanceRunning(bool running) { otherInstance_ = running; }
  const std::string& InstanceName() const { return instanceName_; }
  bool InstanceClaimed() const { return instanceClaimed_; }
  int RaiseRequests() const { return raiseRequests_; }
  void SetCursorPosition(int x, int y) { cursorX_ = x, cursorY_ = y; }
  bool CursorVisible() const { return cursorVisible_; }
  // Full screen: whether the window covers the screen, at which display mode, whether it has
  // been minimised, and whether the cursor is kept inside it.
  bool FullScreen() const { return fullScreen_; }
  int DisplayModeWidth() const { return modeWidth_; }
  int DisplayModeHeight() const { return modeHeight_; }
  int DisplayModeBits() const { return modeBits_; }
  bool Minimised() const { return minimised_; }
  bool CursorConfined() const { return cursorConfined_; }

  // --- audio -----------------------------------------------------------------------------
  void SetAudioAvailable(bool available) { audioAvailable_ = available; }
  bool AudioOpen() const { return audioCallback_ != nullptr; }
  // Runs the callback for `frames` stereo frames and returns the samples (L, R interleaved).
  std::vector<std::int16_t> PullAudio(int frames);

  // --- Host ------------------------------------------------------------------------------
  std::uint32_t Milliseconds() override;
  void SleepMilliseconds(std::uint32_t ms) override;
  std::uint32_t WallClockSeconds() override { return wallClock_; }
  bool OpenDisplay() override { return displayAvailable_; }
  bool CreateMainWindow(const char* title, int clientWidth, int clientHeight) override;
  void DestroyMainWindow() override;
  bool PollMessage(Message& out) override;
  void WaitMessage() override;
  bool IsKeyDown(int virtualKey) override;
  void GetCursorPosition(int& x, int& y) override;
  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  void RaiseMainWindow() override { ++raiseRequests_; }
  void WaitVerticalBlank() override;
  void PresentFrame(const std::uint32_t* pixels, int width, int height, int pitchPixels) override;
  int DesktopBitsPerPixel() override { return desktopBits_; }
  bool EnterFullScreen(int width, int height, int bitsPerPixel) override;
  void LeaveFullScreen() override { fullScreen_ = false; }
  void MinimiseMainWindow() override { minimised_ = true; }
  void ConfineCursor(bool confine) override { cursorConfined_ = confine; }
  void ShowMessageBox(const std::string& title, const std::string& text) override;
  bool ClaimSingleInstance(const std::string& name) override;
  void ReleaseSingleInstance() override { instanceClaimed_ = false; }
  std::string ExeFolder() override { return exeFolder_; }
  std::optional<ResourceData> FindResource(std::string_view name, std::string_view type) override;
  bool OpenAudio(int sampleRate, AudioCallback callback, void* user) override;
  int AudioSampleRate() override { return audioCallback_ ? sampleRate_ : 0; }
  void LockAudio() override { audioMutex_.lock(); }
  void UnlockAudio() override { audioMutex_.unlock(); }
  void CloseAudio() override;

 private:
  struct Scripted {
    std::int64_t key;  // presents, or clock milliseconds
    std::uint64_t order;
    Message message;
  };
  void AdvanceMicros(std::uint64_t us);
  void AdvanceToNextTick();
  void Take(const Message& m, Message& out);

  std::uint64_t clockUs_ = 0;
  std::uint64_t elapsedUs_ = 0;
  std::uint64_t runLimitUs_ = 30ull * 60 * 1000000;
  bool hitRunLimit_ = false;
  int tickRate_ = 60;
  std::uint32_t wallClock_ = 1234567;
  std::uint64_t nextOrder_ = 0;
  std::deque<Scripted> byFrame_, byTime_;
  std::set<int> keysDown_;

  std::vector<PresentRecord> presents_;
  std::vector<std::uint32_t> lastFrame_;
  int frameWidth_ = 0, frameHeight_ = 0;
  bool keepFrames_ = false;
  bool usesFrameKeys_ = false;
  PictureCheck pictureCheck_ = nullptr;
  std::vector<std::vector<std::uint32_t>> frames_;
  std::function<void(int)> onPresent_;
  std::function<void()> onPresentBegin_;
  int vblankWaits_ = 0;

  std::vector<ErrorBox> errorBoxes_;
  std::string exeFolder_ = "/nonexistent/zorvant-program-folder/";
  std::map<std::pair<std::string, std::string>, std::vector<std::uint8_t>> resources_;
  bool useEmbedded_ = true;

  bool displayAvailable_ = true;
  int desktopBits_ = 32;
  bool windowOpen_ = false;
  std::string windowTitle_;
  int windowWidth_ = 0, windowHeight_ = 0;
  bool otherInstance_ = false;
  std::string instanceName_;
  bool instanceClaimed_ = false;
  int raiseRequests_ = 0;
  int cursorX_ = -10000, cursorY_ = -10000;
  bool cursorVisible_ = true;
  bool fullScreen_ = false;
  int modeWidth_ = 0, modeHeight_ = 0, modeBits_ = 0;
  bool minimised_ = false;
  bool cursorConfined_ = false;

  bool audioAvailable_ = true;
  AudioCallback audioCallback_ = nullptr;
  void* audioUser_ = nullptr;
  int sampleRate_ = 0;
  std::recursive_mutex audioMutex_;
};

}  // namespace zv
