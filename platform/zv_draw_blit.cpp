// Drawing onto the back surface: clear, the clipped sprite blits, capture, and the present.
#include <cstdint>

#include "platform/frame_loop.h"
#include "platform/host/host.h"
#include "platform/media/blit_rect.h"
#include "platform/platform_state.h"
#include "platform/screen_transition.h"
#include "platform/sprite_table.h"
#include "platform/zv_draw.h"

namespace {

enum class BlitResult { Done, Lost };

// What the back surface holds, as the draws that made it since it was last cleared whole. Two
// frames made by the same draws from the same pictures (each named by its id and version) hold
// the same pixels, so the host can tell a frame it already shows without reading it (the title
// shows one still picture for as long as the player waits). The recipe holds while every
// change of the back surface since the clear is one of the draws it took in: any other write
// moves the surface's version past the one noted here, and a present then names no frame.
struct FrameRecipe {
  std::uint64_t backId = 0;  // none: no surface has id 0
  std::uint64_t backVersion = 0;
  std::uint64_t key = 0;
};
FrameRecipe gRecipe;

std::uint64_t MixIntoKey(std::uint64_t key, std::uint64_t value) {
  key = (key ^ value) * 0x9E3779B185EBCA87ull;
  return key ^ (key >> 31);
}

bool RecipeHolds(const zv::Surface& back) {
  return gRecipe.backId == back.Id() && gRecipe.backVersion == back.Version();
}

// The clipped blit of a rectangle of a slot's picture, keyed or opaque.
BlitResult BlitSlot(int x, int y, int slot, int srcLeft, int srcTop, int srcRight, int srcBottom,
                    bool keyed) {
  const ZvRect v = ViewRect;
  if (x - srcLeft + srcRight > v.right) srcRight = v.right - x + srcLeft;
  if (y - srcTop + srcBottom > v.bottom) srcBottom = v.bottom - y + srcTop;
  if (x < v.left) {
    srcLeft += v.left - x;
    x = v.left;
  }
  if (y < v.top) {
    srcTop += v.top - y;
    y = v.top;
  }
  // Objects parked far outside the field end here, without touching any picture.
  if (srcRight < srcLeft || srcBottom < srcTop) return BlitResult::Done;

  // From here on the blit only draws what lies inside both pictures: a slot number outside
  // the table, a slot without a picture, or a rectangle that leaves the picture or the back
  // surface draws nothing rather than reading or writing outside them.
  if (!IsValidSlot(slot)) return BlitResult::Done;
  zv::Surface* src = SpriteTable[slot].surface.get();
  zv::Surface* dst = BackSurface.get();
  if (src == nullptr || dst == nullptr) return BlitResult::Done;
  SyncSurfaceLoss();
  if (src->lost || dst->lost) return BlitResult::Lost;
  const int w = srcRight - srcLeft, h = srcBottom - srcTop;
  if (w == 0 || h == 0) return BlitResult::Done;
  if (srcLeft < 0 || srcTop < 0 || srcRight > src->width || srcBottom > src->height)
    return BlitResult::Done;
  if (x < 0 || y < 0 || x + w > dst->width || y + h > dst->height) return BlitResult::Done;
  const bool described = RecipeHolds(*dst) && src != dst;
  zv::blit::CopyRect(*dst, x, y, *src, srcLeft, srcTop, w, h, keyed);
  if (described) {
    std::uint64_t key = gRecipe.key;
    for (const std::uint64_t part :
         {std::uint64_t{keyed}, src->Id(), src->Version(), std::uint64_t{src->hasColorKey},
          std::uint64_t{src->colorKey}, static_cast<std::uint64_t>(x),
          static_cast<std::uint64_t>(y), static_cast<std::uint64_t>(srcLeft),
          static_cast<std::uint64_t>(srcTop), static_cast<std::uint64_t>(w),
          static_cast<std::uint64_t>(h)})
      key = MixIntoKey(key, part);
    gRecipe.key = key;
    gRecipe.backVersion = dst->Version();
  }
  return BlitResult::Done;
}

}  // namespace

void zvDraw::ClearScreen() {
  zv::Surface* back = BackSurface.get();
  if (back == nullptr) return;
  SyncSurfaceLoss();
  if (back->lost) return;  // the fill fails on a lost surface; nothing restores it here
  back->Fill(0);
  gRecipe = {back->Id(), back->Version(), MixIntoKey(0, back->Id())};
}

void zvDraw::DrawObjectInView(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                              int srcBottom) {
  if (BlitSlot(x, y, slot, srcLeft, srcTop, srcRight, srcBottom, true) == BlitResult::Lost)
    RestoreObjects();
}

void zvDraw::DrawObjectOpaqueInView(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                                    int srcBottom) {
  if (BlitSlot(x, y, slot, srcLeft, srcTop, srcRight, srcBottom, false) == BlitResult::Lost)
    RestoreObjects();
}

void zvDraw::CaptureScreen(int slot, int left, int top, int right, int bottom) {
  if (!IsValidSlot(slot)) return;
  zv::Surface* dst = SpriteTable[slot].surface.get();
  zv::Surface* src = BackSurface.get();
  if (dst == nullptr || src == nullptr) return;
  SyncSurfaceLoss();
  if (dst->lost || src->lost) {
    RestoreObjects();
    return;
  }
  const int w = right - left, h = bottom - top;
  // Only a rectangle inside the back surface that fits the slot's picture is copied.
  if (w <= 0 || h <= 0 || left < 0 || top < 0 || right > src->width || bottom > src->height ||
      w > dst->width || h > dst->height)
    return;
  zv::CopyRect(*dst, 0, 0, *src, left, top, w, h, false);
}

void zvDraw::SetVSync(int flag) {
  VSyncEnabled = flag;
}

void zvDraw::Present() {
  if (TransitionStep != 0) {
    DrawScreenTransition();
    TransitionStep += TransitionDirection;
    if ((TransitionDirection == -1 && TransitionStep < 1) ||
        (TransitionDirection == 1 && TransitionStep > 10)) {
      TransitionStep = 0;
      TransitionDirection = 0;
    }
  }
  zv::Host& host = zv::CurrentHost();
  if (VSyncEnabled) {
    host.WaitVerticalBlank();
    NoteVerticalBlankWait();
  }
  zv::Surface* back = BackSurface.get();
  if (back == nullptr) return;
  SyncSurfaceLoss();
  if (back->lost) {
    RestoreObjects();
    return;
  }
  host.SetFrameKey(RecipeHolds(*back) ? gRecipe.key | 1 : 0);
  if (back->format == zv::PixelFormat::Rgb888) {
    host.PresentFrame(back->Row32(0), back->width, back->height, back->pitchBytes / 4);
  } else {
    host.PresentFrame565(back->Row16(0), back->width, back->height, back->pitchBytes / 2);
  }
}
