#pragma once
// Builds standard MIDI files byte by byte for the music tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "riff_builder.h"

inline void PutBe(Bytes& b, std::uint32_t v, int size) {
  for (int i = size - 1; i >= 0; --i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline Bytes Vlq(std::uint32_t v) {
  Bytes out{static_cast<std::uint8_t>(v & 0x7F)};
  while (v >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (v & 0x7F)));
  return out;
}

// One event: delta time then its bytes.
inline Bytes Ev(std::uint32_t delta, Bytes body) {
  return Concat({Vlq(delta), body});
}
inline Bytes EndOfTrack(std::uint32_t delta) {
  return Ev(delta, {0xFF, 0x2F, 0x00});
}
inline Bytes Tempo(std::uint32_t delta, std::uint32_t microsPerQuarter) {
  return Ev(delta, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microsPerQuarter >> 16),
                    static_cast<std::uint8_t>(microsPerQuarter >> 8),
                    static_cast<std::uint8_t>(microsPerQuarter)});
}

// A text event of `length` letters: room in a file that costs its reading one event.
inline Bytes TextEvent(std::uint32_t delta, std::uint32_t length) {
  return Concat({Vlq(delta), Bytes{0xFF, 0x01}, Vlq(length), Bytes(length, 'x')});
}

// `count` copies of one event, one after another.
inline Bytes Repeated(const Bytes& event, std::size_t count) {
  Bytes out;
  out.reserve(event.size() * count);
  for (std::size_t i = 0; i < count; ++i) out.insert(out.end(), event.begin(), event.end());
  return out;
}

inline Bytes Track(const Bytes& events) {
  Bytes out{'M', 'T', 'r', 'k'};
  PutBe(out, static_cast<std::uint32_t>(events.size()), 4);
  return Concat({out, events});
}

inline Bytes Smf(int format, int division, std::initializer_list<Bytes> tracks) {
  Bytes out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
  PutBe(out, format, 2);
  PutBe(out, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBe(out, static_cast<std::uint16_t>(division), 2);
  for (const Bytes& t : tracks) out = Concat({out, t});
  return out;
}

// A tune of `count` messages, all on its first tick, on every channel in turn: the whole file
// is due on the first frame, and the tune is over there. Each is made of `kinds` of messages
// (a note is its start and its release).
enum class TickZeroKinds { kNotes, kProgramsAndNotes, kControllers };
inline Bytes TickZeroTune(int count, TickZeroKinds kinds) {
  Bytes body;
  const auto add = [&](std::initializer_list<std::uint8_t> message) {
    body.push_back(0);  // no wait
    body.insert(body.end(), message);
  };
  for (int i = 0; i < count; ++i) {
    const auto channel = static_cast<std::uint8_t>(i % 16);
    const auto key = static_cast<std::uint8_t>(24 + i % 80);
    const auto on = static_cast<std::uint8_t>(0x90 | channel);
    const auto off = static_cast<std::uint8_t>(0x80 | channel);
    switch (kinds) {
      case TickZeroKinds::kNotes:
        add({on, key, 100});
        add({off, key, 0});
        break;
      case TickZeroKinds::kProgramsAndNotes:
        add({static_cast<std::uint8_t>(0xC0 | channel), key});
        add({on, key, 100});
        add({off, key, 0});
        break;
      case TickZeroKinds::kControllers:
        add({static_cast<std::uint8_t>(0xB0 | channel), 7, key});
        break;
    }
  }
  return Smf(0, 96, {Track(Concat({body, EndOfTrack(0)}))});
}

// Each test process writes into a folder of its own: ctest runs the tests as parallel
// processes, and one rewriting a file that another is opening would hand it a half-written tune.
inline const std::string& TempFileFolder() {
  static const std::string folder = [] {
    const std::string f = testing::TempDir() + "zv-sound-" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(f);
    return f;
  }();
  return folder;
}

inline std::string WriteTempFile(const std::string& name, const Bytes& bytes) {
  const std::string path = TempFileFolder() + name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return path;
}
