// Coins, the coin collect burst, the power item, the hit spark and the bomb ring.
#include "art_kit.h"
#include "painters.h"
#include "pixel_font.h"

namespace art {

void PaintCoin(Canvas& c, int variant) {
  // Gold coin (dropped by enemies) or its pale look-alike, a struck star on its face.
  const Vec o{15, 15};
  const Rgb face = variant == 0 ? Hex(0xf2b632) : Hex(0xb8c8dc);
  const Rgb deep = variant == 0 ? Hex(0x9a5a10) : Hex(0x56657e);
  Glow(c, o, 15, face, 0.35f, 2);
  Fill(
      c, Around(o, 13, 13), [&](Vec p) { return SdCircle(p, o, 12.5f); },
      [&](const Sample& s) {
        const float t = Clamp01((s.p.y - 3) / 24);
        return Bevel(Mix(face * 1.15f, deep, t), s, 3.0f, 0.7f);
      });
  // Inner rim.
  Fill(
      c, Around(o, 10, 10), [&](Vec p) { return std::fabs(SdCircle(p, o, 9.0f)) - 0.6f; },
      [&](const Sample&) { return deep * 0.9f; });
  // A five-pointed star.
  std::vector<Vec> star;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? 7.0f : 3.0f;
    star.push_back(o + Dir(Rad(-90 + 36 * i)) * r);
  }
  const Polygon st(star);
  Fill(
      c, BoundsOf(st), [&](Vec p) { return st.Distance(p); },
      [&](const Sample& s) { return Bevel(face * 1.2f, s, 1.5f, 0.9f); });
  Sparkle(c, {10, 8}, 7, 4, Rad(45), {1, 1, 0.9f}, 0.8f);
}

void PaintCoinBurst(Canvas& c, int) {
  // Ten frames of 80x80: a golden ring that widens and thins, glints flying out, fading.
  for (int f = 0; f < 10; ++f) {
    const float t = f / 9.0f;
    const Vec o{80.0f * f + 40, 40};
    const float r = 8 + 28 * (1 - (1 - t) * (1 - t));
    const float w = 4.5f * (1 - t) + 1.3f;
    const float k = 1 - t * 0.85f;
    Fill(
        c, Around(o, r + w, r + w), [&](Vec p) { return std::fabs(SdCircle(p, o, r)) - w / 2; },
        [&](const Sample& s) {
          return Mix(Hex(0xfff4c0), Hex(0xf0a020), Clamp01(-s.d / w)) * (1 - 0.45f * t);
        });
    Glow(c, o, r + 8, Hex(0xffc040), 0.35f * k, 2);
    if (f < 4) Glow(c, o, 14 - 3 * f, Hex(0xfffff0), 0.9f - 0.2f * f, 1.5f);
    for (int i = 0; i < 8; ++i) {
      const float a = Rad(22.5f + 45 * i);
      const Vec p = o + Dir(a) * (r * 0.9f + 6 * t);
      Sparkle(c, p, 5 + 3 * (1 - t), 4, Rad(15 * f), Hex(0xfff0a0), std::max(0.6f, k));
    }
    if (f >= 2 && f <= 6) Sparkle(c, o, 12, 4, Rad(45), {1, 1, 1}, 0.7f);
  }
}

void PaintPowerItem(Canvas& c, int) {
  // A red-orange energy capsule with a white P, in a steel ring.
  const Vec o{30, 30};
  Glow(c, o, 30, Hex(0xff5020), 0.45f, 2);
  Fill(
      c, Around(o, 24, 24), [&](Vec p) { return SdCircle(p, o, 23); },
      [&](const Sample& s) { return Bevel(Hex(0x8a94a8), s, 4.5f, 0.8f); });
  Fill(
      c, Around(o, 19, 19), [&](Vec p) { return SdCircle(p, o, 18.5f); },
      [&](const Sample& s) {
        const float d = Length(s.p - (o + Vec{-4, -5})) / 22;
        return Mix(Hex(0xffd070), Hex(0xb01808), Smooth(0.0f, 1.0f, d));
      });
  // Rivets on the ring.
  for (int i = 0; i < 8; ++i) Rivet(c, o + Dir(Rad(45 * i + 22.5f)) * 21, 1.3f, Hex(0xd8e0ee));
  TextStyle st;
  st.top = {1, 1, 1};
  st.bottom = Hex(0xffe8c0);
  st.outline = Hex(0x501000);
  st.outlineWidth = 1.5f;
  st.round = 0.8f;
  DrawText(c, 30 - 7, 30 - 10, "P", 3, st);
  Glow(c, {23, 20}, 6, {1, 1, 1}, 0.5f, 1.5f);
}

void PaintHitSpark(Canvas& c, int) {
  // Sparks struck off a boss by the ship's missiles: hundreds of them flicker over the hull and
  // trickle down the field among the enemy's shots. Each is a small, sharp flash: a white-hot
  // pixel and a near-white cross around it, bright on every hull (the slate, teal and crimson
  // ones alike), inside a rim and four points of the missiles' own cyan. Warm colours are the
  // enemy's: a gold or orange rim would be taken for their shots. Thirteen pixels, set one by
  // one since a painted glow would not stay this small: a bigger or softer spark, hundreds of
  // times over, would bury the shots it falls among.
  struct Dot {
    int dx, dy;
    Rgb colour;
  };
  const Rgb white = Hex(0xffffff), hot = Hex(0xf0f8ff), rim = Hex(0x32befa), point = Hex(0x0a8cb4);
  const Dot dots[] = {
      {0, 0, white}, {-1, 0, hot},   {1, 0, hot},   {0, -1, hot}, {0, 1, hot},
      {-1, -1, rim}, {1, -1, rim},   {-1, 1, rim},  {1, 1, rim},  {-2, 0, point},
      {2, 0, point}, {0, -2, point}, {0, 2, point},
  };
  for (const Dot& d : dots) c.Over(7 + d.dx, 7 + d.dy, d.colour, 1);
}

void PaintBombRing(Canvas& c, int) {
  // One orb of the bomb ring: a plasma ball with a bright shell.
  const Vec o{40, 40};
  Glow(c, o, 40, Hex(0x2060ff), 0.55f, 2.2f);
  Glow(c, o, 26, Hex(0x40a0ff), 0.6f, 1.6f);
  Fill(
      c, Around(o, 20, 20), [&](Vec p) { return std::fabs(SdCircle(p, o, 17)) - 2.2f; },
      [&](const Sample& s) {
        return Mix(Hex(0xe0f4ff), Hex(0x3090ff), Clamp01(std::fabs(s.d) / 2.2f));
      });
  for (int i = 0; i < 3; ++i) {
    const float a = Rad(120 * i + 20);
    Fill(
        c, Around(o, 18, 18),
        [&](Vec p) {
          const Vec d = p - o;
          const float ang = std::atan2(d.y, d.x);
          const float want = a + Length(d) * 0.09f;
          float diff = std::remainder(ang - want, 2 * kPi);
          return std::fabs(diff) * Length(d) - 1.4f + std::max(0.0f, Length(d) - 15);
        },
        [&](const Sample&) { return Hex(0xb0e0ff); }, 0.8f);
  }
  Glow(c, o, 10, {1, 1, 1}, 0.9f, 1.4f);
}

}  // namespace art
