// The two tunes: standard MIDI files with General MIDI programs that the game's sequencer
// reads, long enough, and ending right after their last note so the loop has no gap.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>

#include "asset_tree.h"
#include "platform/media/audio/midi_file.h"

namespace {

struct Tune {
  std::vector<std::uint8_t> bytes;
  MidiSong song;
};

Tune ReadTune(const std::string& name) {
  Tune t;
  t.bytes = assets_test::ReadFileBytes(assets_test::TreePath(name));
  const auto song = ParseMidiFile(std::span<const std::uint8_t>(t.bytes));
  if (!song) {
    ADD_FAILURE() << name << " is not a well-formed standard MIDI file";
    return t;
  }
  t.song = *song;
  return t;
}

// Seconds from the start to a tick, along the tempo map.
double SecondsAt(const MidiSong& s, std::int64_t tick) {
  double seconds = 0;
  std::int64_t from = 0;
  std::uint32_t tempo = 500000;
  for (const MidiTempo& m : s.tempos) {
    if (m.tick >= tick) break;
    seconds += (m.tick - from) * (tempo / 1e6) / s.division;
    from = m.tick;
    tempo = m.microsecondsPerQuarter;
  }
  return seconds + (tick - from) * (tempo / 1e6) / s.division;
}

double QuarterSeconds(const MidiSong& s) {
  return (s.tempos.empty() ? 500000 : s.tempos.front().microsecondsPerQuarter) / 1e6;
}

// Checks what both tunes share and returns the tick of the last note's end.
std::int64_t CheckWellFormed(const Tune& t) {
  // Format 1 header with a positive division (ticks per quarter note).
  EXPECT_EQ(std::string(t.bytes.begin(), t.bytes.begin() + 4), "MThd");
  EXPECT_EQ(t.bytes[9], 1);
  EXPECT_GT(t.song.division, 0);
  EXPECT_FALSE(t.song.tempos.empty());

  std::map<std::pair<int, int>, int> sounding;  // (channel, key) -> notes held
  std::set<int> programmed, played;
  std::int64_t lastOff = 0;
  for (const MidiEvent& e : t.song.events) {
    const int type = e.status & 0xF0, ch = e.status & 0x0F;
    if (type == 0xC0) {
      EXPECT_LE(e.data1, 127);
      programmed.insert(ch);
    }
    const bool on = type == 0x90 && e.data2 > 0;
    const bool off = type == 0x80 || (type == 0x90 && e.data2 == 0);
    if (on) {
      played.insert(ch);
      ++sounding[std::make_pair(ch, static_cast<int>(e.data1))];
      EXPECT_LT(e.tick, t.song.endTick) << "a note starts at the very end";
    } else if (off) {
      int& held = sounding[std::make_pair(ch, static_cast<int>(e.data1))];
      EXPECT_GT(held, 0) << "note-off without its note, key " << int(e.data1);
      --held;
      lastOff = std::max<std::int64_t>(lastOff, e.tick);
    }
  }
  for (const auto& [note, held] : sounding) EXPECT_EQ(held, 0) << "a note never ends";
  for (int ch : played) {
    if (ch != 9) {
      EXPECT_TRUE(programmed.count(ch)) << "channel " << ch << " has no program";
    }
  }
  return lastOff;
}

TEST(MusicFiles, TheStageThemeDrivesOnForAMinuteAndLoopsWithoutAGap) {
  const Tune t = ReadTune("MIDI/MBGM15.MID");
  ASSERT_FALSE(t.song.events.empty());
  const std::int64_t lastOff = CheckWellFormed(t);
  EXPECT_EQ(lastOff, t.song.endTick) << "the file must end with its last note";
  const double seconds = SecondsAt(t.song, t.song.endTick);
  EXPECT_GE(seconds, 60.0);
  EXPECT_LE(seconds, 180.0);
  EXPECT_LE(QuarterSeconds(t.song), 0.45) << "at least 133 beats a minute";
  bool drums = false;
  for (const MidiEvent& e : t.song.events) drums = drums || (e.status == 0x99 && e.data2 > 0);
  EXPECT_TRUE(drums);
}

TEST(MusicFiles, TheEndingThemeIsCalmerAndLoopsWithoutAGap) {
  const Tune stage = ReadTune("MIDI/MBGM15.MID");
  const Tune t = ReadTune("MIDI/MBGM19.MID");
  ASSERT_FALSE(t.song.events.empty());
  const std::int64_t lastOff = CheckWellFormed(t);
  EXPECT_EQ(lastOff, t.song.endTick);
  EXPECT_GE(SecondsAt(t.song, t.song.endTick), 30.0);
  EXPECT_GT(QuarterSeconds(t.song), QuarterSeconds(stage.song) * 1.4);
}

}  // namespace
