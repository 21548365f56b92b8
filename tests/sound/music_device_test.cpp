// The music device: the sequencer's timing, the command interpreter's replies and the
// end-of-tune notice, rendered offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stop_token>

#include "platform/media/audio/mci.h"
#include "platform/media/audio/mci_device.h"
#include "platform/media/audio/midi_synth.h"
#include "reading_gate.h"
#include "smf_builder.h"
#include "support/unreadable_files.h"

namespace {

// Records every message with the frame it was sent on.
class RecordingSynth : public MidiOutput {
 public:
  struct Sent {
    std::int64_t frame;
    int status, d1, d2;
    bool operator==(const Sent&) const = default;
  };
  void Send(std::uint8_t s, std::uint8_t d1, std::uint8_t d2) override {
    sent.push_back({rendered, s, d1, d2});
  }
  void AllNotesOff() override { ++notesOff; }
  void Reset() override { ++resets; }
  void RenderAdd(float*, float*, int frames) override { rendered += frames; }

  std::vector<Sent> sent;
  std::int64_t rendered = 0;
  int notesOff = 0, resets = 0;
};

// A tune at 44100 frames a second: 96 ticks a quarter at 120 beats a minute, so a tick is
// 229.6875 frames; the tune ends at tick 192 (frame 44100), after its last note at tick 96.
// Its first message chooses `program`.
Bytes ShortTuneEvents(std::uint8_t program = 0) {
  return Concat({Ev(0, {0xC0, program}), Ev(0, {0x90, 60, 100}), Ev(48, {0x90, 64, 100}),
                 Ev(48, {0x80, 60, 0}), Ev(0, {0x80, 64, 0}), EndOfTrack(96)});
}
Bytes ShortTune() {
  return Smf(0, 96, {Track(ShortTuneEvents())});
}
// The same tune behind a text long enough that the device reads it on a thread of its own.
Bytes LargeShortTune(std::uint8_t program = 0) {
  return Smf(
      0, 96,
      {Track(Concat({TextEvent(0, MciDevice::kReadAtOnceBytes), ShortTuneEvents(program)}))});
}

void Render(MusicSource& music, int frames, int chunk) {
  std::vector<float> l(chunk), r(chunk);
  while (frames > 0) {
    const int n = std::min(frames, chunk);
    music.RenderAdd(l.data(), r.data(), n);
    frames -= n;
  }
}

TEST(MidiSequencer, SendsEachEventOnItsFrameWhateverTheBlockSize) {
  for (int chunk : {1, 7, 256, 1024, 50000}) {
    SCOPED_TRACE(chunk);
    RecordingSynth synth;
    MidiSequencer seq;
    seq.Load(ScheduleMidiSong(*ParseMidiFile(ShortTune()), 44100));
    seq.Start();
    std::vector<float> l(chunk), r(chunk);
    std::int64_t endedAfter = -1;
    for (std::int64_t done = 0; done < 50000;) {
      const int n = static_cast<int>(std::min<std::int64_t>(chunk, 50000 - done));
      if (seq.Render(&synth, l.data(), r.data(), n)) endedAfter = done + n;
      done += n;
    }
    EXPECT_EQ(synth.sent, (std::vector<RecordingSynth::Sent>{{0, 0xC0, 0, 0},
                                                             {0, 0x90, 60, 100},
                                                             {11025, 0x90, 64, 100},
                                                             {22050, 0x80, 60, 0},
                                                             {22050, 0x80, 64, 0}}));
    // The end is noticed in the block that reaches frame 44100 (or, when a block ends exactly
    // there, by that block itself).
    EXPECT_EQ(endedAfter, (44100 + chunk - 1) / chunk * chunk);
    EXPECT_EQ(seq.Position(), 44100);
    EXPECT_FALSE(seq.Playing());
    // The synthesizer keeps rendering after the end, so released notes ring out.
    EXPECT_EQ(synth.rendered, 50000);
  }
}

TEST(MidiSequencer, EventsDueAllAtOnceGoOutWithinEachBlocksBudgetInTheirOrder) {
  constexpr int kCount = 1000;
  using B = MidiSendBudget;
  struct Case {
    TickZeroKinds kinds;
    int perBlock;  // what the budget lets through of them in a block
  } cases[] = {
      {TickZeroKinds::kNotes, B::kNotes},
      {TickZeroKinds::kProgramsAndNotes, B::kPrograms},
      {TickZeroKinds::kControllers, B::kEvents},
  };
  for (const Case& c : cases) {
    const MidiSchedule schedule =
        ScheduleMidiSong(*ParseMidiFile(TickZeroTune(kCount, c.kinds)), 44100);
    for (int chunk : {B::kFrames, 1024}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.kinds) << " in calls of " << chunk);
      RecordingSynth synth;
      MidiSequencer seq;
      seq.Load(schedule);
      seq.Start();
      std::vector<float> l(chunk), r(chunk);
      int calls = 0;
      bool ended = false;
      while (!ended && calls < 10000) {
        const std::size_t before = synth.sent.size();
        ended = seq.Render(&synth, l.data(), r.data(), chunk);
        ++calls;
        const auto sent = std::span(synth.sent).subspan(before);
        const auto count = [&](auto is) { return std::count_if(sent.begin(), sent.end(), is); };
        ASSERT_LE(sent.size(), static_cast<std::size_t>(B::kEvents)) << calls;
        ASSERT_LE(count([](const auto& e) { return (e.status & 0xF0) == 0x90 && e.d2 > 0; }),
                  B::kNotes)
            << calls;
        ASSERT_LE(count([](const auto& e) { return (e.status & 0xF0) == 0xC0; }), B::kPrograms)
            << calls;
      }
      // Everything went out, in the file's order, and only then did the tune end: after as
      // many calls as the messages needed at a block's worth each.
      ASSERT_TRUE(ended);
      ASSERT_EQ(synth.sent.size(), schedule.events.size());
      for (std::size_t i = 0; i < schedule.events.size(); ++i) {
        ASSERT_EQ(synth.sent[i].status, schedule.events[i].status) << i;
        ASSERT_EQ(synth.sent[i].d1, schedule.events[i].data1) << i;
      }
      EXPECT_EQ(calls, (kCount + c.perBlock - 1) / c.perBlock);
    }
  }
}

class MciDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    device.SetOutput(&synth);
    device.SetSampleRate(44100);
    device.SetNotify([this] { notices.push_back(synth.rendered); });
    tune = WriteTempFile("short_tune.mid", ShortTune());
  }
  int Send(const std::string& command) {
    last = "unchanged";
    return device.Send(command, last);
  }
  std::string Open(const std::string& path) {
    return "open \"" + path + "\" type sequencer alias midi";
  }

  RecordingSynth synth;
  MciDevice device;
  std::vector<std::int64_t> notices;
  std::string tune;
  std::string last;
};

TEST_F(MciDeviceTest, RepliesToEachCommand) {
  struct Step {
    std::string command;
    int result;
    std::string reply;
  };
  const Step steps[] = {
      {"status midi mode", kMciNoSuchAlias, ""},
      {"play midi notify", kMciNoSuchAlias, ""},
      {"close midi", kMciNoSuchAlias, ""},
      {Open(testing::TempDir() + "missing.mid"), kMciCannotOpenFile, ""},
      {Open(tune), kMciOk, ""},
      {"status midi mode", kMciOk, "stopped"},
      {Open(tune), kMciAliasInUse, ""},
      {"seek midi to start", kMciOk, ""},
      {"play midi notify", kMciOk, ""},
      {"status midi mode", kMciOk, "playing"},
      {"play midi", kMciUnknownCommand, ""},
      {"pause midi", kMciUnknownCommand, ""},
      {"open midi", kMciUnknownCommand, ""},
      {"", kMciUnknownCommand, ""},
      {"stop midi", kMciOk, ""},
      {"status midi mode", kMciOk, "stopped"},
      {"close midi", kMciOk, ""},
      {"status midi mode", kMciNoSuchAlias, ""},
  };
  std::vector<std::string> sent;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.command);
    EXPECT_EQ(Send(s.command), s.result);
    EXPECT_EQ(last, s.reply);
    sent.push_back(s.command);
  }
  EXPECT_EQ(device.Log(), sent);
  device.ClearLog();
  EXPECT_TRUE(device.Log().empty());
}

TEST_F(MciDeviceTest, RefusesFilesThatAreNotTunes) {
  const std::string junk = WriteTempFile("junk.mid", Bytes(100, 0x42));
  EXPECT_EQ(Send(Open(junk)), kMciCannotOpenFile);
  EXPECT_FALSE(device.IsOpen());
}

TEST_F(MciDeviceTest, PathIsEverythingBetweenTheQuotes) {
  // A quotation mark or the command's own words inside the path do not change the command.
  const std::string odd = WriteTempFile("we\"ird\" type sequencer alias midi.mid", ShortTune());
  EXPECT_EQ(Send(Open(odd)), kMciOk);
  Send("play midi notify");
  Render(device, 44100, 4410);
  EXPECT_EQ(notices, (std::vector<std::int64_t>{44100})) << "the tune was played";
}

TEST_F(MciDeviceTest, NoticeComesOnTheLastTickAndTheTuneLoops) {
  ASSERT_EQ(Send(Open(tune)), kMciOk);
  Send("seek midi to start");
  Send("play midi notify");
  Render(device, 44099, 1);
  EXPECT_TRUE(notices.empty());
  Render(device, 1, 1);
  // Reported as soon as the tune's last frame is rendered, before any later frame.
  EXPECT_EQ(notices, (std::vector<std::int64_t>{44100}));
  Send("status midi mode");
  EXPECT_EQ(last, "stopped");

  // Only one notice per play.
  Render(device, 5000, 512);
  EXPECT_EQ(notices.size(), 1u);

  // The window procedure's restart: seek and play again; the next notice a tune later.
  const std::int64_t restartAt = synth.rendered;
  const std::size_t sentBefore = synth.sent.size();
  Send("seek midi to start");
  Send("play midi notify");
  Render(device, 44100, 441);
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[1], restartAt + 44100);
  // The tune's first events came again, on the frame the restart was rendered.
  ASSERT_GT(synth.sent.size(), sentBefore);
  EXPECT_EQ(synth.sent[sentBefore], (RecordingSynth::Sent{restartAt, 0xC0, 0, 0}));
}

TEST_F(MciDeviceTest, StoppedOrRestartedTunesSendNoNotice) {
  ASSERT_EQ(Send(Open(tune)), kMciOk);
  Send("play midi notify");
  Render(device, 20000, 1000);
  Send("stop midi");
  Render(device, 1000, 1000);
  EXPECT_GE(synth.notesOff, 1) << "stopping releases the sounding notes";
  Send("play midi notify");  // resumes where it stopped
  Render(device, 20000, 1000);
  Send("seek midi to start");
  Render(device, 60000, 1000);
  EXPECT_TRUE(notices.empty());

  Send("play midi notify");
  Send("close midi");
  Render(device, 60000, 1000);
  EXPECT_TRUE(notices.empty());
  EXPECT_GE(synth.resets, 2) << "opening and closing start the synthesizer afresh";
}

TEST_F(MciDeviceTest, ResumedTuneEndsWhereTheFileEnds) {
  ASSERT_EQ(Send(Open(tune)), kMciOk);
  Send("play midi notify");
  Render(device, 10000, 100);
  Send("stop midi");
  Render(device, 7000, 100);  // stopped: the tune does not move on
  Send("play midi notify");
  Render(device, 34100, 100);
  EXPECT_EQ(notices, (std::vector<std::int64_t>{10000 + 7000 + 34100}));
}

// A tune larger than the device reads where it opens it, read on a thread of its own that the
// test holds at its start.
class MciReadingTest : public MciDeviceTest {
 protected:
  void SetUp() override {
    MciDeviceTest::SetUp();
    device.SetBeforeReading(gate.Hook());
    large = WriteTempFile("large_tune.mid", LargeShortTune());
  }
  // Lets the reading go and waits until its tune is handed over (or dropped).
  void FinishReading() {
    gate.Open();
    device.WaitForReading();
  }
  static std::vector<RecordingSynth::Sent> ShortTuneAt(std::int64_t start, int program = 0) {
    return {{start, 0xC0, program, 0},
            {start, 0x90, 60, 100},
            {start + 11025, 0x90, 64, 100},
            {start + 22050, 0x80, 60, 0},
            {start + 22050, 0x80, 64, 0}};
  }

  ReadingGate gate;
  std::string large;
};

TEST_F(MciReadingTest, ALargeTuneIsAnsweredAtOnceAndPlaysFromItsStartOnceRead) {
  // The answer comes while the reading has not even begun.
  ASSERT_EQ(Send(Open(large)), kMciOk);
  EXPECT_TRUE(device.IsOpen());
  Send("seek midi to start");
  Send("play midi notify");
  Send("status midi mode");
  EXPECT_EQ(last, "playing");
  Render(device, 30000, 1000);
  EXPECT_TRUE(synth.sent.empty()) << "nothing to play before the tune is there";
  EXPECT_TRUE(notices.empty());

  FinishReading();
  EXPECT_EQ(gate.Arrived(), 1);
  EXPECT_EQ(gate.Stopped(), 0);
  // The tune starts from its beginning with the next block, and its end comes a tune later.
  const std::int64_t start = synth.rendered;
  Render(device, 44100, 441);
  EXPECT_EQ(synth.sent, ShortTuneAt(start));
  EXPECT_EQ(notices, (std::vector<std::int64_t>{start + 44100}));
  // It loops as any tune does, without being read again.
  Send("seek midi to start");
  Send("play midi notify");
  Render(device, 44100, 441);
  EXPECT_EQ(notices, (std::vector<std::int64_t>{start + 44100, start + 2 * 44100}));
  EXPECT_EQ(gate.Arrived(), 1);
}

TEST_F(MciReadingTest, TheOpenCommandAnswersWhetherALargeFileIsATune) {
  gate.Open();
  const std::string folder = TempFileFolder() + "not_tunes/";
  ASSERT_TRUE(zvtest::MakeUnreadable(folder + "folder.mid", zvtest::Unreadable::Folder));
  // Valid up to its very end, where an event is cut short.
  const Bytes cutAtTheEnd =
      Smf(0, 96,
          {Track(Concat(
              {TextEvent(0, MciDevice::kReadAtOnceBytes), Ev(0, {0xC0, 0}), {0x00, 0x90, 60}}))});
  const struct {
    const char* what;
    std::string path;
    int result;
  } cases[] = {
      {"missing", folder + "missing.mid", kMciCannotOpenFile},
      {"a folder", folder + "folder.mid", kMciCannotOpenFile},
      {"a megabyte of garbage", WriteTempFile("garbage.mid", Bytes(1 << 20, 0x42)),
       kMciCannotOpenFile},
      {"nearly 4 MB of tempo changes, more events than a tune may hold",
       WriteTempFile("tempos.mid",
                     Smf(0, 96, {Track(Concat({Repeated(Tempo(1, 500000), 599000)}))})),
       kMciCannotOpenFile},
      {"broken in its last event", WriteTempFile("cut.mid", cutAtTheEnd), kMciCannotOpenFile},
      {"a large tune", large, kMciOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Send(Open(c.path)), c.result);
    EXPECT_EQ(device.IsOpen(), c.result == kMciOk);
    Send("close midi");
  }
  device.WaitForReading();
  EXPECT_EQ(gate.Arrived(), 1) << "only the tune is read";
}

TEST_F(MciReadingTest, ATuneClosedOrReplacedWhileItIsReadIsNeverPlayed) {
  const std::string first = WriteTempFile("large_first.mid", LargeShortTune(3));
  const std::string other = WriteTempFile("large_other.mid", LargeShortTune(7));
  enum class Next { kClosed, kSmallTune, kLargeTune, kDeviceReset };
  const struct {
    const char* what;
    Next next;
    int program;  // of the tune that plays instead, -1 for none
  } cases[] = {
      {"closed", Next::kClosed, -1},
      {"replaced by a small tune", Next::kSmallTune, 0},
      {"replaced by another large tune", Next::kLargeTune, 7},
      {"the device reset", Next::kDeviceReset, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ReadingGate held;
    device.SetBeforeReading(held.Hook());
    // A tune plays, and the game goes on to the large one.
    ASSERT_EQ(Send(Open(tune)), kMciOk);
    Send("play midi notify");
    Render(device, 1000, 1000);
    const int resets = synth.resets;
    Send("close midi");
    ASSERT_EQ(Send(Open(first)), kMciOk);
    Send("play midi notify");
    if (c.next == Next::kDeviceReset) {
      device.Reset();
    } else {
      Send("close midi");
    }
    if (c.next == Next::kSmallTune || c.next == Next::kLargeTune) {
      Send(Open(c.next == Next::kSmallTune ? tune : other));
      Send("play midi notify");
    }
    const int program = c.program;
    synth.sent.clear();
    notices.clear();
    const std::int64_t blockStart = synth.rendered;
    Render(device, 1000, 1000);
    EXPECT_GT(synth.resets, resets) << "what played before is silenced at once";
    // The large tune's reading goes on now, or finds itself stopped; either way it is never
    // played.
    held.Open();
    device.WaitForReading();
    Render(device, 50000, 100);
    if (program < 0) {
      EXPECT_TRUE(synth.sent.empty());
      EXPECT_TRUE(notices.empty());
    } else {
      // A small tune starts with the block after the commands; a large one once it is read.
      const std::int64_t began = program == 0 ? blockStart : blockStart + 1000;
      EXPECT_EQ(synth.sent, ShortTuneAt(began, program));
      EXPECT_EQ(notices, (std::vector<std::int64_t>{began + 44100}));
    }
    Send("close midi");
  }
}

TEST(MciReading, TheDeviceGoneWhileATuneIsReadStopsTheReading) {
  ReadingGate gate;
  const std::string large = WriteTempFile("large_gone.mid", LargeShortTune());
  {
    MciDevice device;
    device.SetBeforeReading(gate.Hook());
    std::string reply;
    ASSERT_EQ(device.Send("open \"" + large + "\" type sequencer alias midi", reply), kMciOk);
    device.Send("play midi notify", reply);
    // The gate is never opened: only the device's stop lets the reading go.
  }
  EXPECT_EQ(gate.Arrived(), 1);
  EXPECT_EQ(gate.Stopped(), 1);
  // And the reading is over, not only told to stop, by the time the device is gone: a reading
  // that went on would take the lock of a device that is no more.
  EXPECT_EQ(gate.HooksHeld(), 0);
}

// One call of the device is cut into the budget's blocks: a callback four blocks long lets
// four blocks' worth of a burst through, each on its own block's first frame.
TEST_F(MciDeviceTest, ACallOfSeveralBlocksGivesEachItsBudget) {
  using B = MidiSendBudget;
  const std::string burst = WriteTempFile("burst.mid", TickZeroTune(1000, TickZeroKinds::kNotes));
  ASSERT_EQ(Send(Open(burst)), kMciOk);
  Send("play midi notify");
  Render(device, 4 * B::kFrames, 4 * B::kFrames);
  for (int block = 0; block < 4; ++block) {
    EXPECT_EQ(std::count_if(synth.sent.begin(), synth.sent.end(),
                            [&](const RecordingSynth::Sent& e) {
                              return e.frame == block * B::kFrames && (e.status & 0xF0) == 0x90;
                            }),
              B::kNotes)
        << block;
  }
}

// The real synthesizer with the installed General MIDI soundfont.
TEST(MidiSynth, InstalledSoundfontPlaysTheTune) {
  const std::string soundfont = FindGeneralMidiSoundfont();
  if (soundfont.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  std::unique_ptr<MidiOutput> synth = CreateMidiSynth(44100, soundfont);
  ASSERT_TRUE(synth);
  EXPECT_FALSE(CreateMidiSynth(44100, testing::TempDir() + "no.sf2"));

  MciDevice device;
  device.SetOutput(synth.get());
  device.SetSampleRate(44100);
  const std::string tune = WriteTempFile("synth_tune.mid", ShortTune());
  std::string reply;
  ASSERT_EQ(device.Send("open \"" + tune + "\" type sequencer alias midi", reply), kMciOk);
  device.Send("play midi notify", reply);

  // Silence before the play is rendered; sound once the notes are on.
  std::vector<float> l(4410, 0.0f), r(4410, 0.0f);
  device.RenderAdd(l.data(), r.data(), 4410);
  float peak = 0.0f;
  for (int i = 0; i < 4410; ++i) peak = std::max({peak, std::fabs(l[i]), std::fabs(r[i])});
  EXPECT_GT(peak, 0.01f);
  EXPECT_LT(peak, 1.0f);
}

}  // namespace
