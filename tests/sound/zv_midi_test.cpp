// The game's music: the command strings it sends, and the loop that the end-of-tune notice
// drives through the window procedure.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/media/audio/mci.h"
#include "platform/media/audio/mci_device.h"
#include "platform/media/audio/midi_file.h"
#include "platform/media/audio/midi_synth.h"
#include "platform/sound/zv_sound.h"
#include "platform/sound/zv_sound_device.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_main.h"
#include "platform/system/win_messages.h"
#include "reading_gate.h"
#include "smf_builder.h"
#include "sound_fixture.h"
#include "support/unreadable_files.h"

namespace {

// Half a second at 120 beats a minute: 22050 frames at the device's 44100.
Bytes HalfSecondTune() {
  return Smf(0, 96,
             {Track(Concat({Ev(0, {0xC0, 80}), Ev(0, {0x90, 72, 110}), Ev(80, {0x80, 72, 0}),
                            EndOfTrack(16)}))});
}
// A second long (44100 frames), behind a text that makes the file too large for the music
// device to read it where it opens it.
Bytes LargeOneSecondTune() {
  return Smf(0, 96,
             {Track(Concat({TextEvent(0, MciDevice::kReadAtOnceBytes), Ev(0, {0xC0, 80}),
                            Ev(0, {0x90, 72, 110}), Ev(80, {0x80, 72, 0}), EndOfTrack(112)}))});
}

class MusicTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    WriteBeside("MIDI/MBGM15.MID", HalfSecondTune());
    WriteBeside("MIDI/MBGM19.MID", HalfSecondTune());
  }
  std::string OpenCommand(const std::string& name) {
    return "open \"" + folder + name + "\" type sequencer alias midi";
  }
  // Takes the messages waiting in the program's queue and hands them to the window procedure,
  // as the loop does between frames; returns how many end-of-tune notices there were.
  int DispatchNotices() {
    int notices = 0;
    zv::Message m;
    while (PeekAppMessage(m)) {
      if (m.id == MM_MCINOTIFY) ++notices;
      WindowProc(m.id, m.wParam, m.lParam);
    }
    return notices;
  }
  std::string Status() {
    char reply[32];
    SendMciString("status midi mode", reply, sizeof reply);
    return reply;
  }
};

TEST_F(MusicTest, PlayingATuneOpensSeeksAndPlaysIt) {
  OpenScreen();
  EXPECT_TRUE(MciCommandLog().empty());
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  EXPECT_EQ(MciCommandLog(), (std::vector<std::string>{OpenCommand("MIDI/MBGM15.MID"),
                                                       "seek midi to start", "play midi notify"}));
  EXPECT_EQ(MidiOpen, 1);
  EXPECT_EQ(MidiLoop, 1);
  EXPECT_EQ(MidiFinished, 0);
  EXPECT_EQ(Status(), "playing");

  // A new tune closes the old one first.
  ClearMciCommandLog();
  zvSound::PlayMidi("MIDI/MBGM19.MID", 0);
  EXPECT_EQ(MciCommandLog(),
            (std::vector<std::string>{"stop midi", "close midi", OpenCommand("MIDI/MBGM19.MID"),
                                      "seek midi to start", "play midi notify"}));
  EXPECT_EQ(MidiLoop, 0);

  ClearMciCommandLog();
  zvSound::StopMidi();
  EXPECT_EQ(MciCommandLog(), (std::vector<std::string>{"stop midi", "close midi"}));
  EXPECT_EQ(MidiOpen, 0);
  // Nothing open: nothing to send.
  ClearMciCommandLog();
  zvSound::StopMidi();
  EXPECT_TRUE(MciCommandLog().empty());
}

TEST_F(MusicTest, AMissingTuneGivesNoMusicAndNoBox) {
  OpenScreen();
  zvSound::PlayMidi("MIDI/NONE.MID", 1);
  EXPECT_EQ(MciCommandLog().size(), 3u);
  EXPECT_EQ(MidiOpen, 1);
  char reply[32] = "x";
  EXPECT_NE(SendMciString("status midi mode", reply, sizeof reply), kMciOk);
  EXPECT_STREQ(reply, "");
  EXPECT_TRUE(host.ErrorBoxes().empty());
  zvSound::StopMidi();
  EXPECT_EQ(MidiOpen, 0);
}

TEST_F(MusicTest, ATuneThatCannotBeReadIsTakenForAMissingOne) {
  OpenScreen();
  for (const zvtest::UnreadableCase& c : zvtest::kUnreadableCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(zvtest::MakeUnreadable(folder + "MIDI/MBGM15.MID", c.kind));
    zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
    char reply[32] = "x";
    EXPECT_EQ(SendMciString("status midi mode", reply, sizeof reply), kMciNoSuchAlias);
    EXPECT_TRUE(host.ErrorBoxes().empty());
    zvSound::StopMidi();
  }
  // The next tune that can be read plays.
  zvSound::PlayMidi("MIDI/MBGM19.MID", 1);
  EXPECT_EQ(Status(), "playing");
}

// The stage goes on in silence without its tune; the player is told which file and why, once,
// however often the stage starts again, and that it is this tune that is lost, not all music.
TEST_F(MusicTest, ATuneThatCannotBeOpenedIsNamedOnce) {
  OpenScreen();
  // Whatever the making of the synthesizer has to say is said before the tunes are opened.
  AwaitMusicSynth();
  // The open command holds at most 255 characters, the path all but 33 of them.
  const std::string tooLong(
      256 - std::strlen("open \"\" type sequencer alias midi") - folder.size(), 'm');
  const struct {
    const char* what;
    std::string name;
    std::optional<Bytes> file;
    std::string why;
  } cases[] = {
      {"missing", "MIDI/NONE.MID", std::nullopt, "is missing or cannot be read"},
      {"garbage", "MIDI/GARBAGE.MID", Bytes(3000, 0x42), "is not a tune the game can play"},
      {"more events than a tune may hold", "MIDI/TEMPOS.MID",
       Smf(0, 96, {Track(Concat({Repeated(Tempo(1, 500000), 300000), EndOfTrack(0)}))}),
       "is not a tune the game can play"},
      // A tune, but with a text that makes it larger than a tune may be.
      {"larger than a tune may be", "MIDI/LARGE.MID",
       Smf(0, 96,
           {Track(Concat({TextEvent(0, std::uint32_t{4} << 20), Ev(0, {0x90, 72, 110}),
                          Ev(80, {0x80, 72, 0}), EndOfTrack(16)}))}),
       "is larger than a tune may be (4 MiB)"},
      {"a path too long for the open command", tooLong, std::nullopt,
       "is a path longer than a tune's may be (222 characters)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.file) WriteBeside(c.name, *c.file);
    testing::internal::CaptureStderr();
    for (int start = 0; start < 3; ++start) {
      zvSound::PlayMidi(c.name.c_str(), 1);
      host.PullAudio(4410);
      DispatchNotices();
    }
    zvSound::StopMidi();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              folder + c.name + " " + c.why + ": the game plays without this tune\n");
  }
}

TEST_F(MusicTest, APathTooLongForTheCommandIsRefusedWhole) {
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  ClearMciCommandLog();
  // The open command holds at most 255 characters.
  const std::string fixed = "open \"\" type sequencer alias midi";
  const std::string fits(255 - fixed.size() - folder.size(), 'm');
  const std::string tooLong = fits + "m";
  zvSound::PlayMidi(tooLong.c_str(), 1);
  EXPECT_EQ(MciCommandLog(), (std::vector<std::string>{"stop midi", "close midi"}));
  EXPECT_EQ(MidiOpen, 0);

  ClearMciCommandLog();
  zvSound::PlayMidi(fits.c_str(), 1);
  ASSERT_EQ(MciCommandLog().size(), 3u);
  EXPECT_EQ(MciCommandLog()[0], OpenCommand(fits));
  EXPECT_EQ(MciCommandLog()[0].size(), 255u);
}

TEST_F(MusicTest, TheTuneRestartsWhenItEnds) {
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  ClearMciCommandLog();
  host.PullAudio(22049);
  EXPECT_EQ(DispatchNotices(), 0);
  host.PullAudio(1);
  // The notice is waiting as soon as the last tick has been played.
  EXPECT_EQ(DispatchNotices(), 1);
  EXPECT_EQ(MciCommandLog(), (std::vector<std::string>{"status midi mode", "seek midi to start",
                                                       "play midi notify"}));
  EXPECT_EQ(MidiFinished, 1);
  EXPECT_EQ(MidiOpen, 1);
  EXPECT_EQ(Status(), "playing");
  // And again a tune's length later.
  host.PullAudio(22050);
  EXPECT_EQ(DispatchNotices(), 1);
}

TEST_F(MusicTest, ATuneThatDoesNotLoopClosesAtItsEnd) {
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM19.MID", 0);
  ClearMciCommandLog();
  host.PullAudio(30000);
  EXPECT_EQ(DispatchNotices(), 1);
  EXPECT_EQ(MciCommandLog(),
            (std::vector<std::string>{"status midi mode", "stop midi", "close midi"}));
  EXPECT_EQ(MidiOpen, 0);
  EXPECT_EQ(MidiFinished, 1);
}

TEST_F(MusicTest, StaleNoticesAreIgnored) {
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  ClearMciCommandLog();
  // A notice while the tune still plays: the status check finds it playing.
  WindowProc(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1);
  EXPECT_EQ(MciCommandLog(), (std::vector<std::string>{"status midi mode"}));
  // Notices other than success are not looked at.
  ClearMciCommandLog();
  WindowProc(MM_MCINOTIFY, 4, 1);
  EXPECT_TRUE(MciCommandLog().empty());
  // After the stop the alias is closed and the notice is not looked at either.
  zvSound::StopMidi();
  ClearMciCommandLog();
  WindowProc(MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1);
  EXPECT_TRUE(MciCommandLog().empty());
  // A stopped tune reaches no end.
  host.PullAudio(50000);
  EXPECT_EQ(DispatchNotices(), 0);
}

TEST_F(MusicTest, MusicIsHeardUnderTheEffects) {
  if (FindGeneralMidiSoundfont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  const std::vector<std::int16_t> out = host.PullAudio(8820);
  int peak = 0;
  for (std::int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
  EXPECT_GT(peak, 300);
  EXPECT_LT(peak, 32767) << "no clipping";
}

// The stage tune the build generates, played as the program plays it: the notice comes in the
// audio block that reaches its last tick, and the tune starts over from there.
TEST_F(MusicTest, TheGeneratedStageTuneLoopsAtItsLastTick) {
  if (FindGeneralMidiSoundfont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  const std::string buildFolder =
      std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  ASSERT_TRUE(std::filesystem::exists(buildFolder + "MIDI/MBGM15.MID")) << "the build generates it";
  host.SetExeFolder(buildFolder);
  OpenScreen();
  std::ifstream file(buildFolder + "MIDI/MBGM15.MID", std::ios::binary);
  const std::optional<MidiSong> song =
      ParseMidiFile(Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
  ASSERT_TRUE(song);
  const std::int64_t end = ScheduleMidiSong(*song, 44100).endFrame;
  ASSERT_GT(end, 44100 * 30);

  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  constexpr int kBlock = 1024;  // the program's audio device asks for blocks of this size
  std::int64_t pulled = 0, noticeAfter = -1;
  double lastSecond = 0, restarted = 0;
  while (noticeAfter < 0 && pulled < end + 10 * kBlock) {
    const std::vector<std::int16_t> out = host.PullAudio(kBlock);
    pulled += kBlock;
    if (pulled > end - 44100 && pulled <= end) {
      for (std::int16_t s : out) lastSecond += std::abs(s);
    }
    if (DispatchNotices() > 0) noticeAfter = pulled;
  }
  EXPECT_EQ(noticeAfter, (end + kBlock - 1) / kBlock * kBlock);
  EXPECT_EQ(Status(), "playing");
  // Half a second after the restart the old tune's reverb has died down (to well under 100);
  // what is heard then is the tune again.
  host.PullAudio(22050);
  for (std::int16_t s : host.PullAudio(22050)) restarted += std::abs(s);
  EXPECT_GT(lastSecond / (2 * 44100), 300.0) << "the tune plays up to its end";
  EXPECT_GT(restarted / (2 * 22050), 500.0);
}

// A large stage tune, read on a thread of its own that the test holds at its start.
class LargeTuneTest : public MusicTest {
 protected:
  void SetUp() override {
    MusicTest::SetUp();
    MusicDevice().SetBeforeReading(gate.Hook());
  }
  void TearDown() override {
    gate.Open();
    MusicDevice().WaitForReading();
    MusicDevice().SetBeforeReading(nullptr);
    MusicTest::TearDown();
  }
  ReadingGate gate;
};

TEST_F(LargeTuneTest, TheGamePlaysOnWhileTheTuneIsReadAndTheTuneStartsOnceRead) {
  WriteBeside("MIDI/MBGM15.MID", LargeOneSecondTune());
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  EXPECT_EQ(MciCommandLog(), (std::vector<std::string>{OpenCommand("MIDI/MBGM15.MID"),
                                                       "seek midi to start", "play midi notify"}));
  EXPECT_EQ(MidiOpen, 1);
  EXPECT_EQ(Status(), "playing");
  host.PullAudio(44100);
  EXPECT_EQ(DispatchNotices(), 0) << "nothing plays before the tune is there";

  gate.Open();
  MusicDevice().WaitForReading();
  // From its first tick on, and it loops as the game's own tune does.
  host.PullAudio(44099);
  EXPECT_EQ(DispatchNotices(), 0);
  host.PullAudio(1);
  EXPECT_EQ(DispatchNotices(), 1);
  EXPECT_EQ(MidiFinished, 1);
  host.PullAudio(44100);
  EXPECT_EQ(DispatchNotices(), 1);
  EXPECT_EQ(gate.Arrived(), 1) << "read once, however often it loops";
}

TEST_F(LargeTuneTest, LargeFilesThatAreNoTunesAreRefusedAtOnce) {
  OpenScreen();
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"a megabyte of garbage", Bytes(1 << 20, 0x42)},
      {"nearly 4 MB of tempo changes",
       Smf(0, 96, {Track(Concat({Repeated(Tempo(1, 500000), 599000), EndOfTrack(0)}))})},
      {"2 MB of notes",
       Smf(0, 96, {Track(Concat({Repeated(Ev(1, {0x90, 60, 100}), 1 << 19), EndOfTrack(0)}))})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBeside("MIDI/MBGM15.MID", c.file);
    zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
    EXPECT_EQ(MidiOpen, 1);
    char reply[32] = "x";
    EXPECT_EQ(SendMciString("status midi mode", reply, sizeof reply), kMciNoSuchAlias);
    zvSound::StopMidi();
  }
  MusicDevice().WaitForReading();
  EXPECT_EQ(gate.Arrived(), 0) << "none is read";
  EXPECT_TRUE(host.ErrorBoxes().empty());
}

TEST_F(LargeTuneTest, ATuneStoppedOrReplacedWhileItIsReadIsNeverHeard) {
  WriteBeside("MIDI/MBGM15.MID", LargeOneSecondTune());
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  zvSound::StopMidi();
  EXPECT_EQ(MidiOpen, 0);
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  // The ending's tune, small, takes its place and plays from the next block.
  zvSound::PlayMidi("MIDI/MBGM19.MID", 1);
  host.PullAudio(22050);
  EXPECT_EQ(DispatchNotices(), 1);

  // The two readings go on now, or find themselves stopped; the ending's tune (half as long as
  // the large one) plays on.
  gate.Open();
  MusicDevice().WaitForReading();
  EXPECT_EQ(gate.Arrived(), 2);
  host.PullAudio(22050);
  EXPECT_EQ(DispatchNotices(), 1);
  EXPECT_EQ(Status(), "playing");
}

TEST_F(MusicTest, WithoutASoundDeviceTheCommandsStillGoOut) {
  host.SetAudioAvailable(false);
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  EXPECT_EQ(MciCommandLog().size(), 3u);
  EXPECT_EQ(Status(), "playing");
  zvSound::StopMidi();
  EXPECT_TRUE(host.ErrorBoxes().empty());
}

// A synthesizer that hums whatever it is sent, so that the test hears whether it is played:
// the highest tone there is, at a quarter of full scale (a steady offset would not be heard,
// as the music's high-pass takes it out).
class HummingSynth : public MidiOutput {
 public:
  void Send(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void AllNotesOff() override {}
  void Reset() override {}
  void RenderAdd(float* left, float* right, int frames) override {
    for (int i = 0; i < frames; ++i, ++rendered_) {
      const float s = rendered_ % 2 == 0 ? 0.25f : -0.25f;
      left[i] += s;
      right[i] += s;
    }
  }

 private:
  long rendered_ = 0;
};

class MusicSynthTest : public MusicTest {
 protected:
  void TearDown() override {
    SetMusicSynthMaker(nullptr);
    MusicTest::TearDown();
  }
  static void HumFromNowOn() {
    SetMusicSynthMaker([](int) { return std::make_unique<HummingSynth>(); });
  }
  int Peak(int frames) {
    int peak = 0;
    for (std::int16_t s : host.PullAudio(frames)) peak = std::max(peak, std::abs(int{s}));
    return peak;
  }
};

// The game plays on in silence without a synthesizer; the player is told what could not be
// used, once, however often the synthesizer is made again.
TEST_F(MusicSynthTest, WhatKeepsTheSynthesizerFromBeingMadeIsNamedOnce) {
  // None to begin with, and nothing said of it.
  SetMusicSynthMaker([](int) -> std::unique_ptr<MidiOutput> { return nullptr; });
  OpenScreen();
  const struct {
    const char* what;
    std::string soundfont;
    std::string said;
  } cases[] = {
      {"no soundfont installed", "",
       "no General MIDI soundfont at /usr/share/sounds/sf2/TimGM6mb.sf2 or "
       "/usr/share/sounds/sf2/default-GM.sf2"},
      // (A file that is not a soundfont has the library's own complaints said as well.)
      {"a soundfont the synthesizer cannot load", folder + "GONE.SF2",
       folder + "GONE.SF2 cannot be loaded by " + ZV_FLUIDSYNTH_SONAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testing::internal::CaptureStderr();
    for (int made = 0; made < 2; ++made) {
      // The synthesizer is dropped, and made again as the device opens.
      SetMusicSynthMaker(
          [soundfont = c.soundfont](int rate) { return MakeSoundfontSynth(rate, soundfont); });
      zvSound::Init();
      zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
      host.PullAudio(22050);
      EXPECT_EQ(DispatchNotices(), 1) << "the tune runs on, and loops";
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said + ": the game plays without music\n");
  }
}

// With the synthesizer library and a soundfont in place, the game's own tunes leave nothing to
// say.
TEST_F(MusicSynthTest, TheGamesOwnTunesSayNothing) {
  if (FindGeneralMidiSoundfont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  const std::string buildFolder =
      std::filesystem::canonical("/proc/self/exe").parent_path().string() + "/";
  host.SetExeFolder(buildFolder);
  OpenScreen();
  testing::internal::CaptureStderr();
  // The program's own synthesizer, made afresh.
  SetMusicSynthMaker(nullptr);
  zvSound::Init();
  int heard[2] = {};
  for (const int tune : {0, 1}) {
    zvSound::PlayMidi(tune == 0 ? "MIDI/MBGM15.MID" : "MIDI/MBGM19.MID", 1);
    heard[tune] = Peak(44100);
  }
  zvSound::StopMidi();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_GT(heard[0], 0) << "the stage's tune was played";
  EXPECT_GT(heard[1], 0) << "the ending's tune was played";
}

TEST_F(MusicSynthTest, TheMusicLetsGoOfASynthesizerThatTheHookDrops) {
  HumFromNowOn();
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  ASSERT_GT(Peak(256), 0) << "the hum is heard";
  SetMusicSynthMaker(nullptr);
  host.PullAudio(8820);  // what the music's high-pass still held of the hum dies away
  EXPECT_EQ(Peak(256), 0) << "the dropped synthesizer is not played any more";

  // Dropped while it is still being made: it is not handed to the music afterwards.
  HumFromNowOn();
  zvSound::Init();
  SetMusicSynthMaker(nullptr);
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  EXPECT_EQ(Status(), "playing");
  EXPECT_EQ(Peak(256), 0);
}

// A synthesizer whose rendering, once the test holds it, waits until the test lets it go: the
// audio thread stays inside the synthesizer meanwhile.
struct SynthGate {
  std::atomic<bool> hold{false};
  std::promise<void> entered, released;
};
class HeldSynth : public MidiOutput {
 public:
  explicit HeldSynth(std::shared_ptr<SynthGate> gate)
      : gate_(std::move(gate)), released_(gate_->released.get_future()) {}
  void Send(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void AllNotesOff() override {}
  void Reset() override {}
  void RenderAdd(float*, float*, int) override {
    if (!gate_->hold.exchange(false)) return;
    gate_->entered.set_value();
    released_.wait();
  }

 private:
  std::shared_ptr<SynthGate> gate_;
  std::future<void> released_;
};

TEST_F(MusicSynthTest, TheGamesThreadNeverWaitsForTheSynthesizer) {
  auto gate = std::make_shared<SynthGate>();
  SetMusicSynthMaker([gate](int) { return std::make_unique<HeldSynth>(gate); });
  OpenScreen();
  WriteBeside("A.WAV", SimpleWave(1, 22050, 16, Samples16({1000, 2000})));
  const int slot = zvSound::LoadObject("A.WAV", 2);
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);

  gate->hold = true;
  std::vector<std::int16_t> held;
  std::thread audio([this, &held] { held = host.PullAudio(1024); });
  const bool rendering =
      gate->entered.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  // The game plays on while the synthesizer renders: sounds, and a tune closed and another
  // opened and started.
  std::future<std::string> game = std::async(std::launch::async, [this, slot] {
    zvSound::Play(slot, -1);
    zvSound::ResetVolume(slot, -1);
    zvSound::PlayMidi("MIDI/MBGM19.MID", 1);
    return Status();
  });
  const bool played = game.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
  gate->released.set_value();
  audio.join();
  ASSERT_TRUE(rendering);
  EXPECT_TRUE(played) << "the game's thread waited for the synthesizer";
  EXPECT_EQ(game.get(), "playing");
  // The effects are mixed once the synthesizer is done: the sound played meanwhile is heard in
  // that same block, and the new tune plays from the next.
  EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](std::int16_t s) { return s != 0; }));
  host.PullAudio(22050);
  EXPECT_EQ(DispatchNotices(), 1) << "the new tune ran to its end";
}

}  // namespace
