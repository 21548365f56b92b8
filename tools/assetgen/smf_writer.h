#pragma once
// Writes a standard MIDI file (format 1): a conductor track with tempo and metre, then one
// track per part, each ending at the song's last tick so the tune loops without a gap.
#include <cstdint>
#include <string>
#include <vector>

namespace music {

struct Note {
  std::uint32_t tick;    // start
  std::uint32_t length;  // in ticks, > 0
  std::uint8_t key;      // MIDI key number
  std::uint8_t velocity;
};

struct Part {
  std::string name;
  std::uint8_t channel;  // 0-15; 9 is the General MIDI percussion channel
  std::uint8_t program;  // General MIDI program, 0-127 (ignored on channel 9)
  std::uint8_t volume;   // controller 7
  std::uint8_t pan;      // controller 10, 64 = centre
  std::uint8_t reverb;   // controller 91
  std::vector<Note> notes;
};

struct Song {
  std::string title;
  std::uint16_t ticksPerQuarter = 480;
  std::uint32_t microsPerQuarter = 500000;
  std::uint8_t beatsPerBar = 4;
  std::uint32_t endTick = 0;  // every track ends here: right after the last note
  std::vector<Part> parts;
};

std::vector<std::uint8_t> WriteSmf(const Song& song);

}  // namespace music
