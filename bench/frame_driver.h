#pragma once
// How the benchmark runs the game: the program's own loop pass on the headless host, whose
// clock moves to the next 60 Hz tick at every present, and a timer over stretches of play that
// go back to their start once played, so that every timed frame is a frame of the same scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "support/frame_stepper.h"

namespace zvbench {

// One pass of the program's loop with no message left waiting: the messages the program or
// the host posted are taken through the window procedure first, as the loop takes them, then
// the idle pass runs the frame on the host's clock. False once the quit message arrived.
bool RunLoopPass();
void RunLoopPasses(int count);

// Enemy shot records in flight, over every pool.
int ShotsInFlight();

// A stretch of play to time: `reach` brings a loaded program (untimed) to the stretch's
// first frame; then `frames` frames are timed, or fewer when the game leaves `scene`, and the
// stretch is reached again. With ZV_SHOT_DIR set to a folder, the last timed picture is kept
// there as <name>.png, to see what was timed.
struct Stretch {
  const char* name;
  void (*reach)(zvtest::GameProgram& program);
  int frames;
  int scene;
  int plays;  // times the frame benchmark plays it
};

// Times one frame per iteration over repeated plays of the stretch, with the program's own
// pictures, and reports beside the mean frame time:
//   fps           frames a second the frame body could run on this machine
//   headroom_fps  those frames beyond the 60 a second the game runs at
//   budget_pct    the share of the 16.7 ms frame budget the mean frame takes
//   worst_ms      the slowest frame timed
//   shots         enemy shots in flight, averaged over the timed frames
void TimeStretch(benchmark::State& state, const Stretch& stretch);

// One play of a stretch, each frame's time in seconds split in two: the frame body (the loop
// pass without the host's present) and the headless host's present (a copy and a checksum of
// the picture, which the real program's host does not do).
struct StretchPlay {
  std::vector<double> body;
  std::vector<double> present;
};
StretchPlay PlayStretch(zvtest::GameProgram& program, const Stretch& stretch);

// A fresh program with the pictures and sounds the program itself carries; false (and the
// benchmark skipped with the reason) when the start-up showed an error box.
bool LoadOwnAssets(benchmark::State& state, zvtest::GameProgram& program);

}  // namespace zvbench
