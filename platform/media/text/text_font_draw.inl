// Included by text_font.h: the template that lays rendered text onto a picture.
#include <algorithm>
#include <cmath>

namespace text_detail {

inline std::uint32_t Blend(std::uint32_t under, std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb & 0xFFFFFF;
  if (a == 0) return under;
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t s = (argb >> shift) & 0xFF, d = (under >> shift) & 0xFF;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

}  // namespace text_detail

template <class Target>
void DrawTextImage(Target& target, const TextImage& image, int x, int y, int escapementTenths) {
  const int tw = target.width, th = target.height;
  if (escapementTenths % 3600 == 0) {
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(image.width, tw - x), y1 = std::min(image.height, th - y);
    for (int v = y0; v < y1; ++v) {
      for (int u = x0; u < x1; ++u) {
        const std::uint32_t argb = image.argb[static_cast<std::size_t>(v) * image.width + u];
        if ((argb >> 24) == 0) continue;
        target.SetRgb(x + u, y + v, text_detail::Blend(target.GetRgb(x + u, y + v), argb));
      }
    }
    return;
  }
  // Turned text: walk the target pixels that the turned box can cover and map each back
  // into the image (the baseline runs along (cos, -sin) on a screen whose y points down).
  const double angle = escapementTenths * (3.14159265358979323846 / 1800.0);
  const double c = std::cos(angle), s = std::sin(angle);
  const double cornersX[] = {0, image.width * c, image.height * s, image.width * c + image.height * s};
  const double cornersY[] = {0, -image.width * s, image.height * c,
                             -image.width * s + image.height * c};
  const int left = std::max(0, x + static_cast<int>(std::floor(*std::min_element(cornersX, cornersX + 4))));
  const int right = std::min(tw, x + static_cast<int>(std::ceil(*std::max_element(cornersX, cornersX + 4))) + 1);
  const int top = std::max(0, y + static_cast<int>(std::floor(*std::min_element(cornersY, cornersY + 4))));
  const int bottom = std::min(th, y + static_cast<int>(std::ceil(*std::max_element(cornersY, cornersY + 4))) + 1);
  for (int py = top; py < bottom; ++py) {
    for (int px = left; px < right; ++px) {
      const double dx = px - x + 0.5, dy = py - y + 0.5;
      const double u = dx * c - dy * s, v = dx * s + dy * c;
      if (u < 0 || v < 0 || u >= image.width || v >= image.height) continue;
      const std::uint32_t argb =
          image.argb[static_cast<std::size_t>(v) * image.width + static_cast<std::size_t>(u)];
      if ((argb >> 24) == 0) continue;
      target.SetRgb(px, py, text_detail::Blend(target.GetRgb(px, py), argb));
    }
  }
}
