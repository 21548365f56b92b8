// The player's shots, muzzle flashes, missiles and power beams.
#include "art_kit.h"
#include "painters.h"

namespace art {

namespace {

// Everything the ship fires is in its own cool colours, blue, cyan and white, so that it never
// reads as an enemy shot: warm, pink and purple belong to the enemies.
const ShotColours kPlasma{Hex(0x2aa8ff), Hex(0xf0fcff), Hex(0x1870ff)};
const ShotColours kPlasmaHot{Hex(0x50e8ff), Hex(0xffffff), Hex(0x10a8ff)};
const ShotColours kWave{Hex(0x30e0f0), Hex(0xf0ffff), Hex(0x0898c8)};
const ShotColours kWaveHot{Hex(0xa0e4ff), Hex(0xffffff), Hex(0x3c80ff)};
const ShotColours kFan{Hex(0xa8d4ff), Hex(0xffffff), Hex(0x3868ff)};
const ShotColours kMissile{Hex(0x58e8ff), Hex(0xffffff), Hex(0x1870ff)};
const ShotColours kMissileHot{Hex(0x7ab8ff), Hex(0xffffff), Hex(0x2c50ff)};

// Direction of a lane: up, or up and to one side at dx per dy.
Vec LaneDir(int lane, float dx, float dy) {
  if (lane == kLaneLeft) return Normalized({-dx, -dy});
  if (lane == kLaneRight) return Normalized({dx, -dy});
  return {0, -1};
}

// A crescent of light bulging the way it flies.
void Crescent(Canvas& c, Vec centre, Vec dir, float halfWidth, float bulge, float thick,
              const ShotColours& col) {
  dir = Normalized(dir);
  const Vec side{-dir.y, dir.x};
  // The arc of a circle through the two tips and the apex.
  const float r = (halfWidth * halfWidth + bulge * bulge) / (2 * bulge);
  const Vec hub = centre - dir * (r - bulge);
  const float reach = std::asin(std::min(1.0f, halfWidth / r));
  auto sdf = [&](Vec p) {
    const Vec d = p - hub;
    const float ang = std::atan2(Dot(d, side), Dot(d, dir));
    const float ring = std::fabs(Length(d) - r);
    const float outside = std::max(0.0f, std::fabs(ang) - reach) * r;
    const float taper = thick / 2 * (1 - 0.75f * Clamp01(std::fabs(ang) / reach));
    return std::sqrt(ring * ring + outside * outside) - taper;
  };
  const Bounds box = Around(centre, halfWidth + thick + 4, r + thick + 4);
  for (int y = std::max(0, box.y0); y < std::min(c.height(), box.y1); ++y)
    for (int x = std::max(0, box.x0); x < std::min(c.width(), box.x1); ++x) {
      const float d = sdf({x + 0.5f, y + 0.5f});
      if (d < thick * 1.6f && d > 0)
        c.Add(x, y, col.glow, 0.55f * std::pow(1 - d / (thick * 1.6f), 2));
    }
  Fill(c, box, sdf, [&](const Sample& s) {
    return Mix(col.rim, col.core, Smooth(0.1f, 0.8f, Clamp01(-s.d / (thick / 2))));
  });
}

}  // namespace

void PaintMainShot(Canvas& c, int variant) {
  // Twin plasma bolts; the side lanes lean the way they travel (4 across per 20 up).
  const int lane = variant % 3;
  const ShotColours& col = variant >= 3 ? kPlasmaHot : kPlasma;
  const Vec dir = LaneDir(lane, 4, 20);
  const Vec side{-dir.y, dir.x};
  const Vec o{30, 30};
  for (float s : {-5.0f, 5.0f}) Needle(c, o + side * s, dir, 38, 6, col);
}

void PaintWideShot(Canvas& c, int variant) {
  const int lane = variant % 3;
  const ShotColours& col = variant >= 3 ? kWaveHot : kWave;
  if (lane == kLaneUp) {
    // 120 wide, drawn 30 left of its lane so that it is centred on the ship.
    Crescent(c, {60, 22}, {0, -1}, 50, 12, 7, col);
    Crescent(c, {60, 38}, {0, -1}, 34, 8, 4, col);
  } else {
    const Vec dir = LaneDir(lane, 6, 20);
    Crescent(c, Vec{30, 26} + dir * 2, dir, 25, 7, 6, col);
    Crescent(c, Vec{30, 26} - dir * 10, dir, 16, 5, 3.5f, col);
  }
}

void PaintFanShotForward(Canvas& c, int) {
  // Only the third cell is drawn.
  Needle(c, {150, 30}, {0, -1}, 30, 7, kFan);
  Sparkle(c, {150, 20}, 9, 4, 0, Hex(0xffd0ff), 0.6f);
}

void PaintFanShotsBack(Canvas& c, int) {
  // Lanes 1 to 5 fly backwards: two columns left, then one, straight down, one and two right
  // for every ten pixels down.
  const float across[5] = {-2, -1, 0, 1, 2};
  for (int l = 0; l < 5; ++l) {
    const Vec dir = Normalized({across[l], 10});
    Needle(c, {60.0f * l + 30, 30}, dir, 28, 6.5f, kFan);
  }
}

void PaintMuzzleFlash(Canvas& c, int variant) {
  // Keyed pictures keep only the bright part of a glow, so the flashes burn hot.
  const bool hot = variant >= 3;
  const Rgb glow = hot ? Hex(0x20d0ff) : Hex(0x40b0ff);
  const Rgb light = hot ? Hex(0xf0ffff) : Hex(0xe0f8ff);
  if (variant == 0) {
    // Main flash, 70x50 at (ship - 5, ship - 15): the ship's nose is at (35, 18).
    GlowEllipse(c, {35, 12}, 13, 22, glow, 1.3f, 1.6f);
    GlowEllipse(c, {35, 14}, 6, 12, light, 1.2f, 1.4f);
    Sparkle(c, {35, 16}, 20, 6, Rad(-90), light, 1.5f);
    Glow(c, {35, 16}, 8, {1, 1, 1}, 1.4f, 1.2f);
  } else if (variant == 1 || variant == 3) {
    // Small flash for the wide and fan shots, spreading sideways.
    GlowEllipse(c, {35, 16}, 28, 10, glow, 1.2f, 1.6f);
    Sparkle(c, {35, 16}, 20, 4, 0, light, 1.5f);
    Sparkle(c, {35, 16}, 12, 4, Rad(45), light, 1.0f);
    Glow(c, {35, 16}, 6, {1, 1, 1}, 1.3f, 1.2f);
  } else {
    // Big flash while powered, 124x70.
    GlowEllipse(c, {62, 35}, 56, 28, glow, 1.1f, 1.8f);
    GlowEllipse(c, {62, 35}, 30, 12, light, 1.0f, 1.5f);
    Sparkle(c, {62, 35}, 36, 8, Rad(-90), light, 1.5f);
    Glow(c, {62, 35}, 13, {1, 1, 1}, 1.4f, 1.2f);
  }
}

void PaintMissile(Canvas& c, int variant) {
  // A little white rocket streaking upwards on a blue exhaust: a dart, not a round bullet, so
  // that it never passes for an enemy shot.
  const bool large = variant % 2 == 0;
  const ShotColours& col = variant >= 2 ? kMissileHot : kMissile;
  const float s = large ? 30.0f : 20.0f;
  const float w = large ? 4.6f : 3.4f;
  const Vec nose{s / 2, s * 0.12f + 1}, tail{s / 2, s * 0.52f};
  // Exhaust: a tapering plume of blue light, hot white where it leaves the nozzle.
  const Vec plumeEnd{s / 2, s - 1.5f};
  Needle(c, (tail + plumeEnd) * 0.5f, {0, -1}, plumeEnd.y - tail.y + w, w * 0.9f,
         {col.glow, col.rim, col.glow}, 0.9f);
  Glow(c, tail + Vec{0, 1.5f}, w * 0.9f, {1, 1, 1}, 0.9f, 1.4f);
  // Body: a pale dart with a bright nose and two small fins.
  for (float side : {-1.0f, 1.0f}) {
    const Polygon fin({tail + Vec{side * w * 0.25f, -w * 0.9f}, tail + Vec{side * w * 0.95f, 0.5f},
                       tail + Vec{side * w * 0.2f, 0.3f}});
    FillFlat(
        c, BoundsOf(fin), [&](Vec p) { return fin.Distance(p); }, col.rim);
  }
  Needle(c, (nose + tail) * 0.5f, {0, -1}, tail.y - nose.y + w * 0.6f, w * 0.62f,
         {col.rim, col.core, col.glow}, 0.6f);
}

void PaintBeamFrame(Canvas& c, int frame) {
  // The frame is centred on the ship: its left half is drawn as the left beam and its right
  // half as the right beam. The emitter hovers at (120, 35) and the ship lies at
  // y 170..240. A whip of energy curls out of the emitter, sweeps around the ship's side
  // and dies away.
  const float t = (frame - 1) / 15.0f;
  const float fade = t < 0.7f ? 1.0f : 1 - (t - 0.7f) / 0.3f;
  const Vec hub{120, 142};
  const float radius = 98;
  const float front = Clamp01(1 - std::pow(1 - Clamp01(t * 1.45f), 2));  // 0..1 along the sweep
  auto at = [&](float s) {  // s = 0 at the emitter, 1 below the ship
    const float a = Rad(270 - 180 * s);
    const float r = radius * (1 - 0.1f * std::sin(kPi * s));
    return hub + Dir(a) * r;
  };
  Canvas half(240, 280);
  // The trail of the whip, thick and bright at its front.
  const float trail = 0.55f;
  for (int y = 0; y < 280; ++y)
    for (int x = 0; x < 121; ++x) {
      const Vec p{x + 0.5f, y + 0.5f};
      const Vec d = p - hub;
      float ang = std::atan2(d.y, d.x);
      if (ang < 0) ang += 2 * kPi;
      const float s = (Rad(270) - ang) / Rad(180);
      if (s < -0.05f || s > 1.05f) continue;
      const float behind = front - s;
      if (behind < -0.02f || behind > trail) continue;
      const float strength = Clamp01(1 - behind / trail) * Clamp01(1 + behind / 0.02f);
      const float r = radius * (1 - 0.1f * std::sin(kPi * Clamp01(s)));
      const float jitter = (Fbm(s * 9, frame * 0.7f, 2, 77) - 0.5f) * 8;
      const float dist = std::fabs(Length(d) - r - jitter);
      const float width = 2 + 9 * strength;
      if (dist < width * 2.4f) {
        const float glow = std::pow(1 - dist / (width * 2.4f), 2);
        half.Add(x, y, Hex(0x2a70ff), 0.9f * glow * strength * fade);
      }
      if (dist < width) {
        const float core = 1 - dist / width;
        half.Add(x, y, Mix(Hex(0x60c8ff), Rgb{1, 1, 1}, core), 1.1f * core * strength * fade);
      }
    }
  // Sparks thrown off at the front and the emitter's flare.
  if (front < 1 || t < 0.85f) {
    const Vec f = at(front);
    Sparkle(half, f, 16 * fade + 4, 4, Rad(frame * 17.0f), Hex(0xd0f0ff), fade);
    SparkBurst(half, f, 26, 0.5f, 7, 500 + frame, Hex(0x80d0ff));
  }
  Glow(half, {120, 35}, 22 + 10 * (1 - t), Hex(0x60d0ff), 0.9f * (1 - t * 0.8f), 1.8f);
  // Keep the left half only, then mirror it into the right half.
  for (int y = 0; y < 280; ++y)
    for (int x = 120; x < 240; ++x) half.At(x, y) = Px{};
  half.MirrorLeftToRight();
  c.Paste(half, 0, 0);
}

}  // namespace art
