// The cost of the program's start on the headless host: its state reset, the screen set up and
// every picture and sound loaded into its slot, once from the resources built into the program
// and once from the asset folders beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "game/load_assets.h"
#include "support/frame_stepper.h"

namespace zvbench {
namespace {

enum class AssetSource { Embedded, FilesBeside };

void BM_StartUp(benchmark::State& state, AssetSource source) {
  using Clock = std::chrono::steady_clock;
  // Without the generated folders the loads would quietly fall back to the built-in copies.
  if (source == AssetSource::FilesBeside &&
      !std::filesystem::exists(std::string(ZV_ASSET_FOLDER) + kAssetLoads[0].path)) {
    state.SkipWithError("the generated asset folders are not beside the program");
    return;
  }
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    // The fixture resets the platform state (InitState among it) and opens the window, as
    // the program does before it loads.
    zvtest::GameProgram program;
    if (source == AssetSource::FilesBeside) program.host().SetExeFolder(ZV_ASSET_FOLDER);
    program.LoadAssets();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    // A start-up that failed would be timing the wrong thing.
    if (!program.host().ErrorBoxes().empty()) {
      const auto& box = program.host().ErrorBoxes().front();
      state.SkipWithError(("start-up failed: " + box.title + " / " + box.text).c_str());
      break;
    }
  }
  state.counters["assets"] = kAssetLoadCount;
}

BENCHMARK_CAPTURE(BM_StartUp, EmbeddedResources, AssetSource::Embedded)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, FilesBesideTheProgram, AssetSource::FilesBeside)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zvbench
