#include "platform/media/audio/midi_file.h"

#include <algorithm>
#include <cstring>

namespace {

class Reader {
 public:
  Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool AtEnd() const { return at_ >= bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - at_; }
  bool Byte(std::uint8_t& out) {
    if (AtEnd()) return false;
    out = bytes_[at_++];
    return true;
  }
  bool Skip(std::size_t n) {
    if (n > Left()) return false;
    at_ += n;
    return true;
  }
  // A variable-length quantity: at most four bytes of seven bits.
  bool Vlq(std::uint32_t& out) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      std::uint8_t b;
      if (!Byte(b)) return false;
      out = out << 7 | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  const std::uint8_t* Here() const { return bytes_.data() + at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

std::uint32_t Be32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint16_t Be16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

// A long reading looks this often (in events) whether it is still wanted.
constexpr std::size_t kStopCheckEvents = 4096;

// One pass over the tracks: what it has counted, and where it keeps what it reads (nowhere
// when `song` is null).
struct Pass {
  MidiSong* song = nullptr;
  std::stop_token stop;
  std::size_t events = 0;    // every event read, of whatever kind
  std::size_t messages = 0;  // the channel messages among them
  std::size_t tempos = 0;    // the tempo changes kept
};

// Reads one track; returns the track's end tick, or -1 when broken, over the cap or stopped.
std::int64_t ReadTrack(std::span<const std::uint8_t> track, Pass& pass) {
  Reader r(track);
  std::int64_t tick = 0;
  std::uint8_t running = 0;
  while (!r.AtEnd()) {
    std::uint32_t delta;
    std::uint8_t status;
    if (!r.Vlq(delta) || !r.Byte(status)) return -1;
    tick += delta;
    if (++pass.events > kMaxMidiEvents) return -1;
    if (pass.events % kStopCheckEvents == 0 && pass.stop.stop_requested()) return -1;
    if (status == 0xFF) {
      std::uint8_t type;
      std::uint32_t length;
      if (!r.Byte(type) || !r.Vlq(length) || length > r.Left()) return -1;
      if (type == 0x2F) return tick;  // end of track
      if (type == 0x51 && length >= 3) {
        const std::uint8_t* p = r.Here();
        const std::uint32_t tempo = static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
        if (tempo > 0) {
          ++pass.tempos;
          if (pass.song) pass.song->tempos.push_back({tick, tempo});
        }
      }
      r.Skip(length);
      running = 0;
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {
      std::uint32_t length;
      if (!r.Vlq(length) || !r.Skip(length)) return -1;
      running = 0;
      continue;
    }
    MidiEvent e;
    e.tick = tick;
    std::uint8_t first;
    if (status < 0x80) {
      if (running == 0) return -1;  // a data byte with no status to run on
      e.status = running;
      first = status;
    } else if (status >= 0xF0) {
      return -1;  // system common and real-time messages do not belong in a file
    } else {
      e.status = running = status;
      if (!r.Byte(first)) return -1;
    }
    e.data1 = first & 0x7F;
    const std::uint8_t kind = e.status & 0xF0;
    if (kind != 0xC0 && kind != 0xD0) {
      std::uint8_t second;
      if (!r.Byte(second)) return -1;
      e.data2 = second & 0x7F;
    }
    ++pass.messages;
    if (pass.song) pass.song->events.push_back(e);
  }
  // A track without its end marker ends with its last event.
  return tick;
}

struct Header {
  int division = 0;
  int tracks = 0;
  std::size_t firstChunk = 0;
};

std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0) return std::nullopt;
  const std::uint32_t headerSize = Be32(&bytes[4]);
  if (headerSize < 6 || headerSize > bytes.size() - 8) return std::nullopt;
  const int format = Be16(&bytes[8]);
  const std::int16_t division = static_cast<std::int16_t>(Be16(&bytes[12]));
  if (format > 2 || division == 0) return std::nullopt;
  if (division < 0 && (bytes[13] == 0)) return std::nullopt;  // SMPTE with no ticks per frame
  return Header{division, Be16(&bytes[10]), 8 + headerSize};
}

// Reads the tracks the header announces (chunks of other kinds are passed over); returns the
// latest end of track, or -1 when the file is broken, over the cap or stopped. With `runs`,
// notes where each track's events begin in the song, as each track's come in tick order.
std::int64_t ReadTracks(std::span<const std::uint8_t> bytes, const Header& header, Pass& pass,
                        std::vector<std::size_t>* runs) {
  std::size_t at = header.firstChunk;
  int found = 0;
  std::int64_t endTick = 0;
  while (found < header.tracks && bytes.size() - at >= 8) {
    const std::size_t size = Be32(&bytes[at + 4]);
    const std::size_t body = at + 8;
    if (size > bytes.size() - body) return -1;
    if (std::memcmp(&bytes[at], "MTrk", 4) == 0) {
      const std::int64_t end = ReadTrack(bytes.subspan(body, size), pass);
      if (end < 0) return -1;
      endTick = std::max(endTick, end);
      ++found;
      if (runs && pass.song->events.size() > runs->back())
        runs->push_back(pass.song->events.size());
    }
    at = body + size;
  }
  return found == 0 ? -1 : endTick;
}

// Merges the tracks' runs of events into one tick order, two neighbours at a time: a file of
// many long tracks costs no more than a sort, and a file of one track costs nothing. Events of
// one tick keep their order, earlier tracks first. False when stopped before the end.
bool MergeRuns(std::vector<MidiEvent>& events, std::vector<std::size_t>& runs,
               const std::stop_token& stop) {
  if (runs.back() != events.size()) runs.push_back(events.size());
  const auto byTick = [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; };
  while (runs.size() > 2) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 2 < runs.size(); i += 2) {
      if (stop.stop_requested()) return false;
      std::inplace_merge(events.begin() + runs[i], events.begin() + runs[i + 1],
                         events.begin() + runs[i + 2], byTick);
      runs[kept++] = runs[i];
    }
    if (runs.size() % 2 == 0) runs[kept++] = runs[runs.size() - 2];
    runs[kept++] = runs.back();
    runs.resize(kept);
  }
  return true;
}

}  // namespace

bool IsMidiFile(std::span<const std::uint8_t> bytes) {
  const std::optional<Header> header = ReadHeader(bytes);
  Pass check;
  return header && ReadTracks(bytes, *header, check, nullptr) >= 0;
}

std::optional<MidiSong> ParseMidiFile(std::span<const std::uint8_t> bytes, std::stop_token stop) {
  const std::optional<Header> header = ReadHeader(bytes);
  if (!header) return std::nullopt;
  // A first pass only counts: a file that is refused costs no memory, and one that is taken
  // is read into lists of the size it needs, never copied as they grow.
  Pass count{.stop = stop};
  if (ReadTracks(bytes, *header, count, nullptr) < 0) return std::nullopt;
  MidiSong song;
  song.division = header->division;
  song.events.reserve(count.messages);
  song.tempos.reserve(count.tempos);
  Pass keep{.song = &song, .stop = stop};
  std::vector<std::size_t> runs = {0};
  song.endTick = ReadTracks(bytes, *header, keep, &runs);
  if (song.endTick < 0 || !MergeRuns(song.events, runs, stop)) return std::nullopt;
  // Tempo changes are in order already when one track holds them all, as it usually does.
  const auto byTick = [](const MidiTempo& a, const MidiTempo& b) { return a.tick < b.tick; };
  if (!std::is_sorted(song.tempos.begin(), song.tempos.end(), byTick)) {
    std::stable_sort(song.tempos.begin(), song.tempos.end(), byTick);
  }
  return song;
}

namespace {

// Converts ticks to output frames exactly: tick-microseconds are summed in 128 bits.
class TickClock {
 public:
  TickClock(const MidiSong& song, int sampleRate) : song_(song), rate_(sampleRate) {}

  std::int64_t Frame(std::int64_t tick) {
    if (song_.division < 0) {
      // SMPTE: frames per second (29 means 29.97) times ticks per frame.
      const int fps = -(song_.division >> 8);
      const int perFrame = song_.division & 0xFF;
      const __int128 num = fps == 29 ? 30000 : fps * 1000;
      const __int128 den = fps == 29 ? 1001 : 1000;
      return Clamp(static_cast<__int128>(tick) * rate_ * den / (num * perFrame));
    }
    // Tempo changes are visited in order because events are asked for in tick order.
    while (next_ < song_.tempos.size() && song_.tempos[next_].tick <= tick) {
      accumulated_ += static_cast<__int128>(song_.tempos[next_].tick - baseTick_) * tempo_;
      baseTick_ = song_.tempos[next_].tick;
      tempo_ = song_.tempos[next_].microsecondsPerQuarter;
      ++next_;
    }
    const __int128 tickMicros = accumulated_ + static_cast<__int128>(tick - baseTick_) * tempo_;
    const __int128 scaled = tickMicros * rate_;
    const std::int64_t perQuarter = static_cast<std::int64_t>(song_.division) * 1000000;
    // Dividing in 64 bits where the figures fit keeps a file of a million events quick.
    if (scaled <= INT64_MAX) return static_cast<std::int64_t>(scaled) / perQuarter;
    return Clamp(scaled / perQuarter);
  }

 private:
  static std::int64_t Clamp(__int128 v) {
    constexpr __int128 kMax = static_cast<__int128>(INT64_MAX);
    return static_cast<std::int64_t>(v > kMax ? kMax : v);
  }
  const MidiSong& song_;
  int rate_;
  std::size_t next_ = 0;
  std::int64_t baseTick_ = 0;
  std::uint32_t tempo_ = 500000;  // 120 beats a minute until the file says otherwise
  __int128 accumulated_ = 0;
};

}  // namespace

MidiSchedule ScheduleMidiSong(const MidiSong& song, int sampleRate, std::stop_token stop) {
  MidiSchedule out;
  TickClock clock(song, sampleRate);
  out.events.reserve(song.events.size());
  std::int64_t tick = -1, frame = 0;
  for (const MidiEvent& e : song.events) {
    if (out.events.size() % kStopCheckEvents == 0 && stop.stop_requested()) break;
    // Events of one tick share its frame.
    if (e.tick != tick) frame = clock.Frame(tick = e.tick);
    out.events.push_back({frame, e.status, e.data1, e.data2});
  }
  out.endFrame = clock.Frame(song.endTick);
  return out;
}
