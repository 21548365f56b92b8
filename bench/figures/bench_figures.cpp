// The benchmark's figures in one process: our blits against SDL's, drawn as a frame draws them
// (blit_figures.h), and the frame times of every stretch of play on the headless host. Prints
// the build's type and optimisation flags and a table to read, then one figure a line:
//   blit-ratio <case> R        our time / SDL_BlitSurface's, median over the rounds: keyed,
//                              keyed-rle (SDL's keyed blit with its run-length encoding),
//                              opaque and additive on 32-bit pictures, and keyed16,
//                              keyed16-rle and opaque16 on 16-bit (5-6-5) ones; each of the
//                              ball, the enemy, the strip and the backdrop, inside the view and
//                              -clipped
//   frame-p99-ms worst MS      the largest of the stretches' p99 frame bodies
//   frame-p99-ms <stretch> MS  p99 of the frame body (without the host's present), median of plays
//   frame-p50-ms <stretch> MS  p50 likewise
// It checks no timing. It exits 1, after its figures, when a blit of ours left other pixels
// than SDL's did (each such case is named on standard error). Options: --rounds N (blit
// rounds), --plays N (plays of each stretch), --blits-only, --frames-only, --blit CASE (that
// blit alone, e.g. keyed-ball-clipped, to profile it), --stretch NAME (that stretch alone).
// The program here is our own main, not SDL's.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../frame_driver.h"
#include "../scene_stretches.h"
#include "blit_figures.h"
#include "figure_stats.h"

namespace zvbench {
namespace {

// A program with the pictures it carries, loaded at the desktop depth given; false (after
// saying why) when its start-up showed an error box.
bool LoadProgram(zvtest::GameProgram& program, int desktopBits) {
  // A run long enough for every stretch: the host's safety quit comes after a thousand hours.
  program.host().SetRunLimitMilliseconds(1000ull * 3600 * 1000);
  program.host().SetDesktopBits(desktopBits);
  program.LoadAssets();
  if (program.host().ErrorBoxes().empty()) return true;
  const auto& box = program.host().ErrorBoxes().front();
  std::fprintf(stderr, "start-up failed: %s / %s\n", box.title.c_str(), box.text.c_str());
  return false;
}

// --- frames ---------------------------------------------------------------------------------

struct FrameResult {
  std::string name;
  double p50Ms, p99Ms, maxMs, presentMs;
};

// Each figure is the median over the plays of that play's percentile.
std::vector<FrameResult> TimeFrames(zvtest::GameProgram& program, int plays,
                                    const std::string& only) {
  std::vector<FrameResult> results;
  for (const Stretch& s : Stretches()) {
    if (!only.empty() && only != s.name) continue;
    std::vector<double> p50, p99, worst, present;
    for (int i = 0; i < plays; ++i) {
      const StretchPlay play = PlayStretch(program, s);
      if (play.body.empty()) continue;
      p50.push_back(1000 * Percentile(play.body, 50));
      p99.push_back(1000 * Percentile(play.body, 99));
      worst.push_back(1000 * Percentile(play.body, 100));
      present.push_back(1000 * Percentile(play.present, 50));
    }
    results.push_back({s.name, Median(p50), Median(p99), Median(worst), Median(present)});
  }
  return results;
}

int Run(int argc, char** argv) {
  int rounds = 41, plays = 7;
  bool blits = true, frames = true;
  std::string only, onlyStretch;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--plays" && i + 1 < argc) {
      plays = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--blit" && i + 1 < argc) {
      only = argv[++i];
      frames = false;
    } else if (a == "--stretch" && i + 1 < argc) {
      onlyStretch = argv[++i];
      blits = false;
    } else if (a == "--blits-only") {
      frames = false;
    } else if (a == "--frames-only") {
      blits = false;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--rounds N] [--plays N] [--blits-only|--frames-only|--blit "
                   "CASE|--stretch NAME]\n",
                   argv[0]);
      return 2;
    }
  }

  // The build's type and optimisation flags, which the figures depend on.
  std::printf("build %s\n\n", ZV_BUILD_FLAGS);
  std::vector<BlitResult> blitResults;
  if (blits) {
    // The 16-bit pictures of the earlier edition's full screen, from a program of their own.
    zvtest::GameProgram program16;
    if (!LoadProgram(program16, 16)) return 1;
    blitResults = TimeBlits(16, rounds, only);
  }
  zvtest::GameProgram program;
  if (!LoadProgram(program, 32)) return 1;
  std::vector<FrameResult> frameResults;
  if (blits) {
    std::vector<BlitResult> wide = TimeBlits(32, rounds, only);
    blitResults.insert(blitResults.begin(), wide.begin(), wide.end());
    if (!only.empty() && blitResults.empty()) {
      std::fprintf(stderr, "no blit case is named %s\n", only.c_str());
      return 2;
    }
    std::printf("%-28s %12s %12s %8s\n", "blit (ns a draw, median)", "ours ns", "SDL ns", "ratio");
    for (const BlitResult& r : blitResults)
      std::printf("%-28s %12.1f %12.1f %8.3f%s\n", r.name.c_str(), r.oursNs, r.sdlNs, r.ratio,
                  r.pixelsMatch ? "" : "  pixels differ");
    std::printf("\n");
  }
  if (frames) {
    frameResults = TimeFrames(program, plays, onlyStretch);
    std::printf("%-24s %9s %9s %9s %11s\n", "frame body (ms)", "p50", "p99", "max", "present p50");
    for (const FrameResult& r : frameResults)
      std::printf("%-24s %9.3f %9.3f %9.3f %11.3f\n", r.name.c_str(), r.p50Ms, r.p99Ms, r.maxMs,
                  r.presentMs);
    std::printf("\n");
  }
  for (const BlitResult& r : blitResults)
    std::printf("blit-ratio %s %.3f\n", r.name.c_str(), r.ratio);
  if (!frameResults.empty()) {
    double worst = 0;
    for (const FrameResult& r : frameResults) worst = std::max(worst, r.p99Ms);
    std::printf("frame-p99-ms worst %.3f\n", worst);
    for (const FrameResult& r : frameResults)
      std::printf("frame-p99-ms %s %.3f\n", r.name.c_str(), r.p99Ms);
    for (const FrameResult& r : frameResults)
      std::printf("frame-p50-ms %s %.3f\n", r.name.c_str(), r.p50Ms);
  }
  const auto differs = [](const BlitResult& r) { return !r.pixelsMatch; };
  if (std::any_of(blitResults.begin(), blitResults.end(), differs)) {
    std::fprintf(stderr, "our blits left other pixels than SDL's (see above)\n");
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace zvbench

int main(int argc, char** argv) {
  return zvbench::Run(argc, argv);
}
