// The music's synthesizer loads while the title shows, and the stage tune still starts on
// stage 1's first frame, with the synthesizer playing it from its first note.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/media/audio/midi_file.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/sound/zv_sound_device.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;
using Event = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>;

// A synthesizer that only notes what it is sent.
class RecordingSynth : public MidiOutput {
 public:
  void Send(std::uint8_t status, std::uint8_t d1, std::uint8_t d2) override {
    events.emplace_back(status, d1, d2);
  }
  void AllNotesOff() override {}
  void Reset() override {}
  void RenderAdd(float*, float*, int) override {}
  std::vector<Event> events;
};

class StageMusicStart : public ::testing::Test {
 protected:
  void TearDown() override {
    // Whatever happened, the maker may not be left waiting, and later tests get the real one.
    if (!released_) release_.set_value();
    SetMusicSynthMaker(nullptr);
  }

  // The synthesizer is made only when the test lets it, on whatever thread asks for it.
  void HoldTheSynthesizerBack() {
    std::shared_future<void> released = release_.get_future().share();
    SetMusicSynthMaker([this, released](int) -> std::unique_ptr<MidiOutput> {
      makerThread_ = std::this_thread::get_id();
      released.wait();
      auto synth = std::make_unique<RecordingSynth>();
      synth_ = synth.get();
      return synth;
    });
  }
  void LetTheSynthesizerBeMade() {
    released_ = true;
    release_.set_value();
  }

  GameProgram program_;
  std::promise<void> release_;
  bool released_ = false;
  std::thread::id makerThread_;
  RecordingSynth* synth_ = nullptr;
};

TEST_F(StageMusicStart, TheTitleRunsWhileTheSynthesizerLoadsAndStageOneWaitsForIt) {
  const std::string buildFolder =
      std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  const std::string tune = buildFolder + "MIDI/MBGM15.MID";
  ASSERT_TRUE(std::filesystem::exists(tune)) << "the build generates the stage tune";

  HoldTheSynthesizerBack();
  program_.LoadStandInAssets();
  ASSERT_TRUE(program_.host().AudioOpen());
  // The title shows and runs its frames although the synthesizer is not there yet.
  const int before = program_.host().PresentCount();
  StepFrames(20, kSixteenth);
  EXPECT_EQ(SceneNumber, 1);
  EXPECT_EQ(program_.host().PresentCount() - before, 20);
  EXPECT_EQ(synth_, nullptr);

  // Stage 1's first frame: the synthesizer arrives while that frame waits for it (usually;
  // on a slow machine it may be ready before, and the frame must not care).
  program_.host().SetExeFolder(buildFolder);
  StartNewGameAt(2);
  std::thread releaser([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    LetTheSynthesizerBeMade();
  });
  StepFrame(kSixteenth);
  releaser.join();
  EXPECT_NE(makerThread_, std::this_thread::get_id()) << "made off the game's thread";
  ASSERT_NE(synth_, nullptr) << "the first stage frame has the synthesizer";
  EXPECT_EQ(MidiOpen, 1);

  // The first sound the device plays after that frame is the tune's start, on the synthesizer:
  // every event of its first block, in order, and nothing else.
  constexpr int kBlock = 1024;
  std::ifstream file(tune, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  const std::optional<MidiSong> song = ParseMidiFile(bytes);
  ASSERT_TRUE(song);
  std::vector<Event> expected;
  for (const TimedMidiEvent& e :
       ScheduleMidiSong(*song, program_.host().AudioSampleRate()).events) {
    if (e.frame > kBlock) break;  // the events of the block's last frame go out with it
    expected.emplace_back(e.status, e.data1, e.data2);
  }
  ASSERT_FALSE(expected.empty()) << "the tune begins with its set-up and first notes";
  program_.host().PullAudio(kBlock);
  EXPECT_EQ(synth_->events, expected);
}

}  // namespace
