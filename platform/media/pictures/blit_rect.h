#pragma once
// The keyed and opaque copies of a rectangle, inline: the sprite draw compiles them into its own
// body, so that the blit of a small sprite (most of what a frame draws) is a single call with no
// second call, register saves or stacked arguments in it. zv::CopyRect (surface.h) is the same
// copy out of line, for everything else. A keyed copy at most two vectors wide blends whole
// vectors; a wider one copies the runs of the picture that hold no key (surface.h) and never
// touches the key's pixels.
//
// Source and destination rows never overlap (they belong to different pictures).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/media/pictures/surface.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

// This header is compiled once for the vectors the build targets and, on x86-64, once more for
// 32-byte vectors (blit_wide.cpp, which defines ZV_BLIT_WIDE first), chosen at run time where
// the processor has them. The inline namespace keeps the two builds of every routine apart.
// Only the few routines of blit_wide.cpp are marked for the wide vectors; what they take in from
// here is built for them only inside those routines. Anything else, an inline routine of this
// header or one shared with the rest of the program included, is built as the rest of the
// program is, so the linker never keeps a copy of a routine that only a processor with the wide
// vectors can run. Hence no intrinsic of the wide vectors appears here: a routine that used one
// would have to be marked for them itself.
#if defined(ZV_BLIT_WIDE) || defined(__AVX2__)
#define ZV_BLIT_VECTORS vectors32
#define ZV_BLIT_32_BYTES 1
#else
#define ZV_BLIT_VECTORS vectors16
#endif

namespace zv::blit {

// The copies built for 32-byte vectors (blit_wide.cpp): whether this processor runs them, and
// whether the blits use them, which they do where it does (the tests switch between the two).
// Only a build whose own vectors are narrower calls them.
extern const bool kHasWideVectors;
extern bool UseWideVectors;
void KeyedRunsWide(std::uint32_t* dst, int dstPitch, const Surface& src, const KeySpans& spans,
                   int sx, int sy, int w, int h);
void KeyedRunsWide(std::uint16_t* dst, int dstPitch, const Surface& src, const KeySpans& spans,
                   int sx, int sy, int w, int h);
void OpaqueRectWide(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, int w,
                    int h);
void OpaqueRectWide(std::uint16_t* dst, int dstPitch, const std::uint16_t* src, int srcPitch, int w,
                    int h);

inline namespace ZV_BLIT_VECTORS {

// The keyed copy pixel by pixel: pictures too wide for runs (surface.h), and zv::KeyedRowPlain,
// the rule the copy by runs is tested against.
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

// Loads and stores of sixteen, eight or four bytes, the shorter ones in the vector's low lanes.
template <int kBytes>
inline __m128i LoadPart(const void* p) {
  if constexpr (kBytes == 16) return Load(p);
  if constexpr (kBytes == 8) return _mm_loadl_epi64(static_cast<const __m128i*>(p));
  int v;
  std::memcpy(&v, p, sizeof v);
  return _mm_cvtsi32_si128(v);
}
template <int kBytes>
inline void StorePart(void* p, __m128i v) {
  if constexpr (kBytes == 16) {
    Store(p, v);
  } else if constexpr (kBytes == 8) {
    _mm_storel_epi64(static_cast<__m128i*>(p), v);
  } else {
    const int word = _mm_cvtsi128_si32(v);
    std::memcpy(p, &word, sizeof word);
  }
}

// The keyed copy of a rectangle of rows from kBytes to twice as many bytes wide (a small
// sprite, or the strip of one the clip leaves), as blends of whole moves: a branch per run
// would cost such a sprite more than its pixels. A row of exactly one move is one blend, not
// two over the same bytes: the next draw's read of them would wait for both stores. A wider
// row is two, the second ending with the row, both blended from the destination as it was, so
// that where they overlap they write the same.
template <class Pixel, int kBytes>
inline __attribute__((always_inline)) void KeyedNarrowRect(std::uint8_t* dst, int dstPitch,
                                                           const std::uint8_t* src, int srcPitch,
                                                           int bytes, int h, Pixel key) {
  const __m128i k = KeyVector(key);
  if (bytes == kBytes) {
    for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch) {
      const __m128i s = LoadPart<kBytes>(src);
      StorePart<kBytes>(dst, KeyedBlend(s, LoadPart<kBytes>(dst), IsKey(s, k, Pixel{})));
    }
    return;
  }
  const int last = bytes - kBytes;
  for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch) {
    const __m128i s0 = LoadPart<kBytes>(src), s1 = LoadPart<kBytes>(src + last);
    const __m128i out0 = KeyedBlend(s0, LoadPart<kBytes>(dst), IsKey(s0, k, Pixel{}));
    const __m128i out1 = KeyedBlend(s1, LoadPart<kBytes>(dst + last), IsKey(s1, k, Pixel{}));
    StorePart<kBytes>(dst, out0);
    StorePart<kBytes>(dst + last, out1);
  }
}

// The keyed copy of a rectangle at most 32 bytes wide; false for a wider one.
template <class Pixel>
inline __attribute__((always_inline)) bool KeyedNarrow(Pixel* dst, int dstPitch, const Pixel* src,
                                                       int srcPitch, int w, int h, Pixel key) {
  constexpr int kSize = sizeof(Pixel);
  const int bytes = w * kSize;
  auto* d = reinterpret_cast<std::uint8_t*>(dst);
  const auto* s = reinterpret_cast<const std::uint8_t*>(src);
  if (bytes > 32) return false;
  if (bytes >= 16)
    KeyedNarrowRect<Pixel, 16>(d, dstPitch * kSize, s, srcPitch * kSize, bytes, h, key);
  else if (bytes >= 8)
    KeyedNarrowRect<Pixel, 8>(d, dstPitch * kSize, s, srcPitch * kSize, bytes, h, key);
  else if (bytes >= 4)
    KeyedNarrowRect<Pixel, 4>(d, dstPitch * kSize, s, srcPitch * kSize, bytes, h, key);
  else
    for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
      KeyedPixels(dst, src, w, key);
  return true;
}

// Copies `bytes` bytes, an even number from 2 to 14, in two moves of eight, four or two bytes,
// the second ending with the run (where the two overlap they store the same bytes twice).
inline __attribute__((always_inline)) void CopyUnderSixteenBytes(std::uint8_t* dst,
                                                                 const std::uint8_t* src,
                                                                 unsigned bytes) {
  auto twoMoves = [&]<class Word>(Word) {
    Word first, last;
    std::memcpy(&first, src, sizeof first);
    std::memcpy(&last, src + bytes - sizeof last, sizeof last);
    std::memcpy(dst, &first, sizeof first);
    std::memcpy(dst + bytes - sizeof last, &last, sizeof last);
  };
  if (bytes >= 8)
    twoMoves(std::uint64_t{});
  else if (bytes >= 4)
    twoMoves(std::uint32_t{});
  else
    twoMoves(std::uint16_t{});
}

// The moves of runs and rows: the widest vector the build has.
#if defined(ZV_BLIT_32_BYTES)
constexpr unsigned kMove = 32;
// 32 bytes in the compiler's own vectors, at any address: one load and one store in a routine
// built for the wide vectors, two of each in any other.
using Bytes32 = long long __attribute__((vector_size(32), aligned(1), may_alias));
inline void Move(std::uint8_t* dst, const std::uint8_t* src) {
  *reinterpret_cast<Bytes32*>(dst) = *reinterpret_cast<const Bytes32*>(src);
}
#else
constexpr unsigned kMove = 16;
inline void Move(std::uint8_t* dst, const std::uint8_t* src) {
  Store(dst, Load(src));
}
#endif

// Copies `bytes` bytes, fewer than kMove: two moves of half a vector or less, the second ending
// with the run (where the two overlap they store the same bytes twice).
inline __attribute__((always_inline)) void CopyUnderOneMove(std::uint8_t* dst,
                                                            const std::uint8_t* src,
                                                            unsigned bytes) {
#if defined(ZV_BLIT_32_BYTES)
  if (bytes >= 16) {
    const __m128i first = Load(src), last = Load(src + bytes - 16);
    Store(dst, first);
    Store(dst + bytes - 16, last);
    return;
  }
#endif
  CopyUnderSixteenBytes(dst, src, bytes);
}

template <unsigned... i>
inline __attribute__((always_inline)) void MovesAt(std::uint8_t* dst, const std::uint8_t* src,
                                                   unsigned last,
                                                   std::integer_sequence<unsigned, i...>) {
  // Selects, not branches: a mispredicted branch would cost more than the move.
  (Move(dst + (kMove * i < last ? kMove * i : last), src + (kMove * i < last ? kMove * i : last)),
   ...);
}

// Copies `bytes` bytes, from kMove to kMove * kMoves, in exactly kMoves moves: move i starts at
// kMove * i or, where that would pass the run's end, ends with the run and stores the same bytes
// again. A picture's runs all take the same moves, so that copying them costs no branch on their
// lengths, which would be mispredicted often enough to cost a small sprite more than its stores.
template <unsigned kMoves>
inline __attribute__((always_inline)) void CopyMoves(std::uint8_t* dst, const std::uint8_t* src,
                                                     unsigned bytes) {
  MovesAt(dst, src, bytes - kMove, std::make_integer_sequence<unsigned, kMoves>{});
}

// Copies `bytes` bytes (an even number, at least two): a vector at a time, the last ending
// with the run, or in short moves below that. The loop serves every length: it is no slower
// than the library's copy on the game's widest rows, and faster on shorter ones, where the
// call and the library's choice of method cost more than its wider moves gain.
inline __attribute__((always_inline)) void CopyBytes(std::uint8_t* dst, const std::uint8_t* src,
                                                     unsigned bytes) {
  if (bytes < kMove) {
    CopyUnderOneMove(dst, src, bytes);
    return;
  }
  if (bytes > kMove) Move(dst, src);
  // On a row of more than two moves, the moves after the first start on the destination's
  // vector boundaries, so that none of them straddles two cache lines.
  if (bytes > 2 * kMove) {
    const unsigned aligned = kMove - (reinterpret_cast<std::uintptr_t>(dst) & (kMove - 1));
    for (unsigned i = aligned; i + kMove < bytes; i += kMove) Move(dst + i, src + i);
  }
  Move(dst + bytes - kMove, src + bytes - kMove);
}

// The copy of a run whose picture's runs are at most kMove * kMoves bytes long (kMoves 0: any
// length).
template <unsigned kMoves>
inline __attribute__((always_inline)) void CopyRun(std::uint8_t* dst, const std::uint8_t* src,
                                                   unsigned bytes) {
  if constexpr (kMoves == 0) {
    CopyBytes(dst, src, bytes);
  } else if (bytes >= kMove) {
    CopyMoves<kMoves>(dst, src, bytes);
  } else {
    CopyUnderOneMove(dst, src, bytes);
  }
}

#else

constexpr unsigned kMove = 16;

inline void CopyBytes(std::uint8_t* dst, const std::uint8_t* src, unsigned bytes) {
  std::memcpy(dst, src, bytes);
}

template <unsigned kMoves>
inline void CopyRun(std::uint8_t* dst, const std::uint8_t* src, unsigned bytes) {
  std::memcpy(dst, src, bytes);
}

template <class Pixel>
inline bool KeyedNarrow(Pixel*, int, const Pixel*, int, int, int, Pixel) {
  return false;
}

#endif

// The opaque copy: every row whole.
template <class Pixel>
inline __attribute__((always_inline)) void OpaqueRect(Pixel* dst, int dstPitch, const Pixel* src,
                                                      int srcPitch, int w, int h) {
  const unsigned bytes = static_cast<unsigned>(w) * sizeof(Pixel);
  for (int row = 0; row < h; ++row, dst += dstPitch, src += srcPitch)
    CopyBytes(reinterpret_cast<std::uint8_t*>(dst), reinterpret_cast<const std::uint8_t*>(src),
              bytes);
}

// The keyed copy of columns sx to sx + w - 1 of the picture's rows sy to sy + h - 1: the runs
// of those rows, each cut to those columns and copied whole; the key's pixels are never read
// or written.
template <class Pixel, unsigned kMoves, bool kCut>
inline __attribute__((always_inline)) void KeyedRunsWith(Pixel* dst, int dstPitch,
                                                         const Surface& src, const KeySpans& spans,
                                                         int sx, int sy, int w, int h) {
  constexpr unsigned kSize = sizeof(Pixel);
  const unsigned left = static_cast<unsigned>(sx), right = static_cast<unsigned>(sx + w);
  const int top = std::max(sy, spans.Top()), bottom = std::min(sy + h, spans.Bottom());
  if (top >= bottom) return;
  const std::uint8_t* srcRows = src.RowBytes(0);
  const std::size_t srcPitch = static_cast<std::size_t>(src.pitchBytes);
  // The destination row of the picture's row sy; rows above it are never reached.
  auto* dstRows = reinterpret_cast<std::uint8_t*>(dst);
  const std::ptrdiff_t dstPitchBytes = static_cast<std::ptrdiff_t>(dstPitch) * kSize;
  for (const KeySpans::Run *run = spans.Rows(top), *end = spans.Rows(bottom); run < end; ++run) {
    const unsigned first = kCut ? std::max<unsigned>(run->first, left) : run->first;
    const unsigned last = kCut ? std::min<unsigned>(run->end, right) : run->end;
    if (!kCut || first < last)
      CopyRun<kMoves>(dstRows + (static_cast<std::ptrdiff_t>(run->row) - sy) * dstPitchBytes +
                          (first - left) * kSize,
                      srcRows + run->row * srcPitch + first * kSize, (last - first) * kSize);
  }
}

// The moves the picture's longest run needs pick the copy of its runs: the fewest that cover
// it, or the loop for runs longer than kMostMoves.
constexpr unsigned kMostMoves = 8;

template <class Pixel>
inline __attribute__((always_inline)) void KeyedRuns(Pixel* dst, int dstPitch, const Surface& src,
                                                     const KeySpans& spans, int sx, int sy, int w,
                                                     int h) {
  // Columns cut on neither side leave every run whole.
  const bool cut = sx > 0 || sx + w < src.width;
  auto with = [&]<unsigned kMoves>() __attribute__((always_inline)) {
    if (cut)
      KeyedRunsWith<Pixel, kMoves, true>(dst, dstPitch, src, spans, sx, sy, w, h);
    else
      KeyedRunsWith<Pixel, kMoves, false>(dst, dstPitch, src, spans, sx, sy, w, h);
  };
  const unsigned moves = (spans.Longest() * sizeof(Pixel) + kMove - 1) / kMove;
  // The first count of moves that covers the runs; past them all, the loop (0).
  [&]<unsigned... kCounts>(std::integer_sequence<unsigned, kCounts...>)
      __attribute__((always_inline)) {
    if (!((moves <= kCounts + 1 && (with.template operator()<kCounts + 1>(), true)) || ...))
      with.template operator()<0>();
  }
  (std::make_integer_sequence<unsigned, kMostMoves>{});
}

template <class T>
inline __attribute__((always_inline)) void CopyRows(Surface& dst, int dx, int dy,
                                                    const Surface& src, int sx, int sy, int w,
                                                    int h, bool keyed) {
  if (w <= 0 || h <= 0) return;
  dst.PixelsChanged();
  T* d = reinterpret_cast<T*>(dst.RowBytes(dy)) + dx;
  const int dstPitch = dst.pitchBytes / static_cast<int>(sizeof(T));
  const T* s = reinterpret_cast<const T*>(src.RowBytes(sy)) + sx;
  const int srcPitch = src.pitchBytes / static_cast<int>(sizeof(T));
#if defined(ZV_BLIT_32_BYTES)
  constexpr bool kWide = false;  // these are the wide copies
#else
  const bool kWide = UseWideVectors;
#endif
  if (!keyed) {
    // A row narrower than a wide vector gains nothing from them that pays for the call.
    if (kWide && w * static_cast<int>(sizeof(T)) >= 32)
      OpaqueRectWide(d, dstPitch, s, srcPitch, w, h);
    else
      OpaqueRect(d, dstPitch, s, srcPitch, w, h);
    return;
  }
  const T key = static_cast<T>(src.colorKey);
  if (KeyedNarrow(d, dstPitch, s, srcPitch, w, h, key)) return;
  if (const KeySpans* spans = src.Spans()) {
    if (kWide)
      KeyedRunsWide(d, dstPitch, src, *spans, sx, sy, w, h);
    else
      KeyedRuns(d, dstPitch, src, *spans, sx, sy, w, h);
    return;
  }
  for (int row = 0; row < h; ++row, d += dstPitch, s += srcPitch) KeyedPixels(d, s, w, key);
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

}  // namespace ZV_BLIT_VECTORS
}  // namespace zv::blit
