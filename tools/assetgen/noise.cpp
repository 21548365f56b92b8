/*
 * Implements the hashing, noise and seeded sequence declared in noise.h. Fbm sums ValueNoise
 * octaves, and each ValueNoise call blends Hash01 values taken at four wrapped lattice corners.
 * Dice keeps its own 64-bit state and advances it on each Next call.
 */
#include "noise.h"

#include <cmath>

namespace art {

std::uint32_t Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = seed * 0x27d4eb2du ^ static_cast<std::uint32_t>(x) * 0x85ebca6bu ^
                    static_cast<std::uint32_t>(y) * 0xc2b2ae35u;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

namespace {
int Wrap(int v, int period) {
  if (period <= 0) return v;
  // C++ % keeps the sign, so with period 6 the value -1 stays -1 here and becomes 5 below.
  v %= period;
  return v < 0 ? v + period : v;
}
}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed, int periodX, int periodY) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  // Smoothstep fade, 3t² − 2t³: t = 0.5 stays 0.5, and the slope is zero at lattice points, so
  // cells join without creases.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // Wrapping ix + 1 lets the last cell reuse column 0's corner values, so the noise tiles.
  const int x0 = Wrap(ix, periodX), x1 = Wrap(ix + 1, periodX);
  const int y0 = Wrap(iy, periodY), y1 = Wrap(iy + 1, periodY);
  const float a = Hash01(x0, y0, seed), b = Hash01(x1, y0, seed);
  const float c = Hash01(x0, y1, seed), d = Hash01(x1, y1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, int octaves, std::uint32_t seed, int periodX, int periodY) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed, offset by 1013 per octave. Its period doubles along with its
    // frequency, so it repeats over the same distance.
    sum += amp * ValueNoise(x, y, seed + 1013u * o, periodX, periodY);
    norm += amp;
    amp *= 0.5f;
    x *= 2;
    y *= 2;
    periodX *= 2;
    periodY *= 2;
  }
  return sum / norm;
}

std::uint32_t Dice::Next() {
  std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

}  // namespace art
