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
// It uses the display in DISPLAY; when DISPLAY is unset it starts a virtual X server (Xvfb)
// of its own for the run and stops it at the end, so scripts/bench need not start one. The
// program runs in a network namespace of its own where the machine allows it, so a copy of the
// game running elsewhere does not take it for a second copy. It checks no timing and fails
// only when a program cannot be started or does not show a picture.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 21;             // each program's runs; the median of them counts
constexpr int kPresentLimitMs = 60000;  // a run that shows nothing in this long has failed

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool CanUnshare() {
  return std::system("unshare -rn true >/dev/null 2>&1") == 0;
}

// Starts Xvfb on a free display and points DISPLAY at it; returns its process id.
std::optional<pid_t> StartXvfb() {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (pid < 0 || number.empty()) return std::nullopt;
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return pid;
}

// Runs `exe` with the shim preloaded; the time from just before its exec to its first present
// in milliseconds, or nothing when it showed no picture.
std::optional<double> TimeToFirstPresent(const std::string& exe, bool unshareNet) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const long long start = MonotonicNs();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    setenv("LD_PRELOAD", ZV_FIRST_PRESENT_SHIM, 1);
    setenv("ZV_FIRST_PRESENT_FD", std::to_string(fds[1]).c_str(), 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 1);
    dup2(null, 2);
    if (unshareNet)
      execlp("unshare", "unshare", "-rn", exe.c_str(), static_cast<char*>(nullptr));
    else
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return std::nullopt;
  }
  // The answer comes as one line; a program that dies or shows nothing closes the pipe or
  // runs past the limit.
  std::string line;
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
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) != pid) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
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
  std::optional<pid_t> xvfb;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    xvfb = StartXvfb();
    if (!xvfb) {
      std::fprintf(stderr, "zv_startup_ratio: no DISPLAY and no Xvfb could be started\n");
      return 1;
    }
  }
  const bool unshareNet = CanUnshare();
  std::vector<double> bare, game;
  bool failed = false;
  for (int round = 0; round < kRounds && !failed; ++round) {
    // By turns, so that both see the same load on the machine.
    const std::optional<double> b = TimeToFirstPresent(ZV_BARE_WINDOW, unshareNet);
    const std::optional<double> g = TimeToFirstPresent(program, unshareNet);
    if (!b || !g) {
      std::fprintf(stderr, "zv_startup_ratio: %s showed no picture\n",
                   !b ? ZV_BARE_WINDOW : program.c_str());
      failed = true;
      break;
    }
    bare.push_back(*b);
    game.push_back(*g);
  }
  if (xvfb) {
    kill(*xvfb, SIGTERM);
    waitpid(*xvfb, nullptr, 0);
  }
  if (failed) return 1;
  const double bareMs = Median(bare), gameMs = Median(game);
  std::fprintf(stderr,
               "exec to first present, median of %d: bare SDL window %.1f ms, game %.1f ms\n",
               kRounds, bareMs, gameMs);
  std::printf("startup-ratio %.2f\n", gameMs / bareMs);
  return 0;
}
