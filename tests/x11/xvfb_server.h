#pragma once
// A virtual X server for one test or tool process, started by start_xvfb.sh beside this file
// on a free display; stopped when the process ends.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Starts the server once (later calls return the same one), points DISPLAY at it and returns
// its display name, or an empty string when no server could be started. Its screen has the
// depth of the first call.
const std::string& StartXvfb(int depth = 24);

// Another server, the caller's own to stop whenever it likes (it stops by itself at the latest
// when the process ends); nothing when none could be started.
struct XvfbServer {
  std::string display;
  pid_t pid = 0;
};
std::optional<XvfbServer> StartOwnXvfb(int depth = 24);

// A screenshot of the whole screen of the running server, 0x00RRGGBB, row by row.
struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const {
    return (x < 0 || y < 0 || x >= width || y >= height)
               ? 0xFF000000u
               : pixels[static_cast<std::size_t>(y) * width + x];
  }
};
bool TakeScreenshot(Screenshot& out);

// The standard output of a shell command.
std::string ReadCommand(const std::string& command);

// Runs a shell command with DISPLAY set; returns its exit status.
int RunWithDisplay(const std::string& command);
