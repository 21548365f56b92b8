#pragma once
// Standard MIDI files (formats 0 and 1): the channel messages of every track merged in time
// order, the tempo map, and the file's last tick, where the tune ends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stop_token>
#include <vector>

struct MidiEvent {
  std::int64_t tick = 0;
  std::uint8_t status = 0;  // a channel message, 0x80 to 0xEF
  std::uint8_t data1 = 0;
  std::uint8_t data2 = 0;
};

struct MidiTempo {
  std::int64_t tick = 0;
  std::uint32_t microsecondsPerQuarter = 500000;
};

struct MidiSong {
  int division =
      96;  // ticks per quarter note; negative: SMPTE frames per second and ticks per frame
  std::vector<MidiEvent> events;  // ordered by tick; events of one tick keep their file order
  std::vector<MidiTempo> tempos;  // ordered by tick
  std::int64_t endTick = 0;       // the latest end of track: the tune is over there
};

// The most events a tune may hold, of every kind: channel messages, tempo changes and the other
// meta events, system exclusive messages and the end-of-track markers all count, as each costs
// the reading its time. Far more than any tune of the game's, and few enough that reading one
// stays within a few frames of the game's time.
constexpr std::size_t kMaxMidiEvents = std::size_t{1} << 18;

// nullopt for anything that is not a well-formed file: bad header, a chunk running past the
// end, an event cut short, a data byte with no status to run on, more than kMaxMidiEvents
// events. Gives up (nullopt) as well once `stop` is asked to stop.
std::optional<MidiSong> ParseMidiFile(std::span<const std::uint8_t> bytes,
                                      std::stop_token stop = {});

// Whether ParseMidiFile takes the file: the same reading, keeping nothing, so that it costs a
// pass over the bytes and no memory.
bool IsMidiFile(std::span<const std::uint8_t> bytes);

// One channel message at its output frame.
struct TimedMidiEvent {
  std::int64_t frame = 0;
  std::uint8_t status = 0, data1 = 0, data2 = 0;
};

struct MidiSchedule {
  std::vector<TimedMidiEvent> events;
  std::int64_t endFrame = 0;  // the frame of the file's last tick
};

// Places every event at the output frame (at `sampleRate`) of its tick, following the tempo map.
// Once `stop` is asked to stop it leaves the rest out: whoever asked drops the schedule.
MidiSchedule ScheduleMidiSong(const MidiSong& song, int sampleRate, std::stop_token stop = {});
