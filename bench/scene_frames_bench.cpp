// The cost of one frame of each scene, through the program's own loop pass on the headless
// host at 60 frames a second, over the stretches of play of scene_stretches.h.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "frame_driver.h"
#include "scene_stretches.h"

namespace zvbench {
namespace {

void BM_Frame(benchmark::State& state, const Stretch* stretch) {
  TimeStretch(state, *stretch);
}

const bool kRegistered = [] {
  for (const Stretch& s : Stretches()) {
    benchmark::RegisterBenchmark((std::string("BM_Frame/") + s.name).c_str(), BM_Frame, &s)
        ->UseManualTime()
        ->Iterations(static_cast<std::int64_t>(s.frames) * s.plays)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
}  // namespace zvbench
