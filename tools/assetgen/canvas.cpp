/*
 * Whole-picture operations on canvases and layers: a box-filter blur, bilinear resampling, reading
 * coverage out as a layer and adding a layer back as light. Blur runs a running-sum box pass along
 * rows, then along columns, three times.
 */
#include "canvas.h"

#include <cmath>

namespace art {

namespace {

// One box pass along rows (stride 1) or columns (stride w), optionally wrapping around.
void BoxPass(std::vector<float>& v, int count, int length, int stride, int lineStride, int r,
             bool wrap) {
  std::vector<float> line(length);
  const float norm = 1.0f / (2 * r + 1);
  for (int l = 0; l < count; ++l) {
    float* base = v.data() + static_cast<std::size_t>(l) * lineStride;
    for (int i = 0; i < length; ++i) line[i] = base[static_cast<std::size_t>(i) * stride];
    auto get = [&](int i) -> float {
      if (wrap) return line[((i % length) + length) % length];
      return (i < 0 || i >= length) ? 0.0f : line[i];
    };
    float sum = 0;
    // The window sum starts over -r..r and then slides: each step adds the sample entering at
    // i+r+1 and drops the one leaving at i-r, so a pass costs the same whatever the radius.
    // Samples past the ends count as zero unless wrapping.
    for (int i = -r; i <= r; ++i) sum += get(i);
    for (int i = 0; i < length; ++i) {
      base[static_cast<std::size_t>(i) * stride] = sum * norm;
      sum += get(i + r + 1) - get(i - r);
    }
  }
}

}  // namespace

void Blur(Layer& layer, int radius, bool wrapX, bool wrapY) {
  if (radius <= 0) return;
  // Each box spans 2r+1 pixels, so radius 6 gives r=3 and a 7-pixel box.
  const int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    BoxPass(layer.v, layer.h, layer.w, 1, layer.w, r, wrapX);
    BoxPass(layer.v, layer.w, layer.h, layer.w, 1, r, wrapY);
  }
}

Canvas Scaled(const Canvas& src, float scale) {
  const int w = static_cast<int>(src.width() * scale + 0.5f);
  const int h = static_cast<int>(src.height() * scale + 0.5f);
  Canvas out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Pixel centres map back to source coordinates. At scale 2, output x=0 samples source -0.25,
      // between pixels -1 and 0 with tx=0.75.
      const float sx = (x + 0.5f) / scale - 0.5f, sy = (y + 0.5f) / scale - 0.5f;
      const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
      const float tx = sx - x0, ty = sy - y0;
      Px acc;
      for (int k = 0; k < 4; ++k) {
        const int px = x0 + (k & 1), py = y0 + (k >> 1);
        // Neighbours outside the source add nothing, so edges fade toward transparent.
        if (!src.Inside(px, py)) continue;
        const float wgt = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
        const Px& s = src.At(px, py);
        acc.r += s.r * wgt;
        acc.g += s.g * wgt;
        acc.b += s.b * wgt;
        acc.a += s.a * wgt;
      }
      out.At(x, y) = acc;
    }
  return out;
}

Layer AlphaOf(const Canvas& c) {
  Layer l(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) l.At(x, y) = c.At(x, y).a;
  return l;
}

void AddLayer(Canvas& c, const Layer& l, Rgb colour, float k, int dx, int dy) {
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x) {
      const float v = l.At(x, y);
      if (v > 0) c.Add(x + dx, y + dy, colour, v * k);
    }
}

}  // namespace art
