#pragma once
// The game's one random generator: the classic C-runtime linear congruential generator with
// 15-bit results (0 to 32767). Every random choice in the game is Rand() % n, and the number
// and order of draws matter, so nothing else may draw from it.
#include <cstdint>

constexpr int kRandMax = 32767;

inline std::uint32_t& RandomState() {
  static std::uint32_t state = 1;
  return state;
}

inline void SeedRand(std::uint32_t seed) { RandomState() = seed; }

inline int Rand() {
  std::uint32_t& s = RandomState();
  s = s * 214013u + 2531011u;
  return static_cast<int>((s >> 16) & 0x7FFFu);
}
