// Drawing onto the back surface: clear, the clipped sprite blits, capture, and the present.
#include "platform/draw/frame_recipe.h"
#include "platform/draw/screen_transition.h"
#include "platform/draw/sprite_table.h"
#include "platform/draw/zv_draw.h"
#include "platform/host/host.h"
#include "platform/media/pictures/blit_rect.h"
#include "platform/platform_state.h"
#include "platform/system/frame_loop.h"

namespace {

enum class BlitResult { Done, Lost };

// The back surface as it was presented last: its id and the count of its changes then. The
// surface is the same and unchanged for as long as both are.
struct PresentedBack {
  std::uint64_t id = 0;  // none: no surface has id 0
  std::uint64_t version = 0;
};
PresentedBack gPresentedBack;

// Whether the back surface still holds the picture presented last: asked by a host whose
// window lost it, to draw it again from the back surface while the game presents nothing.
bool BackStillAsPresented() {
  const zv::Surface* back = BackSurface.get();
  return back != nullptr && !back->lost && back->Id() == gPresentedBack.id &&
         back->Version() == gPresentedBack.version;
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
  const bool described = FrameRecipeHolds(*dst);
  zv::blit::CopyRect(*dst, x, y, *src, srcLeft, srcTop, w, h, keyed);
  if (described)
    TakeDrawIntoFrameRecipe(*dst, keyed ? FrameDraw::kKeyed : FrameDraw::kOpaque, *src, x, y,
                            srcLeft, srcTop, w, h);
  return BlitResult::Done;
}

}  // namespace

void zvDraw::ClearScreen() {
  zv::Surface* back = BackSurface.get();
  if (back == nullptr) return;
  SyncSurfaceLoss();
  if (back->lost) return;  // the fill fails on a lost surface; nothing restores it here
  back->Fill(0);
  // The frame's draws are listed only for a host that uses the list's name.
  if (zv::CurrentHost().UsesFrameKeys())
    StartFrameRecipe(*back);
  else
    EndFrameRecipe();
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
  host.SetFrameKey(FrameKey(*back));
  gPresentedBack = {back->Id(), back->Version()};
  host.SetPictureCheck(BackStillAsPresented);
  if (back->format == zv::PixelFormat::Rgb888) {
    host.PresentFrame(back->Row32(0), back->width, back->height, back->pitchBytes / 4);
  } else {
    host.PresentFrame565(back->Row16(0), back->width, back->height, back->pitchBytes / 2);
  }
}
