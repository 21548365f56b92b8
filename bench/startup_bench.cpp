// The cost of the program's start on the headless host: its state reset, the screen set up and
// every picture and sound loaded into its slot, once from the resources built into the program
// and once from the asset folders beside it.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "game/load_assets.h"
#include "platform/build_config.h"
#include "platform/draw/zv_draw.h"
#include "support/frame_stepper.h"

namespace zvbench {
namespace {

enum class AssetSource { Embedded, FilesBeside };

// Without the generated folders the loads from files would quietly fall back to the built-in
// copies: such a run is skipped rather than timing the wrong thing.
bool SourceAvailable(benchmark::State& state, AssetSource source) {
  if (source == AssetSource::FilesBeside &&
      !std::filesystem::exists(std::string(ZV_ASSET_FOLDER) + kAssetLoads[0].path)) {
    state.SkipWithError("the generated asset folders are not beside the program");
    return false;
  }
  return true;
}

void BM_StartUp(benchmark::State& state, AssetSource source) {
  using Clock = std::chrono::steady_clock;
  if (!SourceAvailable(state, source)) return;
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

// The picture part of the start alone: the screen is set up untimed, then every picture of the
// load table goes into its slot. Beside the wall time it reports the loading thread's CPU time
// and page faults per start, which a busy machine disturbs far less, and the process's peak
// resident size: run this benchmark on its own (--benchmark_filter=PictureLoads) for that
// figure to be the peak of loading pictures.
void BM_PictureLoads(benchmark::State& state, AssetSource source) {
  using Clock = std::chrono::steady_clock;
  if (!SourceAvailable(state, source)) return;
  int pictures = 0;
  double cpuSeconds = 0, pageFaults = 0;
  for (auto _ : state) {
    zvtest::GameProgram program;
    if (source == AssetSource::FilesBeside) program.host().SetExeFolder(ZV_ASSET_FOLDER);
    zvDraw::Screen(kClientWidth, kClientHeight, 1);
    pictures = 0;
    bool failed = false;
    rusage before{}, after{};
    getrusage(RUSAGE_THREAD, &before);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kAssetLoadCount; ++i) {
      if (kAssetLoads[i].kind != AssetKind::Picture) continue;
      failed |= zvDraw::LoadObject(kAssetLoads[i].path, 2) == 0;
      ++pictures;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    getrusage(RUSAGE_THREAD, &after);
    auto seconds = [](const timeval& t) {
      return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6;
    };
    cpuSeconds += seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) -
                  seconds(before.ru_stime);
    pageFaults += static_cast<double>(after.ru_minflt - before.ru_minflt);
    if (failed) {
      state.SkipWithError("a picture failed to load");
      break;
    }
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["pictures"] = pictures;
  state.counters["cpu_ms"] =
      benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
  state.counters["page_faults"] =
      benchmark::Counter(pageFaults, benchmark::Counter::kAvgIterations);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

BENCHMARK_CAPTURE(BM_PictureLoads, EmbeddedResources, AssetSource::Embedded)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PictureLoads, FilesBesideTheProgram, AssetSource::FilesBeside)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_StartUp, EmbeddedResources, AssetSource::Embedded)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, FilesBesideTheProgram, AssetSource::FilesBeside)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zvbench
