#pragma once
// A picture being painted: premultiplied RGBA in floats, so layers of light, shading and
// transparency compose without banding before the picture is reduced to 24-bit BMP pixels.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace art {

struct Rgb {
  float r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(std::uint32_t v) {
  return {static_cast<float>((v >> 16) & 0xFF) / 255.0f,
          static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}
inline Rgb operator*(Rgb c, float k) {
  return {c.r * k, c.g * k, c.b * k};
}
inline Rgb operator+(Rgb a, Rgb b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
inline Rgb operator*(Rgb a, Rgb b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b};
}
inline Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline float Luma(Rgb c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

struct Px {
  float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h) {}

  int width() const { return w_; }
  int height() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  Px& At(int x, int y) { return px_[static_cast<std::size_t>(y) * w_ + x]; }
  const Px& At(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }

  // Paint colour c with coverage k over what is there.
  void Over(int x, int y, Rgb c, float k) {
    if (!Inside(x, y) || k <= 0) return;
    k = std::min(k, 1.0f);
    Px& p = At(x, y);
    const float keep = 1 - k;
    p.r = c.r * k + p.r * keep;
    p.g = c.g * k + p.g * keep;
    p.b = c.b * k + p.b * keep;
    p.a = k + p.a * keep;
  }
  // Emitted light: adds to the colour, and a lit pixel of an empty area becomes as opaque
  // as it is bright.
  void Add(int x, int y, Rgb c, float k) {
    if (!Inside(x, y) || k <= 0) return;
    Px& p = At(x, y);
    p.r += c.r * k;
    p.g += c.g * k;
    p.b += c.b * k;
    p.a = std::min(1.0f, std::max(p.a, std::max({p.r, p.g, p.b})));
  }
  // Darkens what is there (soot, shadow) without changing its coverage.
  void Darken(int x, int y, float factor) {
    if (!Inside(x, y)) return;
    Px& p = At(x, y);
    p.r *= factor;
    p.g *= factor;
    p.b *= factor;
  }
  // Removes coverage (holes blown into a hull).
  void Erase(int x, int y, float k) {
    if (!Inside(x, y) || k <= 0) return;
    k = std::min(k, 1.0f);
    Px& p = At(x, y);
    const float keep = 1 - k;
    p.r *= keep;
    p.g *= keep;
    p.b *= keep;
    p.a *= keep;
  }
  // Composes another canvas over this one with its top-left corner at (dx, dy).
  void Paste(const Canvas& src, int dx, int dy, float opacity = 1) {
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x) {
        if (!Inside(x + dx, y + dy)) continue;
        const Px& s = src.At(x, y);
        Px& p = At(x + dx, y + dy);
        const float keep = 1 - s.a * opacity;
        p.r = s.r * opacity + p.r * keep;
        p.g = s.g * opacity + p.g * keep;
        p.b = s.b * opacity + p.b * keep;
        p.a = s.a * opacity + p.a * keep;
      }
  }
  void PasteAdd(const Canvas& src, int dx, int dy, float k = 1) {
    for (int y = 0; y < src.height(); ++y)
      for (int x = 0; x < src.width(); ++x) {
        const Px& s = src.At(x, y);
        Add(x + dx, y + dy, {s.r, s.g, s.b}, k);
      }
  }
  // Mirrors the left half onto the right half (symmetric craft are painted once).
  void MirrorLeftToRight() {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_ / 2; ++x) At(w_ - 1 - x, y) = At(x, y);
  }
  Canvas Crop(int x0, int y0, int w, int h) const {
    Canvas out(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (Inside(x0 + x, y0 + y)) out.At(x, y) = At(x0 + x, y0 + y);
    return out;
  }

 private:
  int w_ = 0, h_ = 0;
  std::vector<Px> px_;
};

// A single-channel layer (masks, glow sources).
struct Layer {
  int w = 0, h = 0;
  std::vector<float> v;
  Layer() = default;
  Layer(int width, int height) : w(width), h(height), v(static_cast<std::size_t>(width) * height) {}
  float& At(int x, int y) { return v[static_cast<std::size_t>(y) * w + x]; }
  float At(int x, int y) const { return v[static_cast<std::size_t>(y) * w + x]; }
  float Get(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : At(x, y); }
};

// A smoothly resampled copy (bilinear on premultiplied pixels), `scale` times the size.
Canvas Scaled(const Canvas& src, float scale);

// Three box passes approximate a gaussian of about the given radius.
void Blur(Layer& layer, int radius, bool wrapX = false, bool wrapY = false);
// Coverage of the canvas as a layer.
Layer AlphaOf(const Canvas& c);
// Adds a layer as coloured light.
void AddLayer(Canvas& c, const Layer& l, Rgb colour, float k = 1, int dx = 0, int dy = 0);

}  // namespace art
