#pragma once
// The real program as a test starts it: its own process, its window found and played with
// synthetic keys through xdotool on the test's virtual X server.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "xvfb_server.h"

// The folder of the running test binary, which is the build folder holding `zorvant` and the
// generated IMAGE/, SOUND/ and MIDI/.
std::filesystem::path BuildFolder();

// The program running with extra environment settings; killed if still running at the end.
// Where the machine allows it, the program runs in a network namespace of its own: its
// single-instance guard is an abstract socket, which lives in the network namespace, so a copy
// that someone else runs at the same time does not make this one step aside.
class ProgramProcess {
 public:
  ProgramProcess(const std::filesystem::path& exe,
                 const std::vector<std::pair<std::string, std::string>>& environment);
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  // The exit status once the program has ended within the time given.
  std::optional<int> WaitForExit(std::chrono::milliseconds limit);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The id of the visible window with this title, waiting for it as long as a loaded machine may
// need to start the program; empty when it did not show.
std::string FindWindowId(const std::string& title);

// A key action ("keydown" / "keyup") sent to the window.
void SendKey(const std::string& windowId, const char* action, const char* key);

// A press as a player makes it, held for some frames: the title reads the last key press once
// a frame, and a release taken before that frame would already have cleared it.
void TapKey(const std::string& windowId, const char* key);
