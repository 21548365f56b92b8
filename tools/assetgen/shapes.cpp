/*
 * Implements polygon geometry and radial glows for the shape filler. Polygon::Distance supplies
 * signed distances that Fill consumes, and BoundsOf turns a polygon's extent into the pixel box it
 * scans. Glow and GlowEllipse add light straight onto the canvas.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>

namespace art {

Polygon Polygon::Mirrored(float axis) const {
  std::vector<Vec> out;
  out.reserve(p_.size());
  // Reversing the order undoes the winding flip caused by reflection; x becomes 2*axis - x, so
  // with axis 50, x 30 maps to 70.
  for (auto it = p_.rbegin(); it != p_.rend(); ++it) out.push_back({2 * axis - it->x, it->y});
  return Polygon(out);
}

Polygon Polygon::Moved(Vec d) const {
  std::vector<Vec> out;
  for (Vec v : p_) out.push_back(v + d);
  return Polygon(out);
}

float Polygon::Distance(Vec q) const {
  // Exact distance to the outline, signed by the even-odd rule.
  const std::size_t n = p_.size();
  float best = 1e30f;
  bool inside = false;
  // j trails i, so every edge is visited once, including the closing edge from last to first.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec a = p_[j], b = p_[i];
    const Vec e = b - a, w = q - a;
    // The projection is clamped to the segment, and the max guards against zero-length edges.
    const float h = Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
    const Vec d = w - e * h;
    best = std::min(best, Dot(d, d));
    // The test toggles when a ray to the right of q crosses the edge; edges not straddling q.y are
    // skipped, which also avoids dividing by zero on horizontal edges.
    if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (b.x - a.x) * (q.y - a.y) / (b.y - a.y))
      inside = !inside;
  }
  const float dist = std::sqrt(best);
  return inside ? -dist : dist;
}

void Polygon::Bounds(float& x0, float& y0, float& x1, float& y1) const {
  x0 = y0 = 1e30f;
  x1 = y1 = -1e30f;
  for (Vec v : p_) {
    x0 = std::min(x0, v.x);
    y0 = std::min(y0, v.y);
    x1 = std::max(x1, v.x);
    y1 = std::max(y1, v.y);
  }
}

Bounds BoundsOf(const Polygon& poly, float pad) {
  float x0, y0, x1, y1;
  poly.Bounds(x0, y0, x1, y1);
  // Rounding outward keeps the whole padded extent inside the box.
  return {static_cast<int>(std::floor(x0 - pad)), static_cast<int>(std::floor(y0 - pad)),
          static_cast<int>(std::ceil(x1 + pad)), static_cast<int>(std::ceil(y1 + pad))};
}

void Glow(Canvas& c, Vec centre, float r, Rgb colour, float k, float power) {
  GlowEllipse(c, centre, r, r, colour, k, power);
}

void GlowEllipse(Canvas& c, Vec centre, float rx, float ry, Rgb colour, float k, float power) {
  const Bounds b = Around(centre, rx, ry);
  for (int y = std::max(b.y0, 0); y < std::min(b.y1, c.height()); ++y)
    for (int x = std::max(b.x0, 0); x < std::min(b.x1, c.width()); ++x) {
      const float dx = (x + 0.5f - centre.x) / rx, dy = (y + 0.5f - centre.y) / ry;
      // Distance is taken from the pixel centre and scaled so the ellipse edge is 1.
      const float t = 1 - std::sqrt(dx * dx + dy * dy);
      if (t <= 0) continue;
      // With power 2, a pixel halfway out gets k * 0.25.
      c.Add(x, y, colour, k * std::pow(t, power));
    }
}

}  // namespace art
