#pragma once
// Reading sound effects: RIFF WAVE files found beside the program, and the program's own
// embedded sounds, which are a 44-byte canonical header followed by the samples.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct WaveData {
  // The format block: the 16 bytes of the PCM format (tag, channels, rate, bytes per second,
  // block align, bits), the 2-byte extra size, then the extra bytes. Its size is extra + 18.
  std::vector<std::uint8_t> format;
  std::vector<std::uint8_t> samples;
};

// The fields of a format block that the mixer needs.
struct WaveFormat {
  int tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bitsPerSample = 0;
  int extraSize = 0;
};

constexpr int kWaveFormatPcm = 1;
constexpr int kWaveFormatExtensible = 0xFFFE;

// A RIFF WAVE file in memory. Chunks may come in any order and unknown chunks are skipped;
// a file whose chunk sizes run past its end, or whose "fmt " chunk is shorter than 16 bytes,
// is refused.
std::optional<WaveData> ParseWaveFile(std::span<const std::uint8_t> bytes);

// An embedded sound: the format at byte 20, the sample count in bytes at byte 40, the samples
// from byte 44. Refused when shorter than its header or its samples.
std::optional<WaveData> ParseCanonicalWave(std::span<const std::uint8_t> bytes);

// Decodes the first 18 bytes of a format block; nullopt when it is shorter.
std::optional<WaveFormat> DecodeWaveFormat(std::span<const std::uint8_t> format);
