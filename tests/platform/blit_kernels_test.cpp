// The blits' loops that work on several pixels at once against plain pixel-by-pixel loops: the
// same pictures, bit for bit, whatever the size, place, clip and key.
#include "platform/media/pictures/blit_kernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/media/pictures/blit_rect.h"
#include "platform/media/pictures/surface.h"

namespace {

using zv::PixelFormat;
using zv::Surface;

// A rectangle of a picture copied to a place on another: widths below, at and just past the
// vector sizes (4 and 8 pixels), sprite and screen widths, rectangles that start at odd
// places of the source (a clip) and land at odd places of the destination, rectangles that
// reach the last column or row of either picture, runs cut by the clip at each edge, and a
// picture too wide for its runs to be kept.
struct RectCase {
  const char* name;
  int srcW, srcH;  // the source picture
  int sx, sy, w, h;
  int dx, dy;
};
constexpr int kDstW = 400, kDstH = 40;
constexpr RectCase kRects[] = {
    {"one pixel", 1, 1, 0, 0, 1, 1, 0, 0},
    {"three wide", 3, 2, 0, 0, 3, 2, 5, 1},
    {"four wide", 4, 1, 0, 0, 4, 1, 3, 0},
    {"five wide", 5, 3, 0, 0, 5, 3, 1, 2},
    {"seven wide", 7, 7, 0, 0, 7, 7, 9, 9},
    {"eight by eight", 8, 8, 0, 0, 8, 8, 0, 0},
    {"nine wide", 9, 2, 0, 0, 9, 2, 7, 3},
    {"fifteen wide", 15, 4, 0, 0, 15, 4, 11, 0},
    {"sixteen wide", 16, 16, 0, 0, 16, 16, 16, 16},
    {"seventeen wide", 17, 3, 0, 0, 17, 3, 1, 1},
    {"the ball", 30, 30, 0, 0, 30, 30, 165, 5},
    {"the ball, left half cut", 30, 30, 15, 0, 15, 30, 0, 5},
    {"the ball, top and right cut", 30, 30, 0, 7, 21, 23, 379, 0},
    {"thirty-three wide, clipped at odd places", 40, 9, 3, 1, 33, 5, 2, 7},
    {"a row of the screen", 360, 4, 0, 0, 360, 4, 13, 30},
    {"to the destination's last column and row", 12, 6, 0, 0, 12, 6, kDstW - 12, kDstH - 6},
    {"from the source's last column", 20, 3, 13, 1, 7, 2, 50, 0},
    {"empty", 8, 8, 2, 2, 0, 3, 10, 10},
    {"runs cut by the left edge", 40, 6, 7, 0, 33, 6, 4, 2},
    {"runs cut by the right edge", 40, 6, 0, 0, 29, 6, 4, 2},
    {"runs cut by the top edge", 40, 9, 0, 4, 40, 5, 100, 0},
    {"runs cut by the bottom edge", 40, 9, 0, 0, 40, 5, 100, 30},
    {"runs cut by every edge", 48, 12, 5, 3, 37, 6, 200, 11},
    {"a picture wider than its runs can be kept", 65541, 2, 65520, 0, 21, 2, 10, 3},
};

// Pixel values near the key, so that a compare of the wrong width or the wrong lane shows:
// the key itself, the key with one bit changed in each byte, the top byte set (32-bit pixels
// compare all their bits), and values of no relation.
std::uint32_t NearKey(std::mt19937& rng, std::uint32_t key, PixelFormat f) {
  const std::uint32_t mask = f == PixelFormat::Rgb888 ? 0xFFFFFFFFu : 0xFFFFu;
  switch (rng() % 8) {
    case 0:
    case 1:
    case 2:
      return key;
    case 3:
      return (key ^ 1u) & mask;
    case 4:
      return (key ^ 0x100u) & mask;
    case 5:
      return (key ^ (f == PixelFormat::Rgb888 ? 0xFF000000u : 0x8000u)) & mask;
    default:
      return rng() & mask;
  }
}

// Source pixels of one run: all key, none key, or a mix.
enum class Mix { AllKey, NoKey, Mixed };

void FillSource(Surface& s, std::mt19937& rng, std::uint32_t key, Mix mix) {
  const std::uint32_t mask = s.format == PixelFormat::Rgb888 ? 0xFFFFFFFFu : 0xFFFFu;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      std::uint32_t v = NearKey(rng, key, s.format);
      if (mix == Mix::AllKey) v = key;
      if (mix == Mix::NoKey && v == key) v = (key + 1) & mask;
      s.SetPixel(x, y, v);
    }
}

void FillRandom(Surface& s, std::mt19937& rng) {
  for (std::uint32_t& word : s.storage) word = static_cast<std::uint32_t>(rng());
}

// zv::CopyRect onto a copy of `dst` with the copies built for each vector width this
// processor runs; each must leave `expected`.
void ExpectCopy(const Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w,
                int h, bool keyed, const Surface& expected) {
  const bool saved = zv::blit::UseWideVectors;
  for (bool wide : {false, true}) {
    if (wide && !zv::blit::kHasWideVectors) continue;
    SCOPED_TRACE(wide ? "32-byte vectors" : "16-byte vectors");
    zv::blit::UseWideVectors = wide;
    Surface out = dst;
    zv::CopyRect(out, dx, dy, src, sx, sy, w, h, keyed);
    EXPECT_EQ(out.storage, expected.storage);
  }
  zv::blit::UseWideVectors = saved;
}

// The destination as the plain loops leave it.
template <class RowFn>
Surface Expected(const Surface& before, const Surface& src, const RectCase& c, RowFn plainRow) {
  Surface out = before;
  for (int row = 0; row < c.h; ++row) plainRow(out, src, row);
  return out;
}

TEST(BlitKernelsTest, KeyedCopyMatchesThePlainLoop) {
  const std::uint32_t keys888[] = {0x000000, 0xFFFFFF, 0x123456, 0xFF00FF};
  const std::uint32_t keys565[] = {0x0000, 0xFFFF, 0xF81F, 0x0821};
  std::mt19937 rng(1234);
  for (PixelFormat f : {PixelFormat::Rgb888, PixelFormat::Rgb565}) {
    const bool wide = f == PixelFormat::Rgb888;
    for (const RectCase& c : kRects)
      for (std::uint32_t key : wide ? keys888 : keys565)
        for (Mix mix : {Mix::AllKey, Mix::NoKey, Mix::Mixed}) {
          SCOPED_TRACE(std::string(c.name) + (wide ? ", 32-bit" : ", 16-bit") + ", key " +
                       std::to_string(key) + ", mix " + std::to_string(static_cast<int>(mix)));
          Surface src(c.srcW, c.srcH, f);
          FillSource(src, rng, key, mix);
          src.hasColorKey = true;
          src.colorKey = key;
          Surface dst(kDstW, kDstH, f);
          FillRandom(dst, rng);
          const Surface expected = Expected(dst, src, c, [&](Surface& d, const Surface& s, int r) {
            if (wide)
              zv::KeyedRowPlain(d.Row32(c.dy + r) + c.dx, s.Row32(c.sy + r) + c.sx, c.w, key);
            else
              zv::KeyedRowPlain(d.Row16(c.dy + r) + c.dx, s.Row16(c.sy + r) + c.sx, c.w,
                                static_cast<std::uint16_t>(key));
          });
          ExpectCopy(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, true, expected);
          if (HasFailure()) return;
        }
  }
}

// Pictures whose longest run grows a pixel at a time, so that every way of copying a run (by
// the number of moves the longest one needs, up to the library's copy) meets runs of every
// length below it, whole and cut by a clip on both sides.
TEST(BlitKernelsTest, KeyedCopyMatchesThePlainLoopForRunsOfEveryLength) {
  std::mt19937 rng(5678);
  for (PixelFormat f : {PixelFormat::Rgb888, PixelFormat::Rgb565})
    for (int longest = 1; longest <= 140; ++longest) {
      SCOPED_TRACE(std::to_string(longest) + (f == PixelFormat::Rgb888 ? ", 32-bit" : ", 16-bit"));
      // Row y: up to two key pixels, a run of y % longest + 1 pixels, then runs of the longest
      // length, one key pixel between runs.
      Surface src(150, longest, f);
      src.hasColorKey = true;
      src.colorKey = 0;
      src.Fill(0);
      for (int y = 0; y < longest; ++y)
        for (int x = y % 3, run = y % longest + 1; x < src.width; ++x, run = longest)
          for (int i = 0; i < run && x < src.width; ++i, ++x)
            src.SetPixel(x, y, 1 + rng() % 0xFFFF);
      for (const auto& [sx, w] : {std::pair{0, 150}, std::pair{3, 139}}) {
        Surface dst(160, longest + 2, f);
        FillRandom(dst, rng);
        Surface expected = dst;
        for (int y = 0; y < longest; ++y)
          for (int x = 0; x < w; ++x)
            if (src.GetPixel(sx + x, y) != 0)
              expected.SetPixel(x + 5, y + 1, src.GetPixel(sx + x, y));
        SCOPED_TRACE("from column " + std::to_string(sx));
        ExpectCopy(dst, 5, 1, src, sx, 0, w, longest, true, expected);
        if (HasFailure()) return;
      }
    }
}

TEST(BlitKernelsTest, OpaqueCopyMatchesAPixelByPixelCopy) {
  std::mt19937 rng(4321);
  for (PixelFormat f : {PixelFormat::Rgb888, PixelFormat::Rgb565})
    for (const RectCase& c : kRects) {
      SCOPED_TRACE(std::string(c.name) + (f == PixelFormat::Rgb888 ? ", 32-bit" : ", 16-bit"));
      Surface src(c.srcW, c.srcH, f);
      FillRandom(src, rng);
      src.hasColorKey = true;  // the opaque copy ignores the key
      src.colorKey = src.GetPixel(0, 0);
      Surface dst(kDstW, kDstH, f);
      FillRandom(dst, rng);
      Surface expected = dst;
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          expected.SetPixel(c.dx + x, c.dy + y, src.GetPixel(c.sx + x, c.sy + y));
      ExpectCopy(dst, c.dx, c.dy, src, c.sx, c.sy, c.w, c.h, false, expected);
      if (HasFailure()) return;
    }
}

TEST(BlitKernelsTest, KeyedCopyOfAPictureWithoutKeyCopiesEveryPixel) {
  std::mt19937 rng(99);
  Surface src(13, 5, PixelFormat::Rgb888);
  FillRandom(src, rng);
  src.hasColorKey = false;
  src.colorKey = src.GetPixel(0, 0);  // a key that is not switched on keys nothing
  Surface dst(20, 8, PixelFormat::Rgb888);
  zv::CopyRect(dst, 2, 1, src, 0, 0, 13, 5, true);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(dst.GetPixel(x + 2, y + 1), src.GetPixel(x, y));
}

TEST(BlitKernelsTest, AdditiveRowMatchesThePlainLoop) {
  // Channel values at the ends of the range and around the middle, so that sums land below,
  // on and above the clamp; black pixels among them leave the destination alone.
  const std::uint32_t channel[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFE, 0xFF};
  std::mt19937 rng(77);
  auto pixel = [&](bool topByte) {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) v = (v << 8) | channel[rng() % 7];
    if (rng() % 5 == 0) v = 0;
    if (topByte && rng() % 3 == 0) v |= (rng() & 0xFFu) << 24;
    return v;
  };
  for (const RectCase& c : kRects) {
    SCOPED_TRACE(c.name);
    Surface src(c.srcW, c.srcH, PixelFormat::Rgb888);
    for (int y = 0; y < c.srcH; ++y)
      for (int x = 0; x < c.srcW; ++x) src.SetPixel(x, y, pixel(false));
    Surface dst(kDstW, kDstH, PixelFormat::Rgb888);
    for (int y = 0; y < kDstH; ++y)
      for (int x = 0; x < kDstW; ++x) dst.SetPixel(x, y, pixel(true));
    const Surface expected = Expected(dst, src, c, [&](Surface& d, const Surface& s, int r) {
      zv::AddRowPlain(d.Row32(c.dy + r) + c.dx, s.Row32(c.sy + r) + c.sx, c.w);
    });
    for (int row = 0; row < c.h; ++row)
      zv::AddRow(dst.Row32(c.dy + row) + c.dx, src.Row32(c.sy + row) + c.sx, c.w);
    ASSERT_EQ(dst.storage, expected.storage);
  }
}

TEST(BlitKernelsTest, ThePlainLoopsFollowTheirRules) {
  // Keyed: the key leaves the destination, anything else replaces it.
  const std::uint32_t src[] = {0, 5, 0, 0x1000000, 7};
  std::uint32_t dst[] = {9, 9, 9, 9, 9};
  zv::KeyedRowPlain(dst, src, 5, 0);
  EXPECT_EQ((std::vector<std::uint32_t>(dst, dst + 5)),
            (std::vector<std::uint32_t>{9, 5, 9, 0x1000000, 7}));
  // Additive: channel sums clamped at 255, the top byte cleared, black adds nothing.
  const std::uint32_t light[] = {0x000000, 0x808080, 0x010203, 0xFF0000};
  std::uint32_t frame[] = {0xAB123456, 0x808080, 0xFF00000F, 0x01FF00};
  zv::AddRowPlain(frame, light, 4);
  EXPECT_EQ((std::vector<std::uint32_t>(frame, frame + 4)),
            (std::vector<std::uint32_t>{0xAB123456, 0xFFFFFF, 0x010212, 0xFFFF00}));
}

}  // namespace
