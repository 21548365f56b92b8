// The software-blended blit: the picture's light added to what is on the back surface, each
// channel clamped at full. On a 16-bit display it works through two tables built once by the
// screen set-up, so a pixel costs two look-ups to split and three to add.
#include <algorithm>
#include <array>
#include <vector>

#include "platform/draw/blend_tables.h"
#include "platform/draw/frame_recipe.h"
#include "platform/draw/sprite_table.h"
#include "platform/draw/zv_draw.h"
#include "platform/media/pictures/blit_kernels.h"
#include "platform/platform_state.h"

std::vector<SplitPixel> PixelSplitTable;
std::uint16_t AddTable[3][32][32];

void BuildBlendTables(const zv::PixelFormatInfo& info) {
  PixelSplitTable.assign(65536, SplitPixel{});
  const zv::ChannelInfo* channels[3] = {&info.red, &info.green, &info.blue};
  // A 6-bit channel is halved, so every entry holds three 5-bit values.
  auto five = [](const zv::ChannelInfo& c, std::uint32_t v) {
    return static_cast<std::uint8_t>(c.max == 63 ? v / 2 : v);
  };
  for (std::uint32_t r = 0; r <= info.red.max; ++r)
    for (std::uint32_t g = 0; g <= info.green.max; ++g)
      for (std::uint32_t b = 0; b <= info.blue.max; ++b) {
        const std::uint32_t index = (r << info.red.shift) + (g << info.green.shift) + b;
        if (index < PixelSplitTable.size())
          PixelSplitTable[index] = {five(info.red, r), five(info.green, g), five(info.blue, b)};
      }
  for (int c = 0; c < 3; ++c)
    for (int s = 0; s < 32; ++s)
      for (int d = 0; d < 32; ++d)
        AddTable[c][s][d] =
            static_cast<std::uint16_t>(std::min(31, s + d) << channels[c]->packShift);
}

namespace {

// Adds the rectangle (srcLeft, srcTop, w, h) of src onto dst at (x, y); both lie inside.
void AddRect(zv::Surface& dst, int x, int y, const zv::Surface& src, int srcLeft, int srcTop, int w,
             int h) {
  dst.PixelsChanged();
  if (dst.format == zv::PixelFormat::Rgb565 && PixelSplitTable.size() == 65536) {
    for (int row = 0; row < h; ++row) {
      const std::uint16_t* s = src.Row16(srcTop + row) + srcLeft;
      std::uint16_t* d = dst.Row16(y + row) + x;
      for (int col = 0; col < w; ++col) {
        if (s[col] == 0) continue;  // black adds nothing
        const SplitPixel& p = PixelSplitTable[s[col]];
        const SplitPixel& q = PixelSplitTable[d[col]];
        d[col] = AddTable[0][p.r][q.r] | AddTable[1][p.g][q.g] | AddTable[2][p.b][q.b];
      }
    }
    return;
  }
  // On a 32-bit display the same rule works on the 8-bit channels directly.
  for (int row = 0; row < h; ++row)
    zv::AddRow(dst.Row32(y + row) + x, src.Row32(srcTop + row) + srcLeft, w);
}

}  // namespace

int zvDraw::DrawObjectAdditive(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                               int srcBottom) {
  const ZvRect v = ViewRect;
  int w = srcRight - srcLeft, h = srcBottom - srcTop;
  if (x + w > v.right) w = v.right - x;
  if (y + h > v.bottom) h = v.bottom - y;
  if (x < v.left) {
    srcLeft += v.left - x;
    w -= v.left - x;
    x = v.left;
  }
  if (y < v.top) {
    srcTop += v.top - y;
    h -= v.top - y;
    y = v.top;
  }
  if (w < 0 || h < 0) return 1;

  zv::Surface* src = IsValidSlot(slot) ? SpriteTable[slot].surface.get() : nullptr;
  zv::Surface* dst = BackSurface.get();
  // A picture that cannot be locked (none, or lost) is reported, as a failed lock is.
  if (src == nullptr || dst == nullptr) return 0;
  SyncSurfaceLoss();
  if (src->lost || dst->lost) return 0;
  // Only rectangles inside both pictures are read and written.
  if (srcLeft < 0 || srcTop < 0 || srcLeft + w > src->width || srcTop + h > src->height || x < 0 ||
      y < 0 || x + w > dst->width || y + h > dst->height)
    return 1;

  const bool described = FrameRecipeHolds(*dst);
  AddRect(*dst, x, y, *src, srcLeft, srcTop, w, h);
  if (described)
    TakeDrawIntoFrameRecipe(*dst, FrameDraw::kAdditive, *src, x, y, srcLeft, srcTop, w, h);
  return 1;
}
