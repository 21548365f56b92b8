// The longest frame at the start of stage 1, whose first frame opens and starts the stage tune,
// with the game's own tune and with large tune files put in its place: the game's thread must
// not be held up by what it finds beside the program. Each iteration starts the stage afresh
// and times its first frames; the iteration's time is the longest of them. Beside it:
//   opening_ms  the first frame, which opens the tune, averaged over the iterations
//   worst_ms    the longest frame of all the iterations
//   opened      1 when the file opened as a tune, 0 when it was refused
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/sound/zv_sound.h"
#include "sound/smf_builder.h"
#include "support/frame_stepper.h"

namespace zvbench {
namespace {

// The frames timed after the stage starts: the tune opens in the first, and a tune read on
// another thread is handed over during the next ones.
constexpr int kFramesTimed = 30;

enum class TuneKind { kOwn, kTempoChanges4Mb, kNotes2Mb, kNotesUnderTheCap };

// One track of `count` copies of an event.
Bytes RepeatedEvents(const Bytes& event, std::size_t count) {
  return Smf(0, 96, {Track(Concat({Repeated(event, count), EndOfTrack(0)}))});
}

Bytes TuneBytes(TuneKind kind) {
  switch (kind) {
    case TuneKind::kOwn: {
      std::ifstream file(std::string(ZV_ASSET_FOLDER) + "MIDI/MBGM15.MID", std::ios::binary);
      return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    case TuneKind::kTempoChanges4Mb:
      // Seven bytes each: 599,000 of them make a file just under 4 MB.
      return RepeatedEvents(Tempo(1, 500000), 599000);
    case TuneKind::kNotes2Mb:
      // Four bytes each (the wait and a note on its own status): 2 MB.
      return RepeatedEvents(Ev(1, {0x90, 60, 100}), (2u << 20) / 4);
    case TuneKind::kNotesUnderTheCap:
      // Nearly as many as a tune may hold: 0.96 MB.
      return RepeatedEvents(Ev(1, {0x90, 60, 100}), 240000);
  }
  return {};
}

void BM_StageStartWithTune(benchmark::State& state, TuneKind kind) {
  using Clock = std::chrono::steady_clock;
  if (!std::filesystem::exists(std::string(ZV_ASSET_FOLDER) + "MIDI/MBGM15.MID")) {
    state.SkipWithError("the generated tunes are not beside the program");
    return;
  }
  // The pictures and sounds come from the program's own resources; only the tune lies beside
  // it.
  const std::string folder = TempFileFolder() + "stage_start/";
  std::filesystem::create_directories(folder + "MIDI");
  const Bytes tune = TuneBytes(kind);
  std::ofstream(folder + "MIDI/MBGM15.MID", std::ios::binary)
      .write(reinterpret_cast<const char*>(tune.data()), static_cast<std::streamsize>(tune.size()));

  zvtest::GameProgram program;
  program.host().SetExeFolder(folder);
  program.LoadAssets();
  double opening = 0;
  const auto startStage = [&opening] {
    zvtest::StartNewGameAt(2);
    double worst = 0;
    for (int i = 0; i < kFramesTimed; ++i) {
      const Clock::time_point start = Clock::now();
      zvtest::StepFrame(zvtest::kSixteenth);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      if (i == 0) opening += seconds;
      worst = std::max(worst, seconds);
    }
    return worst;
  };
  // The synthesizer, made on its own thread at start-up, is waited for by the first tune only.
  startStage();
  opening = 0;

  double worst = 0;
  for (auto _ : state) {
    const double seconds = startStage();
    state.SetIterationTime(seconds);
    worst = std::max(worst, seconds);
  }
  char reply[32];
  state.counters["opened"] = SendMciString("status midi mode", reply, sizeof reply) == 0 ? 1 : 0;
  zvSound::StopMidi();
  state.counters["tune_kb"] = static_cast<double>(tune.size()) / 1024;
  state.counters["opening_ms"] = opening * 1000 / static_cast<double>(state.iterations());
  state.counters["worst_ms"] = worst * 1000;
  std::filesystem::remove_all(folder);
}

// Each tune twenty starts, timed by hand: only the frames after the stage starts count.
const bool kRegistered = [] {
  const std::pair<const char*, TuneKind> tunes[] = {
      {"OwnTune", TuneKind::kOwn},
      {"TempoChanges4Mb", TuneKind::kTempoChanges4Mb},
      {"Notes2Mb", TuneKind::kNotes2Mb},
      {"NotesUnderTheCap", TuneKind::kNotesUnderTheCap}};
  for (const auto& [name, kind] : tunes)
    benchmark::RegisterBenchmark((std::string("BM_StageStartWithTune/") + name).c_str(),
                                 BM_StageStartWithTune, kind)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
  return true;
}();

}  // namespace
}  // namespace zvbench
