#include "platform/media/pictures/blit_kernels.h"

#include <algorithm>

#include "platform/media/pictures/blit_rect.h"
#include "platform/media/pictures/surface.h"

namespace zv {

namespace blit {

// The copies built for 32-byte vectors run where the processor has them (and the system keeps
// their registers). Where the build's own vectors are as wide, they are not needed.
#if defined(__x86_64__) && !defined(__AVX2__)
const bool kHasWideVectors = [] {
  __builtin_cpu_init();  // this may run before the library's own start-up has
  return __builtin_cpu_supports("avx2") != 0;
}();
#else
const bool kHasWideVectors = false;
#endif
bool UseWideVectors = kHasWideVectors;

}  // namespace blit

void KeyedRowPlain(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t key) {
  blit::KeyedPixels(dst, src, count, key);
}

void KeyedRowPlain(std::uint16_t* dst, const std::uint16_t* src, int count, std::uint16_t key) {
  blit::KeyedPixels(dst, src, count, key);
}

void AddRowPlain(std::uint32_t* dst, const std::uint32_t* src, int count) {
  for (int i = 0; i < count; ++i) {
    if (src[i] == 0) continue;  // black adds nothing
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0})
      out |= std::min<std::uint32_t>(255, ((src[i] >> shift) & 0xFF) + ((dst[i] >> shift) & 0xFF))
             << shift;
    dst[i] = out;
  }
}

#if defined(__SSE2__)

// The channels add with unsigned saturation byte by byte, which is the clamp at 255; the top
// byte is then cleared. The blend is not idempotent, so the row's last pixels that fill no
// whole vector take the plain loop.
void AddRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
  using blit::Load;
  using blit::Store;
  constexpr int kLanes = 4;
  const __m128i channels = _mm_set1_epi32(0x00FFFFFF);
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + kLanes <= count; i += kLanes) {
    const __m128i s = Load(src + i);
    const __m128i isBlack = _mm_cmpeq_epi32(s, zero);
    const int mask = _mm_movemask_epi8(isBlack);
    if (mask == 0xFFFF) continue;
    const __m128i d = Load(dst + i);
    const __m128i sum = _mm_and_si128(_mm_adds_epu8(s, d), channels);
    Store(dst + i, _mm_or_si128(_mm_and_si128(isBlack, d), _mm_andnot_si128(isBlack, sum)));
  }
  AddRowPlain(dst + i, src + i, count - i);
}

#else

void AddRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
  AddRowPlain(dst, src, count);
}

#endif

// The blits' copy of a rectangle between two pictures (surface.h).
void CopyRect(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
              bool keyed) {
  blit::CopyRect(dst, dx, dy, src, sx, sy, w, h, keyed);
}

}  // namespace zv
