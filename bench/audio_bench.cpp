// The cost of one block of the audio callback, which must stay far below the block's own
// playing time (1024 frames at 44100 Hz: 23.2 ms): the stage tune with both effects restarted in
// every block, the busiest the game's sound gets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game/load_assets.h"
#include "platform/message_queue.h"
#include "platform/win_main.h"
#include "platform/zv_sound.h"
#include "support/frame_stepper.h"

namespace zvbench {
namespace {

constexpr int kBlock = 1024;

void BM_AudioBlock(benchmark::State& state) {
  if (!std::filesystem::exists(std::string(ZV_ASSET_FOLDER) + "MIDI/MBGM15.MID")) {
    state.SkipWithError("the generated tunes are not beside the program");
    return;
  }
  zvtest::GameProgram program;
  program.host().SetExeFolder(ZV_ASSET_FOLDER);
  program.LoadAssets();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  for (auto _ : state) {
    zvSound::Play(SndSHOT, -1);
    zvSound::Play(SndBOM, -1);
    benchmark::DoNotOptimize(program.host().PullAudio(kBlock));
    // The tune's end notice restarts it, as the window procedure does between frames.
    zv::Message m;
    while (PeekAppMessage(m)) WindowProc(m.id, m.wParam, m.lParam);
  }
  // Seconds of sound made per second of work: how many times faster than it plays.
  state.counters["times_real_time"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBlock / 44100.0, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_AudioBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zvbench
