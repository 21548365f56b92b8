/*
 * Runs the game one loop pass at a time for the benchmarks and times those passes as frames. A
 * stretch's reach function first brings the program to the stretch's start. PlayStretch then times
 * each pass with the host's present subtracted. TimeStretch reports each pass's time to the
 * benchmark and derives the rate and budget counters. ShotsInFlight counts active records by
 * reading each pool's storage as its record type.
 */
#include "frame_driver.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/platform_state.h"
#include "platform/system/frame_loop.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_main.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"
#include "shots/pools.h"

namespace zvbench {
namespace {

// The game's 60 Hz frame, against which the headroom and budget counters are measured.
constexpr double kFrameBudgetSeconds = 1.0 / 60;

// A run long enough for any benchmark: the host posts its safety quit only after this much
// clock time (a thousand hours).
constexpr std::uint64_t kRunLimitMilliseconds = 1000ull * 3600 * 1000;

// Reads a pool's untyped storage as `pool.records` records of Record, so the caller must pick the
// type that matches pool.kind, as ShotsInFlight's switch does.
template <class Record>
int CountActive(const PoolInfo& pool) {
  const auto* records = static_cast<const Record*>(pool.storage);
  int n = 0;
  for (int i = 0; i < pool.records; ++i) n += records[i].active != 0 ? 1 : 0;
  return n;
}

}  // namespace

bool RunLoopPass() {
  zv::Message m;
  while (PeekAppMessage(m)) {
    // Returns before the idle pass, so no frame runs once the quit is seen; messages queued behind
    // it stay in the queue.
    if (m.id == WM_QUIT) return false;
    WindowProc(m.id, m.wParam, m.lParam);
  }
  RunIdlePass();
  return true;
}

void RunLoopPasses(int count) {
  for (int i = 0; i < count; ++i) RunLoopPass();
}

int ShotsInFlight() {
  int n = 0;
  for (const PoolInfo& pool : kPools) {
    switch (pool.kind) {
      case ShotKind::Curl:
        n += CountActive<CurlShot>(pool);
        break;
      case ShotKind::Lane:
        n += CountActive<LaneShot>(pool);
        break;
      case ShotKind::Line:
        n += CountActive<LineShot>(pool);
        break;
      case ShotKind::Curve:
        n += CountActive<CurveShot>(pool);
        break;
      case ShotKind::Angled16:
        n += CountActive<AngledShot<16>>(pool);
        break;
      case ShotKind::Angled14:
        n += CountActive<AngledShot<14>>(pool);
        break;
      case ShotKind::Angled15:
        n += CountActive<AngledShot<15>>(pool);
        break;
    }
  }
  return n;
}

bool LoadOwnAssets(benchmark::State& state, zvtest::GameProgram& program) {
  program.host().SetRunLimitMilliseconds(kRunLimitMilliseconds);
  program.LoadAssets();
  if (!program.host().ErrorBoxes().empty()) {
    const auto& box = program.host().ErrorBoxes().front();
    state.SkipWithError(("start-up failed: " + box.title + " / " + box.text).c_str());
    return false;
  }
  return true;
}

StretchPlay PlayStretch(zvtest::GameProgram& program, const Stretch& stretch) {
  using Clock = std::chrono::steady_clock;
  StretchPlay play;
  stretch.reach(program);
  Clock::time_point presentBegan, presentEnded;
  bool presented = false;
  // The hooks mark the start and end of the host's present inside the pass; `presented` is reset
  // each frame, so a pass that did not present subtracts nothing.
  program.host().OnPresentBegin([&] { presentBegan = Clock::now(); });
  program.host().OnPresent([&](int) {
    presentEnded = Clock::now();
    presented = true;
  });
  // A play ends early when the game leaves the stretch's scene, so it may hold fewer than `frames`
  // samples, or none.
  for (int i = 0; i < stretch.frames && SceneNumber == stretch.scene; ++i) {
    presented = false;
    const Clock::time_point start = Clock::now();
    const bool running = RunLoopPass();
    const Clock::time_point end = Clock::now();
    if (!running) break;
    const double present =
        presented ? std::chrono::duration<double>(presentEnded - presentBegan).count() : 0;
    // The frame body is the whole pass minus its present: a 5.0 ms pass with a 1.2 ms present
    // records 3.8 ms.
    play.body.push_back(std::chrono::duration<double>(end - start).count() - present);
    play.present.push_back(present);
  }
  // The hooks capture this function's locals by reference, so they must be cleared before those
  // locals go away.
  program.host().OnPresentBegin(nullptr);
  program.host().OnPresent(nullptr);
  return play;
}

void TimeStretch(benchmark::State& state, const Stretch& stretch) {
  zvtest::GameProgram program;
  if (!LoadOwnAssets(state, program)) return;

  using Clock = std::chrono::steady_clock;
  double total = 0, worst = 0;
  std::int64_t frames = 0, shots = 0;
  int left = 0;
  for (auto _ : state) {
    // Reaching runs before `start` is taken, so it stays outside the seconds reported.
    if (left == 0 || SceneNumber != stretch.scene) {
      stretch.reach(program);
      left = stretch.frames;
    }
    const Clock::time_point start = Clock::now();
    const bool running = RunLoopPass();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!running) {
      state.SkipWithError("the program quit in the middle of the stretch");
      break;
    }
    state.SetIterationTime(seconds);
    total += seconds;
    worst = std::max(worst, seconds);
    ++frames;
    --left;
    shots += ShotsInFlight();
  }
  // Leaves the counters unset when nothing was timed, which also avoids dividing by zero.
  if (frames == 0 || total <= 0) return;
  if (const char* dir = std::getenv("ZV_SHOT_DIR")) {
    program.host().WriteLastFramePng(std::string(dir) + "/" + stretch.name + ".png");
  }

  const double mean = total / static_cast<double>(frames);
  state.counters["fps"] = 1 / mean;
  // A 4 ms mean frame gives 250 fps, 190 headroom_fps and a budget_pct of 24.
  state.counters["headroom_fps"] = 1 / mean - 1 / kFrameBudgetSeconds;
  state.counters["budget_pct"] = 100 * mean / kFrameBudgetSeconds;
  state.counters["worst_ms"] = 1000 * worst;
  // Shots were summed after every timed frame, so this is the average count per frame.
  state.counters["shots"] = static_cast<double>(shots) / static_cast<double>(frames);
}

}  // namespace zvbench
