/*
 * Serialises a Song as a format-1 Standard MIDI File: a header, a conductor track holding title,
 * tempo and time signature, then one track per part. Each track is built as a list of
 * absolute-tick events. Chunk sorts them by tick and then order, converts them to variable-length
 * delta times and wraps them in an MTrk chunk that ends at song.endTick.
 */
#include "smf_writer.h"

#include <algorithm>
#include <tuple>

namespace music {

namespace {

struct Event {
  std::uint32_t tick;
  int order;  // at one tick: note-offs before note-ons, so repeated keys restart cleanly
  std::vector<std::uint8_t> bytes;
};

// Stores 7 bits per byte, most significant group first, with the high bit set on every byte but
// the last; 200 becomes 0x81 0x48.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t buf[5];
  int n = 0;
  buf[n++] = v & 0x7F;
  while ((v >>= 7) != 0) buf[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7F));
  while (n > 0) out.push_back(buf[--n]);
}

void PutBe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  // Writes the low `bytes` bytes of v, most significant first.
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Emits a meta event as FF, type, variable-length size, then data.
std::vector<std::uint8_t> Meta(std::uint8_t type, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> b = {0xFF, type};
  PutVarLen(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

std::vector<std::uint8_t> Text(const std::string& s) {
  return {s.begin(), s.end()};
}

std::vector<std::uint8_t> Chunk(std::vector<Event> events, std::uint32_t endTick) {
  // stable_sort keeps insertion order among events that share both tick and order.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
  });
  std::vector<std::uint8_t> body;
  std::uint32_t now = 0;
  for (const Event& e : events) {
    // Deltas are from the previous event and never negative, because events are sorted.
    PutVarLen(body, e.tick - now);
    now = e.tick;
    body.insert(body.end(), e.bytes.begin(), e.bytes.end());
  }
  PutVarLen(body, endTick - now);
  body.insert(body.end(), {0xFF, 0x2F, 0x00});  // end of track
  std::vector<std::uint8_t> chunk = {'M', 'T', 'r', 'k'};
  PutBe(chunk, static_cast<std::uint32_t>(body.size()), 4);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

}  // namespace

std::vector<std::uint8_t> WriteSmf(const Song& song) {
  std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd'};
  PutBe(file, 6, 4);
  PutBe(file, 1, 2);  // format 1
  // The track count is the parts plus the conductor track.
  PutBe(file, static_cast<std::uint32_t>(song.parts.size() + 1), 2);
  PutBe(file, song.ticksPerQuarter, 2);

  std::vector<Event> conductor;
  conductor.push_back({0, 0, Meta(0x03, Text(song.title))});
  // Tempo is microseconds per quarter note as three big-endian bytes.
  conductor.push_back({0, 1,
                       Meta(0x51, {static_cast<std::uint8_t>(song.microsPerQuarter >> 16),
                                   static_cast<std::uint8_t>(song.microsPerQuarter >> 8),
                                   static_cast<std::uint8_t>(song.microsPerQuarter)})});
  // Numerator beatsPerBar, denominator 2^2 (quarter), 24 clocks per click, 8 thirty-seconds per
  // quarter.
  conductor.push_back({0, 2, Meta(0x58, {song.beatsPerBar, 2, 24, 8})});
  const std::vector<std::uint8_t> track0 = Chunk(conductor, song.endTick);
  file.insert(file.end(), track0.begin(), track0.end());

  for (const Part& part : song.parts) {
    std::vector<Event> ev;
    // Masking keeps the channel within 0 to 15.
    const std::uint8_t ch = part.channel & 0x0F;
    ev.push_back({0, 0, Meta(0x03, Text(part.name))});
    // Channel 9, the General MIDI percussion channel, gets no program change.
    if (ch != 9) ev.push_back({0, 1, {static_cast<std::uint8_t>(0xC0 | ch), part.program}});
    // Controllers 7, 10 and 91 set volume, pan and reverb send.
    ev.push_back({0, 2, {static_cast<std::uint8_t>(0xB0 | ch), 7, part.volume}});
    ev.push_back({0, 3, {static_cast<std::uint8_t>(0xB0 | ch), 10, part.pan}});
    ev.push_back({0, 4, {static_cast<std::uint8_t>(0xB0 | ch), 91, part.reverb}});
    for (const Note& n : part.notes) {
      // Setup events use order 0 to 4, note-offs 5 and note-ons 6, so a note ending where another
      // begins is released first.
      ev.push_back({n.tick, 6, {static_cast<std::uint8_t>(0x90 | ch), n.key, n.velocity}});
      ev.push_back({n.tick + n.length, 5, {static_cast<std::uint8_t>(0x80 | ch), n.key, 0}});
    }
    const std::vector<std::uint8_t> chunk = Chunk(ev, song.endTick);
    file.insert(file.end(), chunk.begin(), chunk.end());
  }
  return file;
}

}  // namespace music
