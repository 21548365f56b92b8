// The copies of runs and rows built again for 32-byte vectors. The build compiles this file
// alone for processors that have them (CMakeLists.txt); the blits call it only where the
// processor running the program does (zv::blit::UseWideVectors, blit_kernels.cpp).
#include "platform/media/pictures/blit_rect.h"

namespace zv::blit {

void KeyedRunsWide(std::uint32_t* dst, int dstPitch, const Surface& src, const KeySpans& spans,
                   int sx, int sy, int w, int h) {
  KeyedRuns(dst, dstPitch, src, spans, sx, sy, w, h);
}

void KeyedRunsWide(std::uint16_t* dst, int dstPitch, const Surface& src, const KeySpans& spans,
                   int sx, int sy, int w, int h) {
  KeyedRuns(dst, dstPitch, src, spans, sx, sy, w, h);
}

void OpaqueRectWide(std::uint32_t* dst, int dstPitch, const std::uint32_t* src, int srcPitch, int w,
                    int h) {
  OpaqueRect(dst, dstPitch, src, srcPitch, w, h);
}

void OpaqueRectWide(std::uint16_t* dst, int dstPitch, const std::uint16_t* src, int srcPitch, int w,
                    int h) {
  OpaqueRect(dst, dstPitch, src, srcPitch, w, h);
}

}  // namespace zv::blit
