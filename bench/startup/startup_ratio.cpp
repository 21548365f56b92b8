// zv_startup_ratio [program]: how long the program takes from its exec to its first title picture,
// as a multiple of what a bare SDL program of the same window size takes to show its first picture
// (bare_window.cpp), on the same display.
//
// Runs both programs by turns, many times, with first_present_shim preloaded: the shim notes
// the moment of each program's first present and ends it there. Prints the medians on standard
// error and one line on standard output:
//
//   startup-ratio R
//
// It starts a virtual X server (Xvfb) of its own for the run, whatever DISPLAY names, as the X
// suite does, and stops it at the end. Both programs are
// started as the X suite starts the game (tests/x11/program_process.h): with a runtime folder
// of their own, so a copy of the game running elsewhere does not take this one for a second copy.
// It checks no timing and fails only when a program cannot be started or does not show a picture.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/x11/program_process.h"
#include "tests/x11/xvfb_server.h"

namespace {

constexpr int kRounds = 21;             // each program's runs; the median of them counts
constexpr int kPresentLimitMs = 60000;  // a run that shows nothing in this long has failed

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs `exe` with the shim preloaded; the time from just before its exec to its first present
// in milliseconds, or nothing when it showed no picture.
std::optional<double> TimeToFirstPresent(const std::string& exe) {
  // The program writes its answer into the pipe's end that it inherits; the end read here is
  // closed in the program.
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  fcntl(fds[1], F_SETFD, 0);
  const long long start = MonotonicNs();
  std::string line;
  {
    ProgramProcess program(
        exe,
        {{"LD_PRELOAD", ZV_FIRST_PRESENT_SHIM}, {"ZV_FIRST_PRESENT_FD", std::to_string(fds[1])}},
        {{}, "/dev/null", "/dev/null"});
    close(fds[1]);
    if (!program.Started()) {
      close(fds[0]);
      return std::nullopt;
    }
    // The answer comes as one line; a program that dies or shows nothing closes the pipe or
    // runs past the limit.
    const long long deadline = start + kPresentLimitMs * 1000000LL;
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    for (;;) {
      char buf[64];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n > 0) {
        line.append(buf, static_cast<std::size_t>(n));
        if (line.find('\n') != std::string::npos) break;
      } else if (n == 0 || MonotonicNs() > deadline) {
        break;
      } else {
        usleep(1000);
      }
    }
    close(fds[0]);
  }  // ended here: the shim ends it at its first present, a hung one is killed
  if (line.find('\n') == std::string::npos) return std::nullopt;
  return static_cast<double>(std::atoll(line.c_str()) - start) / 1e6;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // Another build of the program may be named, to compare one start-up with another.
  const std::string program = argc > 1 ? argv[1] : ZV_GAME_PROGRAM;
  // Always a virtual server of its own: on a display with a graphics processor the game would
  // show its pictures by another path than the bare window's.
  if (StartXvfb().empty()) {
    std::fprintf(stderr, "zv_startup_ratio: no Xvfb could be started\n");
    return 1;
  }
  std::vector<double> bare, game;
  for (int round = 0; round < kRounds; ++round) {
    // By turns, so that both see the same load on the machine.
    const std::optional<double> b = TimeToFirstPresent(ZV_BARE_WINDOW);
    const std::optional<double> g = TimeToFirstPresent(program);
    if (!b || !g) {
      std::fprintf(stderr, "zv_startup_ratio: %s showed no picture\n",
                   !b ? ZV_BARE_WINDOW : program.c_str());
      return 1;
    }
    bare.push_back(*b);
    game.push_back(*g);
  }
  const double bareMs = Median(bare), gameMs = Median(game);
  std::fprintf(stderr,
               "exec to first present, median of %d: bare SDL window %.1f ms, game %.1f ms\n",
               kRounds, bareMs, gameMs);
  std::printf("startup-ratio %.2f\n", gameMs / bareMs);
  return 0;
}
