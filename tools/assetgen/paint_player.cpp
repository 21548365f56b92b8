// The player's ship: hull, engine flame, the fragments of its explosion, the beam panel.
#include "art_kit.h"
#include "painters.h"

namespace art {

namespace {

const Paint kHero{Hex(0xdfe4ee), Hex(0x7c869c), Hex(0x2f62d8), Hex(0x60d8ff), Hex(0x9aa2b4)};

// The ship, 60x70, nose up, centred on x = 30. Its two nozzles open downwards at
// (24, 63) and (36, 63), where the flame picture puts its fire.
Canvas ShipHull(float k) {
  // Painted in the 60x70 cell's coordinates, scaled by k (the title paints it large).
  Canvas s(static_cast<int>(60 * k + 0.5f), static_cast<int>(70 * k + 0.5f));
  auto P = [k](float x, float y) { return Vec{x * k, y * k}; };
  auto Scaled = [k](const Polygon& poly) {
    std::vector<Vec> pts;
    for (Vec v : poly.points()) pts.push_back(v * k);
    return Polygon(pts);
  };
  const float cx = 30;
  // Wings (both sides), swept back, blue with a light leading edge.
  const Polygon wing({{34, 27}, {55, 45}, {57, 53}, {50, 55}, {38, 52}, {34, 46}});
  for (const Polygon& w : {wing, wing.Mirrored(cx)}) Plate(s, Scaled(w), kHero.trim, 2.5f * k, 3);
  for (float side : {-1.0f, 1.0f}) {
    Seam(s, P(cx + side * 6, 30), P(cx + side * 24, 46), 1.0f * k, 0.3f);
    // Red stripe near the tip.
    FillFlat(
        s, Whole(s),
        [&](Vec p) {
          return SdSegment(p, P(cx + side * 14, 47.5f), P(cx + side * 21, 51.5f), 1.4f * k);
        },
        Hex(0xd83030));
    // Wingtip cannon.
    Fill(
        s, Whole(s),
        [&](Vec p) { return SdSegment(p, P(cx + side * 23, 36), P(cx + side * 23, 53), 1.6f * k); },
        [&](const Sample& sm) { return Bevel(kHero.metal, sm, 1.2f * k, 0.8f); });
    // Canard.
    const Polygon canard(
        {{cx + side * 4, 16}, {cx + side * 12, 24}, {cx + side * 11, 27}, {cx + side * 4, 24}});
    Plate(s, Scaled(canard), kHero.light * 0.9f, 1.5f * k, 5);
  }
  // Engine nacelles under the fuselage sides.
  for (float x : {24.0f, 36.0f}) {
    Fill(
        s, Whole(s), [&](Vec p) { return SdBox(p, P(x, 52), 4.2f * k, 10 * k, 3 * k); },
        [&](const Sample& sm) { return Bevel(kHero.dark, sm, 2.0f * k, 0.7f); });
    Nozzle(s, P(x, 62), 7.5f * k, 4 * k, {0, 1}, kHero, 0.8f);
  }
  // Fuselage.
  const Polygon body = Scaled(Polygon({{30, 1.5f},
                                       {33, 9},
                                       {35.5f, 22},
                                       {36.5f, 40},
                                       {35, 55},
                                       {32.5f, 60},
                                       {27.5f, 60},
                                       {25, 55},
                                       {23.5f, 40},
                                       {24.5f, 22},
                                       {27, 9}}));
  Fill(
      s, BoundsOf(body), [&](Vec p) { return body.Distance(p); },
      [&](const Sample& sm) {
        // Rounded across its width: bright left of centre, darker at the right edge.
        const float u = (sm.p.x - cx * k) / (6.5f * k);
        const float shade = 0.78f + 0.32f * std::exp(-(u + 0.35f) * (u + 0.35f) * 1.6f);
        return Bevel(kHero.light * shade, sm, 1.6f * k, 0.5f);
      });
  Seam(s, P(26, 36), P(34, 36), 0.8f * k, 0.35f);
  Seam(s, P(25.5f, 46), P(34.5f, 46), 0.8f * k, 0.35f);
  // Blue spine stripe and the canopy.
  FillFlat(
      s, Whole(s), [&](Vec p) { return SdSegment(p, P(30, 34), P(30, 54), 1.1f * k); }, kHero.trim);
  Canopy(s, P(30, 23), 3.4f * k, 7.5f * k, Hex(0x40c8ff));
  // Running lights.
  Glow(s, P(cx - 23, 35), 2.5f * k, Hex(0xff4040), 0.8f);
  Glow(s, P(cx + 23, 35), 2.5f * k, Hex(0x40ff80), 0.8f);
  Glow(s, P(30, 3), 2.0f * k, {1, 1, 1}, 0.5f);
  return s;
}

}  // namespace

Canvas PlayerShipPicture(float scale) {
  return ShipHull(scale);
}

void PaintPlayerShip(Canvas& c, int) {
  // Only the cell at x 180..240 is drawn by the game; the rest stays empty.
  c.Paste(ShipHull(1), 180, 0);
}

void PaintPlayerFlame(Canvas& c, int) {
  // Three frames of 60x80, drawn under the ship at its own corner: the fire leaves the two
  // nozzles at (24, 63) and (36, 63) and streams down past the ship's tail.
  const float lengths[3] = {15, 19, 16.5f};
  for (int f = 0; f < 3; ++f) {
    Canvas fr(60, 80);
    for (float x : {24.0f, 36.0f}) {
      const float len = lengths[f] + (x > 30 ? (f == 1 ? -2.0f : 1.5f) : 0.0f);
      const Vec top{x, 60}, tip{x, 62 + len};
      GlowEllipse(fr, {x, 66 + len * 0.3f}, 6.5f, len * 0.7f, Hex(0x3070ff), 0.55f, 1.8f);
      Fill(
          fr, Whole(fr),
          [&](Vec p) {
            const float wobble = (Fbm(p.x * 0.5f, p.y * 0.35f + f * 7.0f, 2, 11) - 0.5f) * 1.6f;
            return SdTaper(p, top, tip, 3.6f, 0.4f) + wobble;
          },
          [&](const Sample& s) {
            const float along = Clamp01((s.p.y - 60) / len);
            const float core = Clamp01(-s.d / 2.6f) * (1 - along);
            return Mix(Mix(Hex(0x58a8ff), Hex(0xb8f0ff), 1 - along), Rgb{1, 1, 1}, core);
          });
      Glow(fr, {x, 64}, 4.5f, {1, 1, 1}, 0.8f, 1.5f);
    }
    c.Paste(fr, 60 * f, 0);
  }
}

void PaintShipFragments(Canvas& c, int) {
  // 8x2 cells of 60x60 played (0,0)..(7,0),(1,1)..(7,1): a shard of the hull burning as it
  // tumbles away, a ball of fire with a white-hot piece of metal in its heart. The fire
  // flickers and shrinks a little over the cycle but never dies down to smoke: the ship
  // breaks up in flames. Cell (0,1) is never shown; it repeats the first frame.
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 8; ++col) {
      const int k = row == 0 ? col : (col == 0 ? 0 : 7 + col);
      const float t = k / 14.0f;
      const Vec o{60.0f * col + 30, 60.0f * row + 30};
      const float flicker = 0.5f + 0.5f * std::sin(k * 2.1f);
      Glow(c, o, 26 - 6 * t, FireColour(0.62f), 0.55f, 2.0f);
      Fireball(c, o, 19 - 4 * t + 2 * flicker, 0.06f + 0.22f * t, 900 + k, {1, 1, 1}, 0.0f);
      // Ragged tongues of flame licking out of the ball, turning with the shard: uneven in
      // length, width and spacing, and bent, as flames are.
      for (int i = 0; i < 7; ++i) {
        const float a = Rad(24.0f * k + 51.4f * i + 36 * (Hash01(k, i, 71) - 0.5f));
        const float reach = (4 + 13 * Hash01(k, i, 77)) * (1 - 0.25f * t);
        const float bend = Rad(40 * (Hash01(k, i, 79) - 0.5f));
        const float width = 1.8f + 1.8f * Hash01(k, i, 83) + 0.6f * flicker;
        const Vec base = o + Dir(a) * 5, mid = base + Dir(a) * (reach * 0.55f),
                  tip = mid + Dir(a + bend) * (reach * 0.55f);
        auto tongue = [&](Vec p) {
          return std::min(SdTaper(p, base, mid, width, width * 0.6f),
                          SdTaper(p, mid, tip, width * 0.6f, 0.5f));
        };
        Fill(c, Around(mid, reach + 4, reach + 4), tongue, [&](const Sample& s) {
          const float along = Clamp01(Length(s.p - base) / (reach * 1.1f + 1));
          return FireColour(0.92f - 0.5f * along - 0.15f * Clamp01(s.d + 1));
        });
      }
      const float a = Rad(24.0f * k);
      std::vector<Vec> shard;
      const float radii[5] = {8, 4.5f, 6.5f, 3.5f, 5.5f};
      for (int i = 0; i < 5; ++i)
        shard.push_back(o + Dir(a + Rad(72.0f * i + 10 * (i % 2))) * radii[i]);
      const Polygon sp(shard);
      Fill(
          c, BoundsOf(sp), [&](Vec p) { return sp.Distance(p); },
          [&](const Sample& s) { return Bevel(FireColour(0.9f - 0.15f * t), s, 2, 0.6f); });
      SparkBurst(c, o, 26, 0.2f + 0.6f * t, 7, 300 + k, Hex(0xffd080));
      Glow(c, o, 9, FireColour(0.97f), 0.7f - 0.3f * t, 1.5f);
    }
}

void PaintBeamPanel(Canvas& c, int) {
  // The beam emitter that hovers above a powered ship: a steel hexagon around a lens, with
  // two fins that the beams curl out from.
  const Vec o{30, 25};
  for (float side : {-1.0f, 1.0f}) {
    const Polygon fin(
        {{30 + side * 10, 17}, {30 + side * 28, 8}, {30 + side * 29, 20}, {30 + side * 14, 33}});
    Plate(c, fin, kHero.trim * 0.9f, 2, 7);
    Glow(c, {30 + side * 26, 13}, 4, Hex(0x60e0ff), 0.8f);
  }
  std::vector<Vec> hex;
  for (int i = 0; i < 6; ++i) hex.push_back(o + Dir(Rad(60.0f * i + 30)) * 15);
  Plate(c, Polygon(hex), kHero.light * 0.85f, 3, 9);
  Core(c, o, 6.5f, Hex(0x50d8ff), 1.0f);
  Nozzle(c, {30, 43}, 8, 5, {0, 1}, kHero, 0.3f);
}

}  // namespace art
