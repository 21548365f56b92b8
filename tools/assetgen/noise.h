#pragma once
// Deterministic randomness for the art: integer hashing, value noise and fractal noise
// (optionally periodic, for pictures that must tile), and a small seeded sequence.
#include <cstdint>

namespace art {

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
inline float Hash01(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777216.0f;
}
// Smooth noise in [0, 1) on a unit lattice; a period of 0 means none.
float ValueNoise(float x, float y, std::uint32_t seed, int periodX = 0, int periodY = 0);
// Sum of octaves, normalised to [0, 1). With periods, each octave repeats at the same
// picture size (the period doubles with the frequency).
float Fbm(float x, float y, int octaves, std::uint32_t seed, int periodX = 0, int periodY = 0);

// A seeded sequence of numbers for placing details.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  std::uint32_t Next();
  float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() & 0xFFFFFF) / 16777216.0f; }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
  bool Chance(float p) { return Uniform(0, 1) < p; }

 private:
  std::uint64_t s_;
};

}  // namespace art
