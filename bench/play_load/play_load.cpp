// zv_play_load [--depth 16|24] [--rounds N] [--name NAME] PROGRAM: how much of a core the
// program takes while its title shows, and how much memory it holds at most once stage 1 has
// been played for a while with the gun held. Prints
//
//   idle-cpu-percent NAME P
//   peak-rss-mb NAME M
//
// each the median of the rounds (NAME defaults to the program's file name). The rounds run on a
// virtual X server of the tool's own, 1024 x 768 at the depth asked for, with the program given a
// runtime folder of its own as the X suites run it; the program gets a sound device that
// plays to nowhere in real time, so the music is made as on a desktop. It checks no figure; it
// fails only when the program shows no window or ends before it is measured.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "program_process.h"
#include "xvfb_server.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kTitleSettle = 1s;    // after the title shows, for its first frames to pass
constexpr auto kTitleMeasure = 10s;  // the title's share of a core is taken over this long
// Stage 1 with the gun held; the ship answers the keys from the stage's 7.5th second on.
constexpr auto kPlayTime = 20s;

struct Options {
  int depth = 24;
  int rounds = 1;
  std::string name;
  std::string program;
};

// The processor time the process has used, all its threads together, in seconds.
double CpuSeconds(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

double WallSeconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// The most memory the process has held resident, in megabytes (10^6 bytes).
double PeakRssMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) * 1024 / 1e6;
  return -1;
}

struct Figures {
  double cpuPercent;
  double rssMb;
};

std::optional<Figures> OneRound(const Options& o) {
  const ProgramProcess program(o.program, {{"SDL_AUDIODRIVER", "dummy"}},
                               {{}, "/dev/null", "/dev/null"});
  const std::string window = FindWindowId("ZORVANT SHOOTING GAME");
  if (window.empty()) {
    std::fprintf(stderr, "zv_play_load: %s showed no window\n", o.program.c_str());
    return std::nullopt;
  }
  // The title shows, once loaded, as one still picture: the same screen twice running, not
  // black.
  Screenshot title, shot;
  const bool shown = WaitUntil([&] {
    if (!TakeScreenshot(shot)) return false;
    const bool still = shot.pixels == title.pixels &&
                       std::any_of(shot.pixels.begin(), shot.pixels.end(),
                                   [](std::uint32_t p) { return (p & 0xFFFFFF) != 0; });
    title = shot;
    return still;
  });
  if (!shown) {
    std::fprintf(stderr, "zv_play_load: %s showed no title\n", o.program.c_str());
    return std::nullopt;
  }
  std::this_thread::sleep_for(kTitleSettle);
  const double cpu0 = CpuSeconds(program.Pid()), wall0 = WallSeconds();
  std::this_thread::sleep_for(kTitleMeasure);
  const double cpu1 = CpuSeconds(program.Pid()), wall1 = WallSeconds();
  // Enter starts stage 1, which dissolves the title away: held until the screen changes. Then
  // the gun is held.
  if (!HoldKeyUntil(window, "Return",
                    [&] { return TakeScreenshot(shot) && shot.pixels != title.pixels; })) {
    std::fprintf(stderr, "zv_play_load: Enter did not start stage 1 of %s\n", o.program.c_str());
    return std::nullopt;
  }
  SendKey(window, "keydown", "c");
  std::this_thread::sleep_for(kPlayTime);
  SendKey(window, "keyup", "c");
  const double rss = PeakRssMb(program.Pid());
  if (cpu0 < 0 || cpu1 < 0 || rss < 0) {
    std::fprintf(stderr, "zv_play_load: %s ended before it was measured\n", o.program.c_str());
    return std::nullopt;
  }
  return Figures{100.0 * (cpu1 - cpu0) / (wall1 - wall0), rss};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--depth" && i + 1 < argc) {
      o.depth = std::atoi(argv[++i]);
    } else if (arg == "--rounds" && i + 1 < argc) {
      o.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--name" && i + 1 < argc) {
      o.name = argv[++i];
    } else {
      o.program = arg;
    }
  }
  if (o.program.empty()) {
    std::fprintf(stderr,
                 "usage: zv_play_load [--depth 16|24] [--rounds N] [--name NAME] PROGRAM\n");
    return 2;
  }
  if (o.name.empty()) o.name = o.program.substr(o.program.rfind('/') + 1);
  if (StartXvfb(o.depth).empty()) {
    std::fprintf(stderr, "zv_play_load: no Xvfb could be started\n");
    return 1;
  }
  std::vector<double> cpu, rss;
  for (int round = 0; round < o.rounds; ++round) {
    const std::optional<Figures> f = OneRound(o);
    if (!f) return 1;
    std::fprintf(stderr, "%s round %d: title %.2f %% of a core, peak RSS %.1f MB\n", o.name.c_str(),
                 round + 1, f->cpuPercent, f->rssMb);
    cpu.push_back(f->cpuPercent);
    rss.push_back(f->rssMb);
  }
  std::printf("idle-cpu-percent %s %.1f\n", o.name.c_str(), Median(cpu));
  std::printf("peak-rss-mb %s %.1f\n", o.name.c_str(), Median(rss));
  return 0;
}
