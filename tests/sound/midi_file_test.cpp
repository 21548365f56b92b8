// Reading standard MIDI files and placing their events on output frames.
#include "platform/media/audio/midi_file.h"

#include <gtest/gtest.h>

#include <random>
#include <stop_token>

#include "smf_builder.h"

namespace {

// One parsed channel message reduced to its tick, status and two data bytes, so that whole songs
// can be compared with a defaulted equality.
struct Note {
  std::int64_t tick;
  int status, d1, d2;
  bool operator==(const Note&) const = default;
};

// Keeps the song's own event order, so the expected lists below check the order of the merge as
// well as its content.
std::vector<Note> Notes(const MidiSong& song) {
  std::vector<Note> out;
  for (const MidiEvent& e : song.events) out.push_back({e.tick, e.status, e.data1, e.data2});
  return out;
}

// Ticks add up per track from the deltas: the melody's pitch bend lands on 240 + 240 + 10 = 490
// and its end marker on 490 + 470 = 960. The text event and the system exclusive message leave no
// event behind.
TEST(MidiFile, MergesTracksInTimeAndFollowsRunningStatus) {
  const Bytes conductor = Track(Concat(
      {Ev(0, {0xFF, 0x03, 0x02, 'h', 'i'}), Tempo(0, 400000), Tempo(480, 300000), EndOfTrack(0)}));
  const Bytes melody = Track(Concat({
      Ev(0, {0xC0, 19}),  // program change: one data byte
      Ev(0, {0x90, 60, 100}),
      Ev(240, {62, 90}),                      // running status
      Ev(0, {0xF0, 0x03, 0x7E, 0x7F, 0xF7}),  // a system exclusive message is passed over
      Ev(240, {0x80, 60, 0}),
      Ev(0, {62, 0}),
      Ev(10, {0xE1, 0x00, 0x40}),
      EndOfTrack(470),
  }));
  const Bytes bass =
      Track(Concat({Ev(240, {0x91, 36, 80}), Ev(480, {0x91, 36, 0}), EndOfTrack(0)}));
  const std::optional<MidiSong> song = ParseMidiFile(Smf(1, 480, {conductor, melody, bass}));
  ASSERT_TRUE(song);
  EXPECT_EQ(song->division, 480);
  // At tick 240 the melody's note comes before the bass's because the melody is the earlier track.
  // Running status repeats the last status byte, 0x90 and then 0x80.
  EXPECT_EQ(Notes(*song), (std::vector<Note>{{0, 0xC0, 19, 0},
                                             {0, 0x90, 60, 100},
                                             {240, 0x90, 62, 90},
                                             {240, 0x91, 36, 80},
                                             {480, 0x80, 60, 0},
                                             {480, 0x80, 62, 0},
                                             {490, 0xE1, 0, 0x40},
                                             {720, 0x91, 36, 0}}));
  // The text meta event at tick 0 adds no tempo entry; only the two tempo events do.
  ASSERT_EQ(song->tempos.size(), 2u);
  EXPECT_EQ(song->tempos[1].tick, 480);
  EXPECT_EQ(song->tempos[1].microsecondsPerQuarter, 300000u);
  // The tune ends at the latest end-of-track marker, after its last note.
  EXPECT_EQ(song->endTick, 960);
}

// Each track's deltas add up to t + 5 + 5 + (10 - t) = 20, so all five tracks meet on tick 20.
TEST(MidiFile, ManyTracksMergeInTimeWithEarlierTracksFirstOnOneTick) {
  // Five tracks (an odd number, so that one is left over in a round of merging): track t plays
  // on ticks t, t + 5 and t + 10, and every track on tick 20.
  std::vector<Bytes> tracks;
  for (std::uint8_t t = 0; t < 5; ++t) {
    tracks.push_back(Track(Concat({Ev(t, {0x90, t, 1}), Ev(5, {0x90, t, 2}), Ev(5, {0x90, t, 3}),
                                   Ev(10 - t, {0x90, t, 4}), EndOfTrack(0)})));
  }
  const std::optional<MidiSong> song =
      ParseMidiFile(Smf(1, 96, {tracks[0], tracks[1], tracks[2], tracks[3], tracks[4]}));
  ASSERT_TRUE(song);
  std::vector<Note> expected;
  // Tick k belongs to track k % 5, and to its note number k / 5 + 1. For example, tick 7 is track
  // 2's second note.
  for (int tick = 0; tick < 15; ++tick) {
    expected.push_back({tick, 0x90, tick % 5, tick / 5 + 1});
  }
  for (int t = 0; t < 5; ++t) expected.push_back({20, 0x90, t, 4});
  EXPECT_EQ(Notes(*song), expected);
}

// A file of exactly `events` events in all, their end-of-track markers included, and the
// channel messages and tempo changes a reading of it keeps.
enum class Fill { kTempos, kNotes, kMixed, kTwoTracks, kNoEndMarker };
struct Filled {
  Bytes file;
  std::size_t messages = 0, tempos = 0;
};
// Builds a file of exactly `events` events and counts what a parse should keep from it. End
// markers count as events but keep nothing. For kNotes: 1 full note, events - 2 running-status
// notes and 1 end marker, which keeps events - 1 messages.
Filled FillTune(Fill fill, std::size_t events) {
  const Bytes tempo = Tempo(1, 500000);
  const Bytes note = Ev(1, {0x90, 60, 100});
  const Bytes runningNote = Ev(1, {61, 100});
  switch (fill) {
    case Fill::kTempos:
      return {Smf(0, 96, {Track(Concat({Repeated(tempo, events - 1), EndOfTrack(0)}))}), 0,
              events - 1};
    case Fill::kNotes:
      return {Smf(0, 96, {Track(Concat({note, Repeated(runningNote, events - 2), EndOfTrack(0)}))}),
              events - 1, 0};
    // The loop writes events - 1 events before the end marker. Only the note (i % 4 == 0) is kept
    // as a message and only the tempo (i % 4 == 1) as a tempo change; the system exclusive and
    // text events count but keep nothing.
    case Fill::kMixed: {
      // A note, a tempo change, a system exclusive message and a text, over and over.
      const Bytes kinds[] = {note, tempo, Ev(0, {0xF0, 0x01, 0xF7}), TextEvent(0, 2)};
      Filled out;
      Bytes body;
      for (std::size_t i = 0; i + 1 < events; ++i) {
        body.insert(body.end(), kinds[i % 4].begin(), kinds[i % 4].end());
        if (i % 4 == 0) ++out.messages;
        if (i % 4 == 1) ++out.tempos;
      }
      out.file = Smf(0, 96, {Track(Concat({body, EndOfTrack(0)}))});
      return out;
    }
    // The first track holds first - 1 tempos plus its marker, which is `first` events. The second
    // holds 1 + (events - first - 2) + 1, which is events - first events. Together they make
    // `events`.
    case Fill::kTwoTracks: {
      // The events of both tracks count together.
      const std::size_t first = events / 2;
      return {
          Smf(1, 96,
              {Track(Concat({Repeated(tempo, first - 1), EndOfTrack(0)})),
               Track(Concat({note, Repeated(runningNote, events - first - 2), EndOfTrack(0)}))}),
          events - first - 1, first - 1};
    }
    // With no end marker, every one of the `events` events is a note, so all of them are kept.
    case Fill::kNoEndMarker:
      return {Smf(0, 96, {Track(Concat({note, Repeated(runningNote, events - 1)}))}), events, 0};
  }
  return {};
}

// Each filling is accepted at exactly kMaxMidiEvents and refused at one event more, by both the
// quick check and the full parse.
TEST(MidiFile, EveryEventCountsTowardTheCap) {
  const struct {
    const char* what;
    Fill fill;
  } cases[] = {
      {"tempo changes only", Fill::kTempos},
      {"notes only", Fill::kNotes},
      {"notes, tempo changes, system exclusive messages and texts", Fill::kMixed},
      {"tempo changes and notes in two tracks", Fill::kTwoTracks},
      {"notes without an end marker", Fill::kNoEndMarker},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Filled most = FillTune(c.fill, kMaxMidiEvents);
    EXPECT_TRUE(IsMidiFile(most.file));
    const std::optional<MidiSong> song = ParseMidiFile(most.file);
    ASSERT_TRUE(song);
    EXPECT_EQ(song->events.size(), most.messages);
    EXPECT_EQ(song->tempos.size(), most.tempos);

    const Filled over = FillTune(c.fill, kMaxMidiEvents + 1);
    EXPECT_FALSE(IsMidiFile(over.file));
    EXPECT_FALSE(ParseMidiFile(over.file));
  }
}

// With the token not yet stopped, parsing succeeds and scheduling keeps every event. After
// request_stop, parsing gives nothing and scheduling returns fewer events than the full count.
TEST(MidiFile, AReadingAskedToStopGivesUp) {
  const Bytes file = FillTune(Fill::kTwoTracks, kMaxMidiEvents).file;
  std::stop_source source;
  ASSERT_TRUE(ParseMidiFile(file, source.get_token()));
  const std::optional<MidiSong> song = ParseMidiFile(file);
  const std::size_t all = ScheduleMidiSong(*song, 44100, source.get_token()).events.size();
  EXPECT_EQ(all, song->events.size());

  source.request_stop();
  EXPECT_FALSE(ParseMidiFile(file, source.get_token()));
  EXPECT_LT(ScheduleMidiSong(*song, 44100, source.get_token()).events.size(), all);
}

// Each case must be refused by both the full parse and the quick check.
TEST(MidiFile, RefusesBrokenFiles) {
  const Bytes note = Ev(0, {0x90, 60, 100});
  const Bytes good = Smf(0, 96, {Track(Concat({note, EndOfTrack(96)}))});
  ASSERT_TRUE(ParseMidiFile(good));
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"empty", {}},
      {"not_a_midi_file", Concat({Bytes{'R', 'I', 'F', 'F'}, Bytes(20, 0)})},
      {"header_longer_than_file",
       [&] {
         Bytes b = good;
         // Byte 7 is the low byte of the header's length field, so the header claims 200 bytes
         // that the file does not have.
         b[7] = 200;
         return b;
       }()},
      {"zero_division", Smf(0, 0, {Track(EndOfTrack(0))})},
      {"smpte_without_ticks", Smf(0, 0xE700, {Track(EndOfTrack(0))})},
      {"unknown_format", Smf(3, 96, {Track(EndOfTrack(0))})},
      {"no_track", Smf(0, 96, {})},
      {"track_longer_than_file",
       [&] {
         Bytes b = good;
         // Byte 21 is the low byte of the track's length field, which now claims 127 bytes for an
         // 8-byte track.
         b[21] = 0x7F;
         return b;
       }()},
      {"event_cut_short", Smf(0, 96, {Track(Bytes{0x00, 0x90, 60})})},
      {"data_without_status", Smf(0, 96, {Track(Concat({Ev(0, {60, 100}), EndOfTrack(0)}))})},
      {"delta_of_five_bytes", Smf(0, 96, {Track(Bytes{0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 1})})},
      {"meta_longer_than_track", Smf(0, 96, {Track(Bytes{0x00, 0xFF, 0x01, 0x20, 'a'})})},
      {"data_right_after_sysex",
       Smf(0, 96,
           {Track(Concat({Ev(0, {0x90, 60, 100}), Ev(0, {0xF0, 0x01, 0xF7}), Ev(0, {61, 100}),
                          EndOfTrack(0)}))})},
      {"system_message_in_file", Smf(0, 96, {Track(Concat({Ev(0, {0xF8}), EndOfTrack(0)}))})},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseMidiFile(c.file)) << c.name;
    EXPECT_FALSE(IsMidiFile(c.file)) << c.name;
  }
}

// The song's end falls on the tick of its last event, 0 + 50.
TEST(MidiFile, TrackWithoutEndMarkerEndsAtItsLastEvent) {
  const std::optional<MidiSong> song =
      ParseMidiFile(Smf(0, 96, {Track(Concat({Ev(0, {0x90, 60, 100}), Ev(50, {0x80, 60, 0})}))}));
  ASSERT_TRUE(song);
  EXPECT_EQ(song->endTick, 50);
}

// The first track's end marker, at 480 + 480 = 960 ticks, is the latest end, giving 22050 + 11025
// = 33075 frames. The second event is at 240 ticks: 240/480 × 22050 = 11025 frames.
TEST(MidiFile, EventsLandOnTheFramesOfTheTempoMap) {
  // 480 ticks a quarter at 120 beats a minute: a quarter is half a second (22050 frames at
  // 44100); from tick 480 a quarter takes a quarter of a second.
  const std::optional<MidiSong> song =
      ParseMidiFile(Smf(1, 480,
                        {Track(Concat({Tempo(480, 250000), EndOfTrack(480)})),
                         Track(Concat({Ev(0, {0x90, 60, 1}), Ev(240, {0x90, 61, 1}),
                                       Ev(480, {0x90, 62, 1}), Ev(1, {0x90, 63, 1})}))}));
  ASSERT_TRUE(song);
  const MidiSchedule s = ScheduleMidiSong(*song, 44100);
  ASSERT_EQ(s.events.size(), 4u);
  EXPECT_EQ(s.events[0].frame, 0);
  EXPECT_EQ(s.events[1].frame, 11025);
  // Tick 720 is 240 ticks past the tempo change: 240/480 × 11025 = 5512.5 frames, floored to 5512.
  EXPECT_EQ(s.events[2].frame, 22050 + 5512);  // 240 ticks into the faster tempo, rounded down
  EXPECT_EQ(s.events[3].frame, 22050 + 5535);  // one tick later: 11025/480 frames later
  EXPECT_EQ(s.endFrame, 33075);

  // Time code division: 25 frames a second of 40 ticks, 1000 ticks a second.
  const std::optional<MidiSong> smpte =
      ParseMidiFile(Smf(0, 0xE728, {Track(Concat({Ev(500, {0x90, 60, 1}), EndOfTrack(500)}))}));
  ASSERT_TRUE(smpte);
  const MidiSchedule t = ScheduleMidiSong(*smpte, 48000);
  EXPECT_EQ(t.events[0].frame, 24000);
  EXPECT_EQ(t.endFrame, 48000);
}

TEST(MidiFile, SurvivesTruncationAndCorruption) {
  const Bytes valid =
      Smf(1, 96,
          {Track(Concat({Tempo(0, 600000), EndOfTrack(10)})),
           Track(Concat({Ev(0, {0xC1, 5}), Ev(0, {0x91, 60, 100}), Ev(20, {61, 100}),
                         Ev(0, {0xF0, 0x01, 0xF7}), Ev(30, {0x81, 60, 0}), EndOfTrack(5)}))});
  ASSERT_TRUE(ParseMidiFile(valid));
  // Whatever a damaged file parses to must keep these rules: the quick check agrees with the
  // parse, and every event is a channel message with 7-bit data bytes that lies within the song.
  // Scheduled frames never go backwards or past endFrame.
  auto check = [](const Bytes& file) {
    const std::optional<MidiSong> song = ParseMidiFile(file);
    // The check that answers the open command at once says what the reading finds.
    ASSERT_EQ(IsMidiFile(file), song.has_value());
    if (!song) return;
    for (const MidiEvent& e : song->events) {
      ASSERT_GE(e.status, 0x80);
      ASSERT_LT(e.status, 0xF0);
      ASSERT_LT(e.data1, 0x80);
      ASSERT_LT(e.data2, 0x80);
      ASSERT_LE(e.tick, song->endTick);
    }
    const MidiSchedule s = ScheduleMidiSong(*song, 44100);
    for (std::size_t i = 1; i < s.events.size(); ++i) {
      ASSERT_LE(s.events[i - 1].frame, s.events[i].frame);
    }
    if (!s.events.empty()) {
      ASSERT_LE(s.events.back().frame, s.endFrame);
    }
  };
  // Tries every prefix of the file, from empty up to one byte short of whole.
  for (std::size_t n = 0; n < valid.size(); ++n) {
    check(Bytes(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n)));
  }
  // The fixed seed makes each round's one to four random byte edits repeat from run to run.
  std::mt19937 random(77);
  for (int round = 0; round < 20000; ++round) {
    Bytes m = valid;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) m[random() % m.size()] = static_cast<std::uint8_t>(random());
    check(m);
  }
}

}  // namespace
