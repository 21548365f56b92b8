/*
 * Paints procedural sprite parts onto a Canvas for the asset generator: glowing shots, fire and
 * spark frames, machine hull details, and layered battle damage. Most routines take a pixel box
 * around the shape, clip it to the canvas and add light per pixel centre. The rest pass a distance
 * function and a shading lambda to Fill. InsetLine, Seam and the damage marks only touch pixels
 * whose alpha is above one half, so they must run after the plates they mark. Damage keeps an
 * untouched copy of the canvas and draws every random choice from Dice seeded per tier.
 */
#include "art_kit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

// Soft light along a segment.
void GlowSegment(Canvas& c, Vec a, Vec b, float radius, Rgb colour, float k, float power = 2) {
  // The box reaches radius plus one pixel past each end of the segment, floored and ceiled, so
  // every pixel within radius is visited.
  const Bounds box{static_cast<int>(std::floor(std::min(a.x, b.x) - radius - 1)),
                   static_cast<int>(std::floor(std::min(a.y, b.y) - radius - 1)),
                   static_cast<int>(std::ceil(std::max(a.x, b.x) + radius + 1)),
                   static_cast<int>(std::ceil(std::max(a.y, b.y) + radius + 1))};
  for (int y = std::max(0, box.y0); y < std::min(c.height(), box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(c.width(), box.x1); ++x) {
      // Distance is measured from the pixel centre to the zero-thickness segment.
      const float d = SdSegment({x + 0.5f, y + 0.5f}, a, b, 0);
      // t falls from 1 on the segment to 0 at radius. With power 2, a pixel at half the radius
      // gets k*0.25.
      const float t = 1 - d / radius;
      if (t > 0) c.Add(x, y, colour, k * std::pow(t, power));
    }
}

// Pixels outside the canvas count as empty. Inside, a pixel counts as solid only when its alpha is
// above 0.5.
bool Solid(const Canvas& c, int x, int y) {
  return c.Inside(x, y) && c.At(x, y).a > 0.5f;
}

}  // namespace

// --- shots -------------------------------------------------------------------------------

void Orb(Canvas& c, Vec centre, float radius, const ShotColours& col, float glow) {
  // The halo widens and strengthens with glow. At glow 1 it spans 2.1 times the radius with
  // strength 0.55; at glow 0 it is skipped.
  if (glow > 0) Glow(c, centre, radius * (1.0f + 1.1f * glow), col.glow, 0.55f * glow, 2.2f);
  Fill(
      c, Around(centre, radius, radius), [&](Vec p) { return SdCircle(p, centre, radius); },
      [&](const Sample& s) {
        // d is 0 at the centre and 1 at the rim. The colour moves from core to rim between 0.22
        // and 0.72.
        const float d = Length(s.p - centre) / radius;
        Rgb body = Mix(col.core, col.rim, Smooth(0.22f, 0.72f, d));
        // The outer band, beyond 0.82, darkens by up to 35% towards the edge.
        if (d > 0.82f) body = body * (1 - 0.35f * Smooth(0.82f, 1.0f, d));
        return body;
      });
  // A small highlight towards the light.
  Glow(c, centre + Vec{-0.28f * radius, -0.32f * radius}, std::max(1.2f, radius * 0.32f), {1, 1, 1},
       0.5f, 1.5f);
}

void Needle(Canvas& c, Vec centre, Vec dir, float length, float width, const ShotColours& col,
            float glow) {
  dir = Normalized(dir);
  // half is the distance from the centre to each end-cap centre, so that the rounded ends keep the
  // overall length. It is clamped at 0 for a needle wider than it is long.
  const float half = std::max(0.0f, length / 2 - width / 2);
  const Vec head = centre + dir * half, tail = centre - dir * half;
  if (glow > 0) GlowSegment(c, head, tail, width * (0.6f + 0.9f * glow), col.glow, 0.5f * glow);
  // The tail end uses 0.8 of this radius, so the needle tapers towards its tail.
  const float r = width / 2;
  Fill(
      c, Around(centre, length / 2 + 1, length / 2 + 1),
      [&](Vec p) { return SdTaper(p, tail, head, r * 0.8f, r); },
      [&](const Sample& s) {
        // s.d is negative inside, so q grows inward from the outline.
        const float q = Clamp01(-s.d / r);  // 0 at the edge, 1 on the axis
        // along runs from 0 at the tail to 1 at the head. The divisor of at least 1 avoids
        // dividing by zero when half is 0.
        const float along = Clamp01(Dot(s.p - tail, dir) / std::max(2 * half, 1.0f));
        Rgb body = Mix(col.rim, col.core, Smooth(0.35f, 0.8f, q) * (0.6f + 0.4f * along));
        // The outer quarter is darkened; at the very edge, q=0 gives a factor of 0.7.
        if (q < 0.25f) body = body * (0.7f + 1.2f * q);
        return body;
      });
}

void Comet(Canvas& c, Vec head, Vec dir, float radius, float tail, const ShotColours& col) {
  dir = Normalized(dir);
  const Vec end = head - dir * tail;
  // Tail: a tapering stream of light, brightest at the head.
  const Bounds box{static_cast<int>(std::min(head.x, end.x) - radius * 2 - 2),
                   static_cast<int>(std::min(head.y, end.y) - radius * 2 - 2),
                   static_cast<int>(std::max(head.x, end.x) + radius * 2 + 2),
                   static_cast<int>(std::max(head.y, end.y) + radius * 2 + 2)};
  for (int y = std::max(0, box.y0); y < std::min(c.height(), box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(c.width(), box.x1); ++x) {
      const Vec p{x + 0.5f, y + 0.5f};
      // Projects the pixel onto the axis behind the head. Pixels ahead of the head or past the
      // tail's end are skipped.
      const float along = Dot(head - p, dir) / tail;  // 0 at the head, 1 at the end
      if (along < 0 || along > 1) continue;
      const Vec onAxis = head - dir * (along * tail);
      // The tail narrows from 1.1 times the radius at the head to 0.3 at its end.
      const float w = radius * (1.1f - 0.8f * along);
      const float d = Length(p - onAxis) / w;
      if (d >= 1) continue;
      // For example, d=0.5 and along=0.5 give k = 0.75 × 0.5^1.6 ≈ 0.25, before the 0.9 factor.
      const float k = (1 - d * d) * std::pow(1 - along, 1.6f);
      c.Add(x, y, Mix(col.core, col.rim, Clamp01(d + along)), 0.9f * k);
    }
  // The head is drawn last, so it sits over the brightest part of the tail.
  Orb(c, head, radius, col, 0.8f);
}

void Sparkle(Canvas& c, Vec centre, float radius, int points, float angle, Rgb colour, float k) {
  const Bounds box = Around(centre, radius, radius);
  for (int y = std::max(0, box.y0); y < std::min(c.height(), box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(c.width(), box.x1); ++x) {
      const Vec d = Vec{x + 0.5f, y + 0.5f} - centre;
      const float dist = Length(d);
      if (dist >= radius) continue;
      float best = 0;
      // Each pixel takes the strongest of the rays. Rays pointing away from it are skipped, so
      // each ray extends on one side only.
      for (int i = 0; i < points; ++i) {
        const Vec ray = Dir(angle + 2 * kPi * i / points);
        const float along = Dot(d, ray);
        if (along < 0) continue;
        // For a unit ray, this cross product is the pixel's distance from the ray's line.
        const float perp = std::fabs(d.x * ray.y - d.y * ray.x);
        // The ray's width shrinks from 1.85 at the centre to 0.55 at its tip.
        const float w = 0.55f + 1.3f * (1 - along / radius);
        best =
            std::max(best, std::exp(-perp * perp / (w * w)) * std::pow(1 - along / radius, 1.5f));
      }
      // Adds a tight round core, and the total is capped at 1.5 times k.
      const float core = std::exp(-dist * dist / (radius * radius * 0.02f));
      c.Add(x, y, colour, k * std::min(1.5f, best + core));
    }
}

// --- fire --------------------------------------------------------------------------------

Rgb FireColour(float heat, Rgb tint) {
  struct Stop {
    float h;
    Rgb c;
  };
  // The stops must be in ascending heat and span 0 to 1. The lookup interpolates between
  // neighbouring stops.
  static const Stop stops[] = {{0.00f, {0.13f, 0.11f, 0.11f}}, {0.18f, {0.36f, 0.07f, 0.04f}},
                               {0.40f, {0.82f, 0.22f, 0.04f}}, {0.62f, {1.00f, 0.55f, 0.10f}},
                               {0.82f, {1.00f, 0.86f, 0.38f}}, {1.00f, {1.00f, 1.00f, 0.90f}}};
  heat = Clamp01(heat);
  // Finds the first stop at or above heat. For example, heat 0.5 lies between 0.40 and 0.62, so t
  // = 0.1/0.22 ≈ 0.45, between deep orange and bright orange.
  for (std::size_t i = 1; i < std::size(stops); ++i)
    if (heat <= stops[i].h) {
      const float t = (heat - stops[i - 1].h) / (stops[i].h - stops[i - 1].h);
      return Mix(stops[i - 1].c, stops[i].c, t) * tint;
    }
  return stops[std::size(stops) - 1].c * tint;
}

void Fireball(Canvas& c, Vec centre, float size, float age, std::uint32_t seed, Rgb tint,
              float smoke) {
  age = Clamp01(age);
  // The cloud grows fast at first. At age 0.5, grow = 1 − 0.5^2.6 ≈ 0.83, so the radius is about
  // 0.88 of size.
  const float grow = 1 - std::pow(1 - age, 2.6f);
  const float radius = size * (0.30f + 0.70f * grow);
  // A keyed sprite cannot turn translucent, so the cloud fades by breaking up: the edge
  // threshold rises with age until only scattered puffs are left.
  const float erode = 0.42f * Smooth(0.45f, 1.0f, age);
  // Different seeds shift the noise to different regions, so explosions differ.
  const float ox = static_cast<float>(seed % 97) * 1.7f, oy = static_cast<float>(seed % 89) * 1.3f;
  // The noise frequencies scale inversely with size, so the pattern keeps its proportions at any
  // sprite size.
  const float f1 = 2.6f / size, f2 = 5.5f / size;
  // The box and the 1.42 cutoff reach past the radius, because noise can push the edge outward.
  const Bounds box = Around(centre, radius * 1.45f, radius * 1.45f);
  for (int y = std::max(0, box.y0); y < std::min(c.height(), box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(c.width(), box.x1); ++x) {
      const Vec d = Vec{x + 0.5f, y + 0.5f} - centre;
      const float dist = Length(d) / radius;
      if (dist > 1.42f) continue;
      const float n = Fbm(d.x * f1 + ox, d.y * f1 + oy, 4, seed);
      // edge is positive inside the noisy outline. Cover then fades it in over a 0.12 band above
      // the erode threshold.
      const float edge = 1 - dist + (n - 0.5f) * 0.8f;
      const float cover = Smooth(erode, erode + 0.12f, edge);
      if (cover <= 0) continue;
      // Billows, lit from the upper left: compare the noise with its value towards the light.
      const float puff = Fbm(d.x * f2 + oy, d.y * f2 + ox, 3, seed + 7);
      // This second sample is shifted towards the upper left. Its difference from puff acts as a
      // slope, so faces turned to the light brighten.
      const float toward = Fbm((d.x - 2.0f) * f2 + oy, (d.y - 3.0f) * f2 + ox, 3, seed + 7);
      const float lit = Clamp01(0.5f + (puff - toward) * 6.0f);
      // Heat falls from the centre outwards and with age; late on the middle burns out first.
      const float hollow = Smooth(0.35f, 0.9f, age) * Smooth(0.55f, 0.0f, dist) * 0.45f;
      // Heat drops with age and towards the outline, with noise on top. From age 0.35 on, the
      // middle is hollowed by up to 0.45.
      float heat = (1.1f - 1.0f * age) * (0.2f + 0.95f * edge) + (puff - 0.5f) * 0.55f - hollow;
      // The first 12% of the life adds up to 0.72 heat, at age 0, so the first frames are
      // white-hot.
      if (age < 0.12f) heat += (0.12f - age) * 6;
      heat = Clamp01(heat);
      // Soot blends in as heat falls below 0.30. With smoke 0, the cloud stays pure fire.
      const float smokeMix = Smooth(0.30f, 0.06f, heat) * smoke;
      const Rgb fire = FireColour(heat, tint) * (0.72f + 0.56f * lit);
      const Rgb soot = Rgb{0.19f, 0.17f, 0.17f} * (0.55f + 0.9f * lit);
      const Rgb colour = Mix(fire, soot, smokeMix);
      // Opacity comes from coverage alone, so colour never changes how solid a pixel is.
      const float alpha = cover;
      c.Over(x, y, colour, alpha);
    }
  // The flash glow fades linearly and is gone by age 0.6.
  if (age < 0.6f)
    Glow(c, centre, radius * 0.9f, FireColour(0.85f, tint), 0.5f * (1 - age / 0.6f), 2.0f);
}

void SparkBurst(Canvas& c, Vec centre, float reach, float age, int count, std::uint32_t seed,
                Rgb colour) {
  // Every spark draws its values in a fixed order, including sparks that are skipped, so the
  // sequence of draws does not depend on age.
  Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    const float a = dice.Uniform(0, 2 * kPi);
    const float speed = dice.Uniform(0.45f, 1.0f);
    const float len = dice.Uniform(2.0f, 5.0f);
    const Vec dir = Dir(a);
    // Sparks travel fast early. At age 0.25 they have covered 0.25^0.6 ≈ 0.44 of their share of
    // reach.
    const Vec pos = centre + dir * (reach * speed * std::pow(age, 0.6f));
    const float k = (1 - age) * dice.Uniform(0.6f, 1.0f);
    if (k <= 0.02f) continue;
    // The streak trails behind the spark: three times len at age 0, shrinking to len at age 1.
    GlowSegment(c, pos - dir * len * (1 + 2 * (1 - age)), pos, 1.3f, colour, 1.1f * k, 1.5f);
  }
}

// --- machines ----------------------------------------------------------------------------

void Plate(Canvas& c, const Polygon& poly, Rgb base, float bevel, std::uint32_t seed) {
  PlateShape(
      c, BoundsOf(poly), [&](Vec p) { return poly.Distance(p); }, base, bevel, seed);
}

void RaisedPlate(Canvas& c, const Polygon& poly, Rgb base, float height, float bevel,
                 std::uint32_t seed) {
  // The shadow is cast down and to the right, scaled by height, and is drawn first so the plate
  // covers its own part of it.
  CastShadow(
      c, BoundsOf(poly), [&](Vec p) { return poly.Distance(p); }, Vec{0.55f, 0.85f} * height,
      1.5f + height * 0.5f, 0.55f);
  Plate(c, poly, base, bevel, seed);
}

void InsetLine(Canvas& c, const Polygon& poly, float inset, float depth) {
  const Bounds b = BoundsOf(poly);
  for (int y = std::max(0, b.y0); y < std::min(c.height(), b.y1); ++y)
    for (int x = std::max(0, b.x0); x < std::min(c.width(), b.x1); ++x) {
      // Only pixels already solid are marked, so the groove never draws outside the plate.
      if (!Solid(c, x, y)) continue;
      // d is zero on the line lying inset pixels from the outline, as measured by the polygon's
      // distance.
      const float d = poly.Distance({x + 0.5f, y + 0.5f}) + inset;
      const float groove = Clamp01(1.1f - std::fabs(d));
      // A thin bright band sits 1.2 pixels further along. Darken with a factor above 1 brightens;
      // where both bands overlap, the groove wins.
      const float lit = Clamp01(1.1f - std::fabs(d + 1.2f));
      if (groove > 0)
        c.Darken(x, y, 1 - depth * groove);
      else if (lit > 0)
        c.Darken(x, y, 1 + 0.2f * lit);
    }
}

void Machinery(Canvas& c, Vec centre, float w, float h, std::uint32_t seed, Rgb base) {
  // A recessed bay, then rows of boxes and pipes standing in it.
  FillFlat(
      c, Around(centre, w / 2, h / 2), [&](Vec p) { return SdBox(p, centre, w / 2, h / 2, 1.5f); },
      base * 0.45f);
  Dice dice(seed);
  // Rows are about 9 pixels tall, with at least one row even in a short bay.
  const int rows = std::max(1, static_cast<int>(h / 9));
  for (int r = 0; r < rows; ++r) {
    const float y0 = centre.y - h / 2 + (r + 0.5f) * h / rows;
    float x = centre.x - w / 2 + 2;
    while (x < centre.x + w / 2 - 4) {
      // The last box is clipped so it ends 2 pixels short of the bay's right edge.
      const float bw = std::min(dice.Uniform(4, 12), centre.x + w / 2 - 2 - x);
      const float bh = h / rows * dice.Uniform(0.5f, 0.8f);
      const Vec at{x + bw / 2, y0};
      const Rgb tone = base * dice.Uniform(0.75f, 1.2f);
      CastShadow(
          c, Around(at, bw / 2, bh / 2),
          [&](Vec p) { return SdBox(p, at, bw / 2 - 0.5f, bh / 2, 1); }, {1.2f, 1.6f}, 1.5f, 0.5f);
      Fill(
          c, Around(at, bw / 2, bh / 2),
          [&](Vec p) { return SdBox(p, at, bw / 2 - 0.5f, bh / 2, 1); },
          [&](const Sample& s) { return Bevel(tone, s, 1.5f, 0.8f); });
      // Gaps between boxes are 1 to 3 pixels wide.
      x += bw + dice.Uniform(1, 3);
    }
  }
}

void HazardStripe(Canvas& c, Vec a, Vec b, float width, Rgb colour) {
  const Vec dir = Normalized(b - a);
  Fill(
      c, Around((a + b) * 0.5f, Length(b - a) / 2 + width, Length(b - a) / 2 + width),
      [&](Vec p) { return SdSegment(p, a, b, width / 2); },
      [&](const Sample& s) {
        // Adding the along and across coordinates makes the bands run diagonally to the stripe.
        const float along = Dot(s.p - a, dir) + Dot(s.p - a, Vec{-dir.y, dir.x});
        // The period is 8 pixels: 4 in colour, then 4 dark.
        const bool band = std::fmod(std::fabs(along), 8.0f) < 4.0f;
        return band ? colour : Rgb{0.12f, 0.11f, 0.10f};
      });
}

void Seam(Canvas& c, Vec a, Vec b, float width, float depth) {
  // The far side of the box reaches one pixel further, to cover the shifted highlight sample.
  const Bounds box{static_cast<int>(std::min(a.x, b.x) - width - 2),
                   static_cast<int>(std::min(a.y, b.y) - width - 2),
                   static_cast<int>(std::max(a.x, b.x) + width + 3),
                   static_cast<int>(std::max(a.y, b.y) + width + 3)};
  for (int y = std::max(0, box.y0); y < std::min(c.height(), box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(c.width(), box.x1); ++x) {
      if (!Solid(c, x, y)) continue;
      const Vec p{x + 0.5f, y + 0.5f};
      // The groove is full within width/2 of the segment and fades over the next half pixel.
      const float groove = Clamp01(0.5f + width / 2 - SdSegment(p, a, b, 0));
      // Sampling at p minus (1,1) puts the highlight one pixel down and to the right of the
      // groove.
      const float lit = Clamp01(0.5f + width / 2 - SdSegment(p - Vec{1, 1}, a, b, 0));
      if (groove > 0)
        c.Darken(x, y, 1 - depth * groove);
      else if (lit > 0)
        c.Darken(x, y, 1 + 0.22f * lit);
    }
}

void Rivet(Canvas& c, Vec p, float r, Rgb colour) {
  Fill(
      c, Around(p, r, r), [&](Vec q) { return SdCircle(q, p, r); },
      [&](const Sample& s) { return Bevel(colour, s, r, 0.8f); });
}

void Vents(Canvas& c, Vec centre, float w, float h, int slits, Rgb colour, bool horizontal) {
  for (int i = 0; i < slits; ++i) {
    // Spaces the slits evenly. For example, 4 slits sit at −0.375, −0.125, 0.125 and 0.375 of the
    // span.
    const float f = (i + 0.5f) / slits - 0.5f;
    const Vec at = horizontal ? Vec{centre.x, centre.y + f * h} : Vec{centre.x + f * w, centre.y};
    // Each slit is 28% of the spacing thick, but never less than 0.8 pixel.
    const float hx = horizontal ? w / 2 : std::max(0.8f, w / slits * 0.28f);
    const float hy = horizontal ? std::max(0.8f, h / slits * 0.28f) : h / 2;
    FillFlat(c, Around(at, hx, hy), [&](Vec p) { return SdBox(p, at, hx, hy, 0.5f); },
             {0.05f, 0.05f, 0.06f});
    GlowEllipse(c, at, hx, hy * 1.4f, colour, 0.35f, 1.5f);
  }
}

void Turret(Canvas& c, Vec p, float r, Vec dir, const Paint& paint, int barrels) {
  dir = Normalized(dir);
  const Vec side{-dir.y, dir.x};
  // Base ring.
  Fill(
      c, Around(p, r, r), [&](Vec q) { return SdCircle(q, p, r); },
      [&](const Sample& s) { return Bevel(paint.dark, s, r * 0.35f, 0.7f); });
  // Barrels.
  for (int b = 0; b < barrels; ++b) {
    // Barrels are spread evenly around the centre. For example, 3 barrels sit at −0.45r, 0 and
    // +0.45r.
    const float off = barrels == 1 ? 0 : (b - (barrels - 1) / 2.0f) * r * 0.45f;
    const Vec a = p + side * off, e = p + side * off + dir * (r * 1.75f);
    // A single barrel is thicker than each barrel of a group.
    const float w = r * (barrels == 1 ? 0.26f : 0.17f);
    Fill(
        c, Around((a + e) * 0.5f, r * 2, r * 2), [&](Vec q) { return SdSegment(q, a, e, w); },
        [&](const Sample& s) {
          const float across = Dot(s.p - a, side) / std::max(w, 0.5f);
          return paint.metal * (0.75f + 0.35f * (1 - std::fabs(across + 0.35f)));
        });
    // A dark disc at the muzzle makes the barrel read as hollow.
    Fill(
        c, Around(e, w + 1, w + 1), [&](Vec q) { return SdCircle(q, e, w * 0.9f); },
        [&](const Sample&) {
          return Rgb{0.07f, 0.07f, 0.08f};
        });
  }
  // Dome with its light.
  Fill(
      c, Around(p, r * 0.7f, r * 0.7f), [&](Vec q) { return SdCircle(q, p, r * 0.62f); },
      [&](const Sample& s) {
        // The dome is lightest towards the upper left and darkens across 0.9r.
        const float t = Length(s.p - (p + Vec{-0.25f * r, -0.3f * r})) / (r * 0.9f);
        return Mix(paint.light * 1.25f, paint.dark * 0.8f, Clamp01(t));
      });
  Glow(c, p + dir * (r * 0.15f), r * 0.35f, paint.glow, 0.7f, 1.5f);
}

void Nozzle(Canvas& c, Vec p, float w, float depth, Vec dir, const Paint& paint, float heat) {
  dir = Normalized(dir);
  const Vec side{-dir.y, dir.x};
  const Vec mouth = p + dir * (depth / 2), throat = p - dir * (depth / 2);
  // A trapezoid: full width at the mouth, narrowing to 0.68 of it at the throat.
  const Polygon bell({mouth + side * (w / 2), mouth - side * (w / 2), throat - side * (w * 0.34f),
                      throat + side * (w * 0.34f)});
  Fill(
      c, BoundsOf(bell), [&](Vec q) { return bell.Distance(q); },
      [&](const Sample& s) {
        const float across = Dot(s.p - p, side) / (w / 2);
        const float shade = 0.55f + 0.6f * (1 - std::fabs(across + 0.3f));
        return paint.metal * shade;
      });
  // The hot mouth, seen from the side it opens to.
  const Vec m = mouth - dir * 1.5f;
  // The mouth ellipse is never thinner than 1.5 pixels across the exhaust direction.
  const float rx = w / 2 - 1.5f, ry = std::max(1.5f, w * 0.2f);
  Fill(
      c, Around(m, w, w),
      [&](Vec q) {
        const Vec d = q - m;
        const float u = Dot(d, side), v = Dot(d, dir);
        return SdEllipse({u, v}, {0, 0}, rx, ry);
      },
      [&](const Sample& s) {
        const Vec d = s.p - m;
        // r is 0 at the mouth's centre, which takes the hottest colour and darkens outward.
        const float r = Length({Dot(d, side) / rx, Dot(d, dir) / ry});
        return Mix(FireColour(0.55f + 0.45f * heat), Rgb{0.08f, 0.05f, 0.05f}, Clamp01(r * 1.1f));
      });
  // Heat 0 gives a dark mouth with no glow.
  if (heat > 0) GlowEllipse(c, m, rx * 1.5f, rx * 1.5f, FireColour(0.65f), 0.35f * heat, 2);
}

void Core(Canvas& c, Vec p, float r, Rgb glow, float k) {
  Fill(
      c, Around(p, r * 1.4f, r * 1.4f), [&](Vec q) { return SdCircle(q, p, r * 1.35f); },
      [&](const Sample& s) {
        return Bevel({0.10f, 0.10f, 0.12f}, s, r * 0.35f, -0.6f);
      });
  Fill(
      c, Around(p, r, r), [&](Vec q) { return SdCircle(q, p, r); },
      [&](const Sample& s) {
        const float d = Length(s.p - p) / r;
        return Mix(Mix(glow, Rgb{1, 1, 1}, 0.75f), glow * 0.8f, Smooth(0.0f, 1.0f, d));
      });
  // The wide halo scales with k; the small highlight after it does not.
  Glow(c, p, r * 3.2f, glow, 0.5f * k, 2.2f);
  Glow(c, p + Vec{-0.3f * r, -0.35f * r}, r * 0.35f, {1, 1, 1}, 0.6f, 1.5f);
}

void Canopy(Canvas& c, Vec p, float rx, float ry, Rgb tint) {
  Fill(
      c, Around(p, rx, ry), [&](Vec q) { return SdEllipse(q, p, rx, ry); },
      [&](const Sample& s) {
        // t runs from 0 at the top of the ellipse to 1 at its bottom, so the glass is lighter
        // above.
        const float t = Clamp01((s.p.y - (p.y - ry)) / (2 * ry));
        Rgb glass = Mix(tint * 1.4f, tint * 0.35f, t);
        // The outermost band of about 1.2 pixels inside the outline is dimmed to 60%, forming a
        // frame.
        if (s.d > -1.2f) glass = glass * 0.6f;
        return glass;
      });
  GlowEllipse(c, p + Vec{-rx * 0.3f, -ry * 0.4f}, rx * 0.35f, ry * 0.3f, {1, 1, 1}, 0.55f, 1.2f);
}

// --- damage ------------------------------------------------------------------------------

namespace {

// One tier of damage on top of the tiers before it.
void DamageTier(Canvas& c, int tier, std::uint32_t seed, const Canvas& before) {
  Dice dice(seed);
  // Sizes scale with the sprite's shorter side, relative to 380 pixels.
  const float sf = std::min(c.width(), c.height()) / 380.0f;
  // Tries up to 400 random pixels. When none is solid, the caller stops adding marks of that kind.
  auto solidSpot = [&](Vec& out) {
    for (int tries = 0; tries < 400; ++tries) {
      const int x = dice.Below(c.width()), y = dice.Below(c.height());
      if (Solid(c, x, y)) {
        out = {x + 0.5f, y + 0.5f};
        return true;
      }
    }
    return false;
  };
  // Counts per tier, indexed by tier 1 to 3. Scorches and holes start at tier 1, cracks at tier 2,
  // chunks at tier 3.
  const int scorches[] = {0, 6, 5, 6};
  const int cracks[] = {0, 0, 5, 5};
  const int holes[] = {0, 2, 4, 5};
  const int chunks[] = {0, 0, 0, 5};

  // Scorch marks.
  for (int i = 0; i < scorches[tier]; ++i) {
    Vec at;
    if (!solidSpot(at)) break;
    const float r = dice.Uniform(14, 42) * sf;
    const std::uint32_t s = dice.Next();
    const Bounds b = Around(at, r, r);
    for (int y = std::max(0, b.y0); y < std::min(c.height(), b.y1); ++y)
      for (int x = std::max(0, b.x0); x < std::min(c.width(), b.x1); ++x) {
        if (!Solid(c, x, y)) continue;
        const float d = Length(Vec{x + 0.5f, y + 0.5f} - at) / r;
        // Noise breaks up the round edge of the scorch. At its centre, pixels are darkened to 40%.
        const float f = Smooth(0.0f, 0.6f, 1 - d + (Fbm(x * 0.09f, y * 0.09f, 3, s) - 0.5f) * 0.9f);
        c.Darken(x, y, 1 - 0.6f * f);
      }
  }

  // Cracks: dark jagged lines.
  for (int i = 0; i < cracks[tier]; ++i) {
    Vec at;
    if (!solidSpot(at)) break;
    float a = dice.Uniform(0, 2 * kPi);
    // Each crack is a chain of at least 4 seams. Each step turns by up to 0.7 radian.
    const int steps = 4 + dice.Below(6);
    for (int k = 0; k < steps; ++k) {
      a += dice.Uniform(-0.7f, 0.7f);
      const Vec next = at + Dir(a) * (dice.Uniform(5, 11) * sf);
      Seam(c, at, next, 1.2f, 0.75f);
      at = next;
    }
  }

  // Holes torn through the armour, glowing at their edges; from the second tier on the
  // holes burn.
  for (int i = 0; i < holes[tier]; ++i) {
    Vec at;
    if (!solidSpot(at)) break;
    // The largest holes grow with tier: 4 to 10 times sf at tier 1, up to 16 times at tier 3.
    const float r = dice.Uniform(4, 7 + 3 * tier) * sf;
    const std::uint32_t s = dice.Next();
    const Bounds b = Around(at, r * 2, r * 2);
    for (int y = std::max(0, b.y0); y < std::min(c.height(), b.y1); ++y)
      for (int x = std::max(0, b.x0); x < std::min(c.width(), b.x1); ++x) {
        // Tested against the copy taken before any damage.
        if (!Solid(before, x, y)) continue;
        const Vec p{x + 0.5f, y + 0.5f};
        const float d = Length(p - at) / r + (Fbm(x * 0.18f, y * 0.18f, 2, s) - 0.5f) * 0.45f;
        // Rings outward from the hole: black inside d<1, a hot rim up to 1.35, then a shadow
        // easing back to full brightness at d=2.
        if (d < 1)
          c.Over(x, y, Rgb{0.07f, 0.05f, 0.05f}, 1);
        else if (d < 1.35f)
          c.Add(x, y, FireColour(0.7f - (d - 1) * 1.2f), 0.9f * (1.35f - d) / 0.35f);
        else if (d < 2)
          c.Darken(x, y, 0.55f + 0.45f * (d - 1.35f) / 0.65f);
      }
    // From tier 2 on, each hole also gets a glow and a young fireball just above it.
    if (tier >= 2) {
      Glow(c, at, r * 3.2f, FireColour(0.65f), 0.5f, 2);
      Fireball(c, at - Vec{0, r * 0.6f}, r * 1.6f, 0.25f, dice.Next(), {1, 1, 1}, 0.0f);
    }
  }

  // Pieces blown off the outline.
  for (int i = 0; i < chunks[tier]; ++i) {
    Vec at;
    bool found = false;
    // Needs a solid spot near the outline, meaning one of its eight probes at 14·sf falls outside
    // the undamaged shape. If 300 attempts fail, no further chunks are made.
    for (int tries = 0; tries < 300 && !found; ++tries) {
      if (!solidSpot(at)) break;
      const float probe = 14 * sf;
      for (int k = 0; k < 8 && !found; ++k) {
        const Vec q = at + Dir(k * kPi / 4) * probe;
        if (!Solid(before, static_cast<int>(q.x), static_cast<int>(q.y))) found = true;
      }
    }
    if (!found) break;
    const float r = dice.Uniform(16, 30) * sf;
    const std::uint32_t s = dice.Next();
    const Bounds b = Around(at, r * 1.6f, r * 1.6f);
    for (int y = std::max(0, b.y0); y < std::min(c.height(), b.y1); ++y)
      for (int x = std::max(0, b.x0); x < std::min(c.width(), b.x1); ++x) {
        if (!Solid(before, x, y)) continue;
        const float d =
            Length(Vec{x + 0.5f, y + 0.5f} - at) / r + (Fbm(x * 0.12f, y * 0.12f, 3, s) - 0.5f);
        // Inside d<1 the pixel is erased. The torn edge up to 1.12 is charred, then shading fades
        // out by 1.6.
        if (d < 1)
          c.Erase(x, y, 1);
        else if (d < 1.12f) {
          // A charred, torn edge with embers glowing here and there along it.
          c.Over(x, y, Rgb{0.16f, 0.09f, 0.06f}, 1);
          // Embers light whole 3×3-pixel cells, in about 28% of them, assuming Hash01 spreads
          // evenly over 0 to 1.
          if (Hash01(x / 3, y / 3, s) > 0.72f) c.Add(x, y, FireColour(0.6f), 0.9f);
        } else if (d < 1.6f) {
          c.Darken(x, y, 0.45f + 0.55f * (d - 1.12f) / 0.48f);
        }
      }
  }
}

}  // namespace

void Damage(Canvas& c, int level, std::uint32_t seed) {
  // Each tier adds to the damage of the tiers below it, so a ship that is more badly hurt
  // still shows every wound it had before.
  const Canvas before = c;
  // Tiers are capped at 3, and a level of 0 or below leaves the canvas unchanged. Each tier's seed
  // depends only on the tier (seed+101, +202, +303), so level 2 repeats level 1's tier exactly
  // before adding tier 2.
  for (int tier = 1; tier <= std::min(level, 3); ++tier)
    DamageTier(c, tier, seed + 101u * tier, before);
  // At level 3 and above, the whole sprite is also darkened by 12%.
  if (level >= 3)
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) c.Darken(x, y, 0.88f);
}

}  // namespace art
