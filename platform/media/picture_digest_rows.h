#pragma once
// The digest's rounds, compiled once with the build's own vectors (picture_digest.cpp) and
// once with 32-byte vectors (picture_digest_wide.cpp). Everything here has internal linkage, so
// the two builds never meet. Every build computes the same digest: four 64-bit lanes, held in
// one register, in two, or in plain words.
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace zv {
namespace {

#if defined(__AVX2__)
struct DigestLanes {
  __m256i v;
};
inline DigestLanes LoadLanes(const std::uint8_t* at) {
  return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at))};
}
inline void StoreLanes(std::uint64_t* to, DigestLanes l) {
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), l.v);
}
inline DigestLanes operator^(DigestLanes a, DigestLanes b) {
  return {_mm256_xor_si256(a.v, b.v)};
}
inline DigestLanes operator+(DigestLanes a, DigestLanes b) {
  return {_mm256_add_epi64(a.v, b.v)};
}
// Each lane's low 32 bits times its high 32 bits, as a 64-bit product.
inline DigestLanes LowTimesHigh(DigestLanes a) {
  return {_mm256_mul_epu32(a.v, _mm256_srli_epi64(a.v, 32))};
}
#elif defined(__SSE2__)
struct DigestLanes {
  __m128i lo, hi;
};
inline DigestLanes LoadLanes(const std::uint8_t* at) {
  return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16))};
}
inline void StoreLanes(std::uint64_t* to, DigestLanes l) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), l.lo);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 2), l.hi);
}
inline DigestLanes operator^(DigestLanes a, DigestLanes b) {
  return {_mm_xor_si128(a.lo, b.lo), _mm_xor_si128(a.hi, b.hi)};
}
inline DigestLanes operator+(DigestLanes a, DigestLanes b) {
  return {_mm_add_epi64(a.lo, b.lo), _mm_add_epi64(a.hi, b.hi)};
}
inline DigestLanes LowTimesHigh(DigestLanes a) {
  return {_mm_mul_epu32(a.lo, _mm_srli_epi64(a.lo, 32)),
          _mm_mul_epu32(a.hi, _mm_srli_epi64(a.hi, 32))};
}
#else
struct DigestLanes {
  std::uint64_t w[4];
};
inline DigestLanes LoadLanes(const std::uint8_t* at) {
  DigestLanes l;
  std::memcpy(l.w, at, sizeof l.w);
  return l;
}
inline void StoreLanes(std::uint64_t* to, DigestLanes l) {
  std::memcpy(to, l.w, sizeof l.w);
}
inline DigestLanes operator^(DigestLanes a, DigestLanes b) {
  for (int i = 0; i < 4; ++i) a.w[i] ^= b.w[i];
  return a;
}
inline DigestLanes operator+(DigestLanes a, DigestLanes b) {
  for (int i = 0; i < 4; ++i) a.w[i] += b.w[i];
  return a;
}
inline DigestLanes LowTimesHigh(DigestLanes a) {
  for (std::uint64_t& w : a.w) w = (w & 0xFFFFFFFFu) * (w >> 32);
  return a;
}
#endif

constexpr std::uint64_t kDigestPrimes[4] = {0x9E3779B185EBCA87ull, 0xC2B2AE3D27D4EB4Full,
                                            0x165667B19E3779F9ull, 0x85EBCA77C2B2AE63ull};
// What each step along a row adds to the key: odd, so that the keys of one row never repeat.
constexpr std::uint64_t kDigestSteps[4] = {0x27D4EB2F165667C5ull, 0x94D049BB133111EBull,
                                           0xBF58476D1CE4E5B9ull, 0xD6E8FEB86659FD93ull};

// The rounds, 64 bytes at a time in two sets of lanes. Every eight bytes are keyed with their
// place in the row and multiplied half by half, so moving pixels along a row changes the digest
// as surely as changing them; the bytes themselves are added as well, so that no change is
// lost to a product of zero. After each row every lane's bits are folded together and
// multiplied, so that the rows' order counts too.
inline std::uint64_t DigestRows(const std::uint8_t* pixels, int pitchBytes, int rowBytes,
                                int height) {
  std::uint64_t a[4], b[4];
  for (int i = 0; i < 4; ++i) {
    a[i] = kDigestPrimes[i];
    b[i] = ~kDigestPrimes[i];
  }
  const DigestLanes step = LoadLanes(reinterpret_cast<const std::uint8_t*>(kDigestSteps));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * pitchBytes;
    DigestLanes la = LoadLanes(reinterpret_cast<const std::uint8_t*>(a));
    DigestLanes lb = LoadLanes(reinterpret_cast<const std::uint8_t*>(b));
    DigestLanes key = step;
    int i = 0;
    for (; i + 64 <= rowBytes; i += 64) {
      const DigestLanes d0 = LoadLanes(row + i), d1 = LoadLanes(row + i + 32);
      const DigestLanes k1 = key + step;
      la = la + d0 + LowTimesHigh(d0 ^ key);
      lb = lb + d1 + LowTimesHigh(d1 ^ k1);
      key = k1 + step;
    }
    if (i < rowBytes) {
      std::uint8_t tail[64] = {};
      std::memcpy(tail, row + i, static_cast<std::size_t>(rowBytes - i));
      const DigestLanes d0 = LoadLanes(tail), d1 = LoadLanes(tail + 32);
      const DigestLanes k1 = key + step;
      la = la + d0 + LowTimesHigh(d0 ^ key);
      lb = lb + d1 + LowTimesHigh(d1 ^ k1);
    }
    StoreLanes(a, la);
    StoreLanes(b, lb);
    for (int l = 0; l < 4; ++l) {
      a[l] = (a[l] ^ (a[l] >> 29)) * kDigestPrimes[0];
      b[l] = (b[l] ^ (b[l] >> 29) ^ a[l]) * kDigestPrimes[1];
    }
  }
  std::uint64_t digest = static_cast<std::uint64_t>(rowBytes) * kDigestPrimes[2];
  for (int l = 0; l < 4; ++l) {
    digest = (digest ^ a[l]) * kDigestPrimes[3];
    digest = (digest ^ b[l]) * kDigestPrimes[0];
    digest ^= digest >> 32;
  }
  return digest;
}

}  // namespace
}  // namespace zv
