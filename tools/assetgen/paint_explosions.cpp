// Explosions and fire: strips whose frames bloom from a white flash into fire and fade into
// smoke.
#include "art_kit.h"
#include "painters.h"

namespace art {

namespace {

void FlameTongues(Canvas& c, Vec o, float size, float age, std::uint32_t seed) {
  Dice dice(seed);
  for (int i = 0; i < 4; ++i) {
    const float x = o.x + dice.Uniform(-0.45f, 0.45f) * size;
    const float h = size * dice.Uniform(0.6f, 1.1f) * (1 - 0.5f * age);
    const float w = size * dice.Uniform(0.16f, 0.26f);
    const Vec base{x, o.y + size * 0.2f},
        tip{x + dice.Uniform(-0.2f, 0.2f) * size, o.y + size * 0.2f - h};
    const std::uint32_t s = dice.Next();
    Fill(
        c, Whole(c),
        [&](Vec p) {
          return SdTaper(p, base, tip, w, 0.5f) +
                 (Fbm(p.x * 0.2f, p.y * 0.15f, 2, s) - 0.5f) * w * 1.2f;
        },
        [&](const Sample& sm) {
          const float along = Clamp01((base.y - sm.p.y) / h);
          return FireColour(Clamp01(0.95f - 0.6f * along - 0.4f * age + Clamp01(-sm.d / w) * 0.3f));
        },
        1 - 0.6f * age);
  }
}

}  // namespace

void PaintSmallBlastStrip(Canvas& c, int) {
  for (int f = 0; f < 10; ++f) {
    const float t = f / 9.0f;
    const Vec o{60.0f * f + 30, 30};
    Fireball(c, o, 25, t, 100 + f);
    SparkBurst(c, o, 28, 0.2f + 0.7f * t, 8, 130 + f, Hex(0xffd890));
    if (f < 2) Glow(c, o, 16, {1, 1, 0.9f}, 0.9f - 0.4f * f, 1.5f);
  }
}

void PaintEnemyBlastStrip(Canvas& c, int) {
  for (int f = 0; f < 10; ++f) {
    const float t = f / 9.0f;
    const Vec o{80.0f * f + 40, 40};
    Fireball(c, o, 34, t, 200 + f);
    SparkBurst(c, o, 38, 0.15f + 0.75f * t, 12, 230 + f, Hex(0xffe0a0));
    if (f < 2) Glow(c, o, 22, {1, 1, 0.92f}, 1.0f - 0.4f * f, 1.5f);
  }
}

void PaintFireStrip(Canvas& c, int) {
  // Fire rather than blast: flames lick upwards from a burning core.
  for (int f = 0; f < 10; ++f) {
    const float t = f / 9.0f;
    const Vec o{80.0f * f + 40, 44};
    Fireball(c, o, 26, 0.1f + 0.75f * t, 300 + f, {1, 0.95f, 0.9f}, 0.7f);
    FlameTongues(c, o, 26, t, 330 + f);
    Glow(c, o, 30, FireColour(0.7f), 0.35f * (1 - t), 2);
  }
}

void PaintDebrisStrip(Canvas& c, int) {
  // Burning splinters and sparks thrown out of a blast.
  for (int f = 0; f < 10; ++f) {
    const float t = f / 9.0f;
    const Vec o{40.0f * f + 20, 20};
    Dice dice(400);
    for (int i = 0; i < 5; ++i) {
      const float a = dice.Uniform(0, 2 * kPi);
      const float dist = (4 + 12 * t) * dice.Uniform(0.6f, 1.0f);
      const Vec p = o + Dir(a) * dist;
      const float rot = a + t * dice.Uniform(3, 7);
      const Polygon chip(
          {p + Dir(rot) * 3.2f, p + Dir(rot + 2.3f) * 2.2f, p + Dir(rot + 4.0f) * 2.6f});
      Glow(c, p, 4.5f, FireColour(0.7f - 0.4f * t), 0.6f * (1 - t), 1.6f);
      Fill(
          c, BoundsOf(chip), [&](Vec q) { return chip.Distance(q); },
          [&](const Sample&) { return FireColour(0.85f - 0.7f * t); });
    }
    SparkBurst(c, o, 18, 0.2f + 0.7f * t, 7, 430 + f, Hex(0xffe8b0));
  }
}

void PaintBigBlastStrip(Canvas& c, int) {
  // Four frames of 160x160 that cycle every frame while a boss burns, all in the fiery part
  // of a blast (a flash, then the fireball growing and darkening), since eight of them jump
  // to new places every frame and smoke would read as floating rocks.
  const float ages[4] = {0.04f, 0.2f, 0.36f, 0.52f};
  for (int f = 0; f < 4; ++f) {
    const Vec o{160.0f * f + 80, 80};
    Fireball(c, o, 72, ages[f], 500 + f);
    SparkBurst(c, o, 78, 0.2f + 0.25f * f, 18, 530 + f, Hex(0xffe6a8));
    if (f == 0) {
      Glow(c, o, 60, {1, 1, 0.9f}, 1.0f, 1.4f);
      Sparkle(c, o, 70, 6, Rad(15), {1, 1, 1}, 0.8f);
    }
  }
}

}  // namespace art
