// The cost of one block of the audio callback, which must stay far below the block's own
// playing time (1024 frames at 44100 Hz: 23.2 ms): the stage tune with both effects restarted in
// every block, the busiest the game's sound gets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/load_assets.h"
#include "platform/media/audio/mci_device.h"
#include "platform/media/audio/midi_synth.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_main.h"
#include "sound/smf_builder.h"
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

// The music alone on the installed soundfont, looping a tune of state.range(0) kilobytes whose
// notes all sit on its first tick, as the game loops it: the synthesizer's side of one block.
// The larger tune holds nearly as many events as a tune may.
void BM_TickZeroTuneBlock(benchmark::State& state) {
  std::unique_ptr<MidiOutput> synth = CreateMidiSynth(44100, FindGeneralMidiSoundfont());
  if (!synth) {
    state.SkipWithError("no General MIDI soundfont installed");
    return;
  }
  MciDevice music;
  music.SetOutput(synth.get());
  music.SetSampleRate(44100);
  bool ended = false;
  music.SetNotify([&ended] { ended = true; });
  // Eight bytes a note (its start and its release, each with its wait), and room for the
  // headers, so that the file is the size asked and the larger tune stays within the events a
  // tune may hold.
  const int notes = static_cast<int>((state.range(0) << 10) - 64) / 8;
  const std::string path = WriteTempFile("tick_zero_" + std::to_string(state.range(0)) + "k.mid",
                                         TickZeroTune(notes, TickZeroKinds::kNotes));
  std::string reply;
  music.Send("open \"" + path + "\" type sequencer alias midi", reply);
  music.Send("play midi notify", reply);
  // Tunes this large are read on a thread of their own; every timed block plays the tune.
  music.WaitForReading();
  std::vector<float> left(kBlock), right(kBlock);
  for (auto _ : state) {
    music.RenderAdd(left.data(), right.data(), kBlock);
    benchmark::DoNotOptimize(left.data());
    if (ended) {
      ended = false;
      music.Send("seek midi to start", reply);
      music.Send("play midi notify", reply);
    }
  }
  state.counters["times_real_time"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBlock / 44100.0, benchmark::Counter::kIsRate);
  std::filesystem::remove(path);
}

BENCHMARK(BM_TickZeroTuneBlock)->Arg(64)->Arg(960)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zvbench
