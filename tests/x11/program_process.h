#pragma once
// The real program as a test starts it: its own process, its window found and played with
// synthetic keys through xdotool on the test's virtual X server.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "xvfb_server.h"

// How long a test waits for the program to do something before it calls the program hung. It
// only ends a wait that would otherwise never end: whether the program did right is judged by
// what it showed or played, never by how fast it got there (the machine may be shared and
// loaded, so no wall-clock deadline tells a slow program from a wrong one).
constexpr std::chrono::seconds kProgramHangLimit{240};

// The folder of the running test binary, which is the build folder holding `zorvant` and the
// generated IMAGE/, SOUND/ and MIDI/.
std::filesystem::path BuildFolder();

// A folder that programs can share as their runtime folder (XDG_RUNTIME_DIR), so that they see
// each other's single-instance guard and nobody else's; removed when this object ends.
class SharedRuntimeFolder {
 public:
  SharedRuntimeFolder();
  ~SharedRuntimeFolder();
  SharedRuntimeFolder(const SharedRuntimeFolder&) = delete;
  SharedRuntimeFolder& operator=(const SharedRuntimeFolder&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// What a program is started with besides its extra environment settings.
struct ProgramSetup {
  std::vector<std::string> unsetVariables;      // taken out of its environment
  std::string standardOutput;                   // a file it writes to; empty: the caller's
  std::string standardError;                    // likewise
  const SharedRuntimeFolder* shared = nullptr;  // its runtime folder, not one of its own
};

// The program running with extra environment settings; killed if still running at the end,
// when every key still held on the test's server (SendKey) is let go too.
// The program has a runtime folder of its own, where its single-instance guard lives, so that a
// copy that someone else runs at the same time does not make this one step aside. Every test and
// tool that starts the program starts it this way.
class ProgramProcess {
 public:
  ProgramProcess(const std::filesystem::path& exe,
                 const std::vector<std::pair<std::string, std::string>>& environment,
                 const ProgramSetup& setup = {});
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  // The exit status once the program has ended within the time given.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);
  // Whether the program has ended (a look, no wait).
  bool Ended() { return WaitForExit(std::chrono::milliseconds(0)).has_value(); }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::optional<SharedRuntimeFolder> ownRuntime_;
};

// The id of the visible window with this title, waiting for it as long as a loaded machine may
// need to start the program; empty when it did not show. On the test's own server unless
// another display is named.
std::string FindWindowId(const std::string& title, const std::string& display = "");

// A key action ("keydown" / "keyup") sent to the window. A key up is sent to the server even
// where the window has gone, so that no key stays held for the tests that follow.
void SendKey(const std::string& windowId, const char* action, const char* key);

// Lets go of every key that SendKey pressed and has not let go yet.
void ReleaseHeldKeys();

// A press as a player makes it, held for some frames: the title reads the last key press once
// a frame, and a release taken before that frame would already have cleared it. The hold is
// wall time, so a program that is still busy (loading, or starved on a loaded machine) can miss
// the press; where that matters, hold the key until the program shows that it took it.
void TapKey(const std::string& windowId, const char* key);

// Asks `done` every 20 ms until it is true; false when that has not happened within `limit`.
bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit = kProgramHangLimit);

// Presses the key and holds it until `taken` says the program has acted on it (asked every
// 20 ms), then lets it go. False when that did not happen within `limit`.
bool HoldKeyUntil(const std::string& windowId, const char* key, const std::function<bool()>& taken,
                  std::chrono::seconds limit = kProgramHangLimit);
