#include "platform/media/blit_kernels.h"

#include <algorithm>
#include <cstring>

#include "platform/media/surface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv {

void KeyedRowPlain(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t key) {
  for (int i = 0; i < count; ++i)
    if (src[i] != key) dst[i] = src[i];
}

void KeyedRowPlain(std::uint16_t* dst, const std::uint16_t* src, int count, std::uint16_t key) {
  for (int i = 0; i < count; ++i)
    if (src[i] != key) dst[i] = src[i];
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

namespace {

// Unaligned loads and stores of sixteen bytes of pixels.
inline __m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void Store(void* p, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

// The keyed blend of one vector: the key's lanes from the destination, the others from the
// source.
inline __m128i KeyedBlend(__m128i s, __m128i d, __m128i isKey) {
  return _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, s));
}

// A row shorter than one vector takes the plain loop. Otherwise the row is covered by whole
// vectors, two at a time where it can: two without the key are stored whole, without reading
// the destination, so that the solid middle of a picture is a plain copy; the others are
// blended without a branch per pixel. The row's last vector ends with the row and may overlap
// the one before it. It is blended from the destination as it was before the row was drawn
// and stored after the others: its overlapping pixels come out as the vector before wrote them
// (the same source over the same destination), and its read never waits for the stores just
// made over the same bytes.
template <class Pixel>
inline __attribute__((always_inline)) void KeyedRowVectors(Pixel* dst, const Pixel* src, int count,
                                                           Pixel key, __m128i k) {
  constexpr int kLanes = 16 / sizeof(Pixel);
  if (count < kLanes) {
    KeyedRowPlain(dst, src, count, key);
    return;
  }
  auto isKey = [&](__m128i s) {
    if constexpr (sizeof(Pixel) == 4)
      return _mm_cmpeq_epi32(s, k);
    else
      return _mm_cmpeq_epi16(s, k);
  };
  const int last = count - kLanes;
  const __m128i lastSrc = Load(src + last);
  const __m128i lastOut = KeyedBlend(lastSrc, Load(dst + last), isKey(lastSrc));
  int i = 0;
  for (; i + 2 * kLanes <= last; i += 2 * kLanes) {
    const __m128i s0 = Load(src + i), s1 = Load(src + i + kLanes);
    const __m128i m0 = isKey(s0), m1 = isKey(s1);
    if (_mm_movemask_epi8(_mm_or_si128(m0, m1)) == 0) {
      Store(dst + i, s0);
      Store(dst + i + kLanes, s1);
    } else {
      Store(dst + i, KeyedBlend(s0, Load(dst + i), m0));
      Store(dst + i + kLanes, KeyedBlend(s1, Load(dst + i + kLanes), m1));
    }
  }
  for (; i < last; i += kLanes) {
    const __m128i s = Load(src + i);
    Store(dst + i, KeyedBlend(s, Load(dst + i), isKey(s)));
  }
  Store(dst + last, lastOut);
}

inline __m128i KeyVector(std::uint32_t key) {
  return _mm_set1_epi32(static_cast<int>(key));
}
inline __m128i KeyVector(std::uint16_t key) {
  return _mm_set1_epi16(static_cast<short>(key));
}

// The opaque copy of a row of `bytes` bytes. A short row (a small sprite, or a strip left by
// the clip) costs no library call: sixteen bytes at a time, the last sixteen overlapping the
// ones before, which stores the same bytes again. Rows of sixteen bytes or more only; wide
// rows go to the library's copy, which uses the widest moves the processor has.
inline __attribute__((always_inline)) void CopyRowBytes(std::uint8_t* dst, const std::uint8_t* src,
                                                        int bytes) {
  constexpr int kWide = 64;
  if (bytes >= kWide) {
    std::memcpy(dst, src, static_cast<std::size_t>(bytes));
    return;
  }
  const __m128i last = Load(src + bytes - 16);
  for (int i = 0; i + 16 < bytes; i += 16) Store(dst + i, Load(src + i));
  Store(dst + bytes - 16, last);
}

template <class Pixel>
inline __attribute__((always_inline)) void OpaqueRectImpl(Pixel* dst, int dstPitch,
                                                          const Pixel* src, int srcPitch, int w,
                                                          int h) {
  const int bytes = w * static_cast<int>(sizeof(Pixel));
  if (bytes < 16) {
    for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
      for (int i = 0; i < w; ++i) dst[i] = src[i];
    return;
  }
  for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
    CopyRowBytes(reinterpret_cast<std::uint8_t*>(dst), reinterpret_cast<const std::uint8_t*>(src),
                 bytes);
}

template <class Pixel>
inline __attribute__((always_inline)) void KeyedRectImpl(Pixel* dst, int dstPitch, const Pixel* src,
                                                         int srcPitch, int w, int h, Pixel key) {
  const __m128i k = KeyVector(key);
  for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
    KeyedRowVectors(dst, src, w, key, k);
}

}  // namespace

void KeyedRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t key) {
  KeyedRowVectors(dst, src, count, key, KeyVector(key));
}
void KeyedRow(std::uint16_t* dst, const std::uint16_t* src, int count, std::uint16_t key) {
  KeyedRowVectors(dst, src, count, key, KeyVector(key));
}

// The channels add with unsigned saturation byte by byte, which is the clamp at 255; the top
// byte is then cleared. The blend is not idempotent, so the row's last pixels that fill no
// whole vector take the plain loop.
void AddRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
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

namespace {
template <class Pixel>
inline void OpaqueRectImpl(Pixel* dst, int dstPitch, const Pixel* src, int srcPitch, int w, int h) {
  for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
    std::memcpy(dst, src, static_cast<std::size_t>(w) * sizeof(Pixel));
}

template <class Pixel>
inline void KeyedRectImpl(Pixel* dst, int dstPitch, const Pixel* src, int srcPitch, int w, int h,
                          Pixel key) {
  for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
    KeyedRowPlain(dst, src, w, key);
}
}  // namespace

void KeyedRow(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t key) {
  KeyedRowPlain(dst, src, count, key);
}
void KeyedRow(std::uint16_t* dst, const std::uint16_t* src, int count, std::uint16_t key) {
  KeyedRowPlain(dst, src, count, key);
}
void AddRow(std::uint32_t* dst, const std::uint32_t* src, int count) {
  AddRowPlain(dst, src, count);
}

#endif

void KeyedRect(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, int w,
               int h, std::uint32_t key) {
  KeyedRectImpl(dst, dstPitch, src, srcPitch, w, h, key);
}
void KeyedRect(std::uint16_t* dst, int dstPitch, const std::uint16_t* src, int srcPitch, int w,
               int h, std::uint16_t key) {
  KeyedRectImpl(dst, dstPitch, src, srcPitch, w, h, key);
}

// The blits' copy of a rectangle between two pictures (surface.h), here beside the row loops
// so that they are compiled into it.
namespace {
template <class T>
void CopyRows(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
              bool keyed) {
  T* d = reinterpret_cast<T*>(dst.RowBytes(dy)) + dx;
  const T* s = reinterpret_cast<const T*>(src.RowBytes(sy)) + sx;
  const int dstPitch = dst.pitchBytes / static_cast<int>(sizeof(T));
  const int srcPitch = src.pitchBytes / static_cast<int>(sizeof(T));
  if (keyed) {
    KeyedRectImpl(d, dstPitch, s, srcPitch, w, h, static_cast<T>(src.colorKey));
    return;
  }
  OpaqueRectImpl(d, dstPitch, s, srcPitch, w, h);
}
}  // namespace

void CopyRect(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
              bool keyed) {
  keyed = keyed && src.hasColorKey;
  if (dst.format == PixelFormat::Rgb888)
    CopyRows<std::uint32_t>(dst, dx, dy, src, sx, sy, w, h, keyed);
  else
    CopyRows<std::uint16_t>(dst, dx, dy, src, sx, sy, w, h, keyed);
}

}  // namespace zv
