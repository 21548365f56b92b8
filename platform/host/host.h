#pragma once
// The seam between the game's platform layer and the machine it runs on.
//
// Everything the platform layer needs from outside the program -- the window and its
// messages, the clock, the vertical blank, the audio device, the error box, the
// single-instance guard, the program's folder and its embedded resources -- comes through
// this one interface. SdlHost implements it for the real program; ScriptHost implements it
// headless for tests and the benchmark.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// A window message in the form the window procedure expects (message id, wParam, lParam).
// The ids and virtual-key codes are those of platform/system/win_messages.h.
struct Message {
  std::uint32_t id = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

struct ResourceData {
  const std::uint8_t* data = nullptr;
  std::size_t size = 0;
};

// Fills `frames` stereo frames of signed 16-bit samples (interleaved L, R).
// Runs on the audio thread.
using AudioCallback = void (*)(void* user, std::int16_t* out, int frames);

class Host {
 public:
  virtual ~Host() = default;

  // --- clock -----------------------------------------------------------------------------
  // Milliseconds since some start, wrapping at 2^32 (the game compares these wrap-safely).
  virtual std::uint32_t Milliseconds() = 0;
  virtual void SleepMilliseconds(std::uint32_t ms) = 0;
  // Seconds since the epoch, used to seed the random generator.
  virtual std::uint32_t WallClockSeconds() = 0;

  // --- window and messages ---------------------------------------------------------------
  // Connects to the display the window will show on; false when there is none a person could
  // see. CreateMainWindow connects by itself when this was not called.
  virtual bool OpenDisplay() { return true; }
  // Opens the main window with the given client size, centred. False when impossible.
  virtual bool CreateMainWindow(const char* title, int clientWidth, int clientHeight) = 0;
  virtual void DestroyMainWindow() = 0;
  // Takes one translated input/window message if one is waiting.
  virtual bool PollMessage(Message& out) = 0;
  // Blocks until a message may be waiting.
  virtual void WaitMessage() = 0;
  // Whether a key (virtual-key code) is down as of the last message taken.
  virtual bool IsKeyDown(int virtualKey) = 0;
  // Cursor position in screen pixels.
  virtual void GetCursorPosition(int& x, int& y) = 0;
  virtual void SetCursorVisible(bool visible) = 0;
  virtual void RaiseMainWindow() = 0;

  // --- display ---------------------------------------------------------------------------
  // Waits for the next vertical blank; never lets presents run faster than 60 per second.
  virtual void WaitVerticalBlank() = 0;
  // Shows a picture of 32-bit 0x00RRGGBB pixels in the window's client area.
  virtual void PresentFrame(const std::uint32_t* pixels, int width, int height,
                            int pitchPixels) = 0;
  // Shows a picture of 16-bit 5-6-5 pixels. A host that shows 32-bit pixels only is handed the
  // picture widened to them; one whose display has 5-6-5 pixels of its own shows it as it is.
  virtual void PresentFrame565(const std::uint16_t* pixels, int width, int height, int pitchPixels);
  // What the next present shows, named by the draws that made it: two presents under the same
  // nonzero key show the same pixels, so a host may show again, without reading it, a picture
  // it already shows. 0, the key each present starts from, names nothing. The drawing code
  // sets it just before it presents.
  void SetFrameKey(std::uint64_t key) { frameKey_ = key; }
  // Whether the picture of the next present still lies where it was handed over, unchanged.
  // A host whose window loses what it showed while the game presents nothing (paused, or a
  // full-screen game that is not active and runs no frames) draws it again from there, rather
  // than keep a copy of every picture for a restore that may never come. Without a check, the
  // pixels of a present must stay there unchanged until the next present or until the window
  // goes. The drawing code sets it with the key, just before it presents.
  using PictureCheck = bool (*)();
  void SetPictureCheck(PictureCheck check) { pictureCheck_ = check; }
  // Whether this host uses the key at all: the drawing code keeps the list of a frame's draws
  // only while it does.
  virtual bool UsesFrameKeys() const { return false; }
  // Bits per pixel of the desktop: 32, or 16 for a 5-6-5 display.
  virtual int DesktopBitsPerPixel() { return 32; }
  // True once after the display threw away the contents of the program's surfaces (the
  // drawing code then restores them and reloads every picture). Every blit asks, so this is a
  // plain flag rather than a call into the host.
  bool TakeSurfaceLoss() {
    const bool lost = surfacesLost_;
    surfacesLost_ = false;
    return lost;
  }

  // --- full screen (the full-screen builds) ----------------------------------------------
  // Shows the main window over the whole screen in a display mode of this size and depth or,
  // where the display cannot switch to it, with the picture scaled to the screen (aspect
  // kept, black bars). False when the window cannot go full screen.
  virtual bool EnterFullScreen(int /*width*/, int /*height*/, int /*bitsPerPixel*/) {
    return false;
  }
  // Gives the desktop its display mode back.
  virtual void LeaveFullScreen() {}
  virtual void MinimiseMainWindow() {}
  // Keeps the cursor inside the main window, or lets it go.
  virtual void ConfineCursor(bool /*confine*/) {}

  // --- error box -------------------------------------------------------------------------
  // Shows a modal message box (UTF-8 texts); a host that cannot show one writes to stderr.
  virtual void ShowMessageBox(const std::string& title, const std::string& text) = 0;

  // --- single instance -------------------------------------------------------------------
  // True when this is the only running copy; otherwise asks the running copy to come to
  // the front and returns false.
  virtual bool ClaimSingleInstance(const std::string& name) = 0;
  virtual void ReleaseSingleInstance() = 0;

  // --- files and resources ---------------------------------------------------------------
  // The folder holding the running program, ending in a path separator.
  virtual std::string ExeFolder() = 0;
  // A resource of the program by name and type ("BITMAP", "WAVE", "RCDATA"). This and
  // DoneWithResource are also called from the loading's worker threads, several at once, so
  // they must not change the host's state.
  virtual std::optional<ResourceData> FindResource(std::string_view name,
                                                   std::string_view type) = 0;
  // Says that the program has made what it needs from a resource, so that its bytes need not
  // stay in memory (they can be read again if the resource is asked for again).
  virtual void DoneWithResource(const ResourceData& /*resource*/) {}

  // --- audio -----------------------------------------------------------------------------
  // Opens the output device; the callback runs on the audio thread. False when there is
  // no device.
  virtual bool OpenAudio(int sampleRate, AudioCallback callback, void* user) = 0;
  // Why the last OpenAudio found no device, in the words of whatever said so; "" when nothing
  // said why.
  virtual std::string WhyNoAudio() const { return ""; }
  virtual int AudioSampleRate() = 0;
  virtual void LockAudio() = 0;  // keeps the callback from running while voices change
  virtual void UnlockAudio() = 0;
  virtual void CloseAudio() = 0;

 protected:
  // The key of the picture being presented (SetFrameKey), taken once by the present.
  std::uint64_t TakeFrameKey() {
    const std::uint64_t key = frameKey_;
    frameKey_ = 0;
    return key;
  }
  // The check of the picture being presented (SetPictureCheck), taken once by the present.
  PictureCheck TakePictureCheck() {
    const PictureCheck check = pictureCheck_;
    pictureCheck_ = nullptr;
    return check;
  }
  // Set by a host whose display has thrown the surfaces' contents away.
  bool surfacesLost_ = false;

 private:
  std::uint64_t frameKey_ = 0;
  PictureCheck pictureCheck_ = nullptr;
  std::vector<std::uint32_t> widened_;  // the last 5-6-5 picture, widened
};

// The host the platform layer talks to; set once by the program or a test. Inline, since the
// drawing code asks for it on every blit.
extern Host* gCurrentHost;
inline Host& CurrentHost() {
  assert(gCurrentHost != nullptr && "no host set");
  return *gCurrentHost;
}
void SetCurrentHost(Host* host);

}  // namespace zv
