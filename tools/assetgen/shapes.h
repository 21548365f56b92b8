#pragma once
// Shapes as signed distance functions (negative inside, in pixels), filled with anti-aliased
// edges and a shader that may light them by their outward normal.
#include <cmath>
#include <utility>
#include <vector>

#include "canvas.h"

namespace art {

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, float k) {
  return {a.x * k, a.y * k};
}
inline float Dot(Vec a, Vec b) {
  return a.x * b.x + a.y * b.y;
}
inline float Length(Vec a) {
  return std::sqrt(a.x * a.x + a.y * a.y);
}
inline Vec Normalized(Vec a) {
  const float l = Length(a);
  return l > 0 ? a * (1 / l) : Vec{0, 0};
}

inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Smooth(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// --- distance functions ------------------------------------------------------------------
inline float SdCircle(Vec p, Vec c, float r) {
  return Length(p - c) - r;
}
inline float SdEllipse(Vec p, Vec c, float rx, float ry) {
  // Scaled circle: close enough to a true distance near the edge for anti-aliasing.
  const float dx = (p.x - c.x) / rx, dy = (p.y - c.y) / ry;
  const float k = std::sqrt(dx * dx + dy * dy);
  const float g = std::sqrt(dx * dx / (rx * rx) + dy * dy / (ry * ry));
  return g > 0 ? (k - 1) * k / g : -std::min(rx, ry);
}
inline float SdBox(Vec p, Vec c, float hx, float hy, float round = 0) {
  const float qx = std::fabs(p.x - c.x) - hx + round, qy = std::fabs(p.y - c.y) - hy + round;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - round;
}
inline float SdSegment(Vec p, Vec a, Vec b, float r) {
  const Vec pa = p - a, ba = b - a;
  const float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f));
  return Length(pa - ba * h) - r;
}
// A segment whose radius runs from ra at a to rb at b (tapered struts, flames).
inline float SdTaper(Vec p, Vec a, Vec b, float ra, float rb) {
  const Vec pa = p - a, ba = b - a;
  const float h = Clamp01(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-6f));
  return Length(pa - ba * h) - (ra + (rb - ra) * h);
}

class Polygon {
 public:
  Polygon() = default;
  explicit Polygon(std::vector<Vec> pts) : p_(std::move(pts)) {}
  // Mirror image about the vertical line x = axis (for the other wing).
  Polygon Mirrored(float axis) const;
  Polygon Moved(Vec d) const;
  float Distance(Vec q) const;
  void Bounds(float& x0, float& y0, float& x1, float& y1) const;
  const std::vector<Vec>& points() const { return p_; }

 private:
  std::vector<Vec> p_;
};

// --- filling -----------------------------------------------------------------------------
struct Bounds {
  int x0, y0, x1, y1;  // inclusive-exclusive pixel range
};

// What a shader sees: the pixel centre, the signed distance and the outward normal.
struct Sample {
  Vec p;
  float d;
  Vec n;
};

// Fills every pixel of `box` where sdf < 0.5 with shade(sample) at the anti-aliased coverage.
// shade returns the colour; `alpha` scales the coverage.
template <class Sdf, class Shade>
void Fill(Canvas& c, Bounds box, Sdf sdf, Shade shade, float alpha = 1) {
  box.x0 = std::max(box.x0, 0);
  box.y0 = std::max(box.y0, 0);
  box.x1 = std::min(box.x1, c.width());
  box.y1 = std::min(box.y1, c.height());
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const Vec p{x + 0.5f, y + 0.5f};
      const float d = sdf(p);
      const float cover = Clamp01(0.5f - d);
      if (cover <= 0) continue;
      const float e = 0.75f;
      const Vec n = Normalized({sdf(Vec{p.x + e, p.y}) - sdf(Vec{p.x - e, p.y}),
                                sdf(Vec{p.x, p.y + e}) - sdf(Vec{p.x, p.y - e})});
      c.Over(x, y, shade(Sample{p, d, n}), cover * alpha);
    }
}

template <class Sdf>
void FillFlat(Canvas& c, Bounds box, Sdf sdf, Rgb colour, float alpha = 1) {
  box.x0 = std::max(box.x0, 0);
  box.y0 = std::max(box.y0, 0);
  box.x1 = std::min(box.x1, c.width());
  box.y1 = std::min(box.y1, c.height());
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      const float cover = Clamp01(0.5f - sdf(Vec{x + 0.5f, y + 0.5f}));
      if (cover > 0) c.Over(x, y, colour, cover * alpha);
    }
}

inline Bounds Around(Vec c, float rx, float ry) {
  return {static_cast<int>(std::floor(c.x - rx - 2)), static_cast<int>(std::floor(c.y - ry - 2)),
          static_cast<int>(std::ceil(c.x + rx + 2)), static_cast<int>(std::ceil(c.y + ry + 2))};
}
Bounds BoundsOf(const Polygon& poly, float pad = 2);
inline Bounds Whole(const Canvas& c) {
  return {0, 0, c.width(), c.height()};
}

// --- lighting ----------------------------------------------------------------------------
// Light falls from the upper left of the screen.
inline const Vec kLight = Normalized({-0.55f, -0.85f});

// A plate with a bevelled rim: the rim facing the light is bright, the far rim dark, the
// face flat. `bevel` is the rim width in pixels.
inline Rgb Bevel(Rgb base, const Sample& s, float bevel, float strength = 0.55f) {
  const float rim = 1 - Clamp01(-s.d / bevel);
  return base * (1 + strength * rim * Dot(s.n, kLight));
}

// --- light -------------------------------------------------------------------------------
// Soft round light: k * colour at the centre falling to nothing at radius r.
void Glow(Canvas& c, Vec centre, float r, Rgb colour, float k = 1, float power = 2);
// Elliptical soft light.
void GlowEllipse(Canvas& c, Vec centre, float rx, float ry, Rgb colour, float k = 1,
                 float power = 2);

}  // namespace art
