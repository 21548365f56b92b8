#include "bmp_file.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
constexpr int kHaloFloor = 56;
int Channel(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
}  // namespace

std::uint32_t GamePixel(const Px& p) {
  int r = Channel(p.r), g = Channel(p.g), b = Channel(p.b);
  const int top = std::max({r, g, b});
  // The outskirts of a glow: over a dark sky they would glow, but over a bright island a
  // keyed sprite shows them as a dark ring. Only the bright part of a halo is kept.
  if (p.a < 0.5f && top < kHaloFloor) return 0;
  if (top < kDarkestOpaque) {
    if (p.a < 0.5f) return 0;
    // Keep the hue of a dark solid pixel while bringing its brightest channel to the floor.
    if (top == 0) return 0x101010;
    r = r * kDarkestOpaque / top;
    g = g * kDarkestOpaque / top;
    b = b * kDarkestOpaque / top;
    if (std::max({r, g, b}) < kDarkestOpaque) r = g = b = kDarkestOpaque;
  }
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b);
}

std::vector<std::uint32_t> GamePixels(const Canvas& c) {
  std::vector<std::uint32_t> out(static_cast<std::size_t>(c.width()) * c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x)
      out[static_cast<std::size_t>(y) * c.width() + x] = GamePixel(c.At(x, y));
  return out;
}

std::vector<std::uint8_t> EncodeBmp(const Canvas& c) {
  const std::uint32_t w = static_cast<std::uint32_t>(c.width());
  const std::uint32_t h = static_cast<std::uint32_t>(c.height());
  const std::uint32_t rowBytes = (w * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * h;
  std::vector<std::uint8_t> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  Put32(out, 54 + imageBytes);  // file size
  Put32(out, 0);                // reserved
  Put32(out, 54);               // pixel data offset
  Put32(out, 40);               // info header size
  Put32(out, w);
  Put32(out, h);  // positive: rows stored bottom-up
  Put16(out, 1);  // planes
  Put16(out, 24);
  Put32(out, 0);  // no compression
  Put32(out, imageBytes);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
  const std::vector<std::uint32_t> px = GamePixels(c);
  for (std::uint32_t row = 0; row < h; ++row) {
    const std::uint32_t y = h - 1 - row;
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint32_t v = px[static_cast<std::size_t>(y) * w + x];
      out.push_back(static_cast<std::uint8_t>(v));        // blue
      out.push_back(static_cast<std::uint8_t>(v >> 8));   // green
      out.push_back(static_cast<std::uint8_t>(v >> 16));  // red
    }
    for (std::uint32_t pad = w * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace art
