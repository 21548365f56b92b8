// The copies of runs and rows built again for 32-byte vectors: these routines alone are marked
// for processors that have them, and what they take in from blit_rect.h is built for them inside
// these routines only. The blits call them only where the processor running the program does
// (zv::blit::UseWideVectors, blit_kernels.cpp).
#if defined(__x86_64__)
#define ZV_BLIT_WIDE 1
#define ZV_WIDE_VECTORS __attribute__((target("avx2")))
#else
#define ZV_WIDE_VECTORS
#endif
#include "platform/media/pictures/blit_rect.h"

namespace zv::blit {

ZV_WIDE_VECTORS void KeyedRunsWide(std::uint32_t* dst, int dstPitch, const Surface& src,
                                   const KeySpans& spans, int sx, int sy, int w, int h) {
  KeyedRuns(dst, dstPitch, src, spans, sx, sy, w, h);
}

ZV_WIDE_VECTORS void KeyedRunsWide(std::uint16_t* dst, int dstPitch, const Surface& src,
                                   const KeySpans& spans, int sx, int sy, int w, int h) {
  KeyedRuns(dst, dstPitch, src, spans, sx, sy, w, h);
}

ZV_WIDE_VECTORS void OpaqueRectWide(std::uint32_t* dst, int dstPitch, const std::uint32_t* src,
                                    int srcPitch, int w, int h) {
  OpaqueRect(dst, dstPitch, src, srcPitch, w, h);
}

ZV_WIDE_VECTORS void OpaqueRectWide(std::uint16_t* dst, int dstPitch, const std::uint16_t* src,
                                    int srcPitch, int w, int h) {
  OpaqueRect(dst, dstPitch, src, srcPitch, w, h);
}

}  // namespace zv::blit
