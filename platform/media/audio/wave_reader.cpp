#include "platform/media/audio/wave_reader.h"

#include <cstring>

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

bool IsId(const std::uint8_t* p, const char* id) {
  return std::memcmp(p, id, 4) == 0;
}

struct Chunk {
  std::size_t body = 0;  // offset of the first byte after the 8-byte chunk header
  std::size_t size = 0;
};

enum class Search { kFound, kAbsent, kBroken };

// Walks the chunks of [begin, end) from the start, as a reader descending into the RIFF form
// would, until one carries the id. A chunk whose stated size runs past the end means the file
// lies about its layout: refuse it rather than read beyond it.
Search FindChunk(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end,
                 const char* id, Chunk& out) {
  std::size_t at = begin;
  while (end - at >= 8) {
    const std::size_t size = Le32(&bytes[at + 4]);
    const std::size_t body = at + 8;
    if (size > end - body) return Search::kBroken;
    if (IsId(&bytes[at], id)) {
      out = {body, size};
      return Search::kFound;
    }
    // Chunks start on even offsets; an odd-sized chunk is followed by one pad byte.
    const std::size_t next = body + size + (size & 1);
    if (next > end) break;
    at = next;
  }
  return Search::kAbsent;
}

}  // namespace

std::optional<WaveData> ParseWaveFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !IsId(&bytes[0], "RIFF") || !IsId(&bytes[8], "WAVE")) {
    return std::nullopt;
  }
  const std::size_t riffSize = Le32(&bytes[4]);
  if (riffSize < 4 || riffSize > bytes.size() - 8) return std::nullopt;
  const std::size_t formEnd = 8 + riffSize;

  Chunk fmt;
  if (FindChunk(bytes, 12, formEnd, "fmt ", fmt) != Search::kFound || fmt.size < 16) {
    return std::nullopt;
  }
  const std::uint8_t* f = &bytes[fmt.body];
  std::size_t extra = 0;
  if (Le16(f) != kWaveFormatPcm) {
    // Formats other than plain PCM carry their extra size and extra bytes in the chunk too.
    if (fmt.size < 18) return std::nullopt;
    extra = Le16(f + 16);
    if (extra > fmt.size - 18) return std::nullopt;
  }
  WaveData wave;
  wave.format.assign(18 + extra, 0);
  std::memcpy(wave.format.data(), f, 16);
  wave.format[16] = static_cast<std::uint8_t>(extra & 0xFF);
  wave.format[17] = static_cast<std::uint8_t>(extra >> 8);
  if (extra > 0) std::memcpy(wave.format.data() + 18, f + 18, extra);

  // The samples may come before or after the format: search the form again from its start.
  Chunk data;
  if (FindChunk(bytes, 12, formEnd, "data", data) != Search::kFound) return std::nullopt;
  wave.samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(data.body),
                      bytes.begin() + static_cast<std::ptrdiff_t>(data.body + data.size));
  return wave;
}

std::optional<WaveData> ParseCanonicalWave(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kHeader = 44;
  if (bytes.size() < kHeader) return std::nullopt;
  const std::size_t size = Le32(&bytes[40]);
  if (size > bytes.size() - kHeader) return std::nullopt;
  WaveData wave;
  // The header's format is plain PCM: its extra size is 0.
  wave.format.assign(18, 0);
  std::memcpy(wave.format.data(), &bytes[20], 16);
  wave.samples.assign(bytes.begin() + kHeader,
                      bytes.begin() + static_cast<std::ptrdiff_t>(kHeader + size));
  return wave;
}

std::optional<WaveFormat> DecodeWaveFormat(std::span<const std::uint8_t> format) {
  if (format.size() < 18) return std::nullopt;
  const std::uint8_t* f = format.data();
  WaveFormat out;
  out.tag = Le16(f);
  out.channels = Le16(f + 2);
  out.sampleRate = static_cast<int>(Le32(f + 4) & 0x7FFFFFFF);
  out.blockAlign = Le16(f + 12);
  out.bitsPerSample = Le16(f + 14);
  out.extraSize = Le16(f + 16);
  return out;
}
