#pragma once
// The keyed and opaque copies of a rectangle, inline: the sprite draw compiles them into its own
// body, so that the blit of a small sprite (most of what a frame draws) is a single call with no
// second call, register saves or stacked arguments in it. zv::CopyRect (surface.h) is the same
// copy out of line, for everything else.
//
// Source and destination rows never overlap (they belong to different pictures).
#include <cstdint>
#include <cstring>

#include "platform/media/surface.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zv::blit {

// The keyed copy pixel by pixel: the rows too narrow for a vector, and zv::KeyedRowPlain, the
// rule the vector loops are tested against.
template <class Pixel>
inline void KeyedPixels(Pixel* dst, const Pixel* src, int count, Pixel key) {
  for (int i = 0; i < count; ++i)
    if (src[i] != key) dst[i] = src[i];
}

#if defined(__SSE2__)

// Unaligned loads and stores of sixteen bytes of pixels.
inline __m128i Load(const void* p) {
  return _mm_loadu_si128(static_cast<const __m128i*>(p));
}
inline void Store(void* p, __m128i v) {
  _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

inline __m128i KeyVector(std::uint32_t key) {
  return _mm_set1_epi32(static_cast<int>(key));
}
inline __m128i KeyVector(std::uint16_t key) {
  return _mm_set1_epi16(static_cast<short>(key));
}
// All ones in the lanes that hold the key.
inline __m128i IsKey(__m128i s, __m128i k, std::uint32_t) {
  return _mm_cmpeq_epi32(s, k);
}
inline __m128i IsKey(__m128i s, __m128i k, std::uint16_t) {
  return _mm_cmpeq_epi16(s, k);
}

// The keyed blend of one vector: the key's lanes from the destination, the others from the
// source.
inline __m128i KeyedBlend(__m128i s, __m128i d, __m128i isKey) {
  return _mm_or_si128(_mm_and_si128(isKey, d), _mm_andnot_si128(isKey, s));
}

// A row wider than two vectors is covered by whole vectors, two at a time where it can: two
// without the key are stored whole, without reading the destination, so that the solid middle
// of a picture is a plain copy; the others are blended without a branch per pixel. The row's
// last vector ends with the row and may overlap the one before it. It is blended from the
// destination as it was before the row was drawn and stored after the others: its overlapping
// pixels come out as the vector before wrote them (the same source over the same destination),
// and its read never waits for the stores just made over the same bytes.
template <class Pixel>
inline __attribute__((always_inline)) void KeyedRowVectors(Pixel* dst, const Pixel* src, int count,
                                                           __m128i k) {
  constexpr int kLanes = 16 / sizeof(Pixel);
  const int last = count - kLanes;
  const __m128i lastSrc = Load(src + last);
  const __m128i lastOut = KeyedBlend(lastSrc, Load(dst + last), IsKey(lastSrc, k, Pixel{}));
  int i = 0;
  for (; i + 2 * kLanes <= last; i += 2 * kLanes) {
    const __m128i s0 = Load(src + i), s1 = Load(src + i + kLanes);
    const __m128i m0 = IsKey(s0, k, Pixel{}), m1 = IsKey(s1, k, Pixel{});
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
    Store(dst + i, KeyedBlend(s, Load(dst + i), IsKey(s, k, Pixel{})));
  }
  Store(dst + last, lastOut);
}

// The width decides the row loop once for the whole rectangle. A row narrower than a vector
// takes the plain loop. A row of exactly one vector (a small sprite, or the half of one the
// clip leaves) is one blend: the two-vector loop would store it twice over the same bytes, and
// the next draw's read of them then waits for both stores, which costs a small sprite a third of
// its time. A row of up to two vectors is two, the second ending with the row, both blended from
// the destination as it was, so that where they overlap they write the same.
template <class Pixel>
inline __attribute__((always_inline)) void KeyedRect(Pixel* dst, int dstPitch, const Pixel* src,
                                                     int srcPitch, int w, int h, Pixel key) {
  constexpr int kLanes = 16 / sizeof(Pixel);
  if (w < kLanes) {
    for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
      KeyedPixels(dst, src, w, key);
    return;
  }
  const __m128i k = KeyVector(key);
  if (w == kLanes) {
    for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch) {
      const __m128i s = Load(src);
      Store(dst, KeyedBlend(s, Load(dst), IsKey(s, k, Pixel{})));
    }
    return;
  }
  if (w <= 2 * kLanes) {
    const int last = w - kLanes;
    for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch) {
      const __m128i s0 = Load(src), s1 = Load(src + last);
      const __m128i out0 = KeyedBlend(s0, Load(dst), IsKey(s0, k, Pixel{}));
      const __m128i out1 = KeyedBlend(s1, Load(dst + last), IsKey(s1, k, Pixel{}));
      Store(dst, out0);
      Store(dst + last, out1);
    }
    return;
  }
  for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
    KeyedRowVectors(dst, src, w, k);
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
inline __attribute__((always_inline)) void OpaqueRect(Pixel* dst, int dstPitch, const Pixel* src,
                                                      int srcPitch, int w, int h) {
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

#else

template <class Pixel>
inline void OpaqueRect(Pixel* dst, int dstPitch, const Pixel* src, int srcPitch, int w, int h) {
  for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
    std::memcpy(dst, src, static_cast<std::size_t>(w) * sizeof(Pixel));
}

template <class Pixel>
inline void KeyedRect(Pixel* dst, int dstPitch, const Pixel* src, int srcPitch, int w, int h,
                      Pixel key) {
  for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch) KeyedPixels(dst, src, w, key);
}

#endif

template <class T>
inline __attribute__((always_inline)) void CopyRows(Surface& dst, int dx, int dy,
                                                    const Surface& src, int sx, int sy, int w,
                                                    int h, bool keyed) {
  T* d = reinterpret_cast<T*>(dst.RowBytes(dy)) + dx;
  const T* s = reinterpret_cast<const T*>(src.RowBytes(sy)) + sx;
  const int dstPitch = dst.pitchBytes / static_cast<int>(sizeof(T));
  const int srcPitch = src.pitchBytes / static_cast<int>(sizeof(T));
  if (keyed) {
    KeyedRect(d, dstPitch, s, srcPitch, w, h, static_cast<T>(src.colorKey));
    return;
  }
  OpaqueRect(d, dstPitch, s, srcPitch, w, h);
}

// zv::CopyRect, inline.
inline __attribute__((always_inline)) void CopyRect(Surface& dst, int dx, int dy,
                                                    const Surface& src, int sx, int sy, int w,
                                                    int h, bool keyed) {
  keyed = keyed && src.hasColorKey;
  if (dst.format == PixelFormat::Rgb888)
    CopyRows<std::uint32_t>(dst, dx, dy, src, sx, sy, w, h, keyed);
  else
    CopyRows<std::uint16_t>(dst, dx, dy, src, sx, sy, w, h, keyed);
}

}  // namespace zv::blit
