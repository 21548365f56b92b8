#pragma once
// The two sound effects as canonical 44-byte-header PCM WAVE files (16-bit mono, 44100 Hz).
#include <cstdint>
#include <vector>

namespace sound {

constexpr int kSampleRate = 44100;

std::vector<std::uint8_t> ShotWave();       // "SOUND/SHOT.WAV": short, percussive
std::vector<std::uint8_t> ExplosionWave();  // "SOUND/BOM.WAV": impact first, short tail

std::vector<std::uint8_t> EncodeWave(const std::vector<float>& samples);

}  // namespace sound
