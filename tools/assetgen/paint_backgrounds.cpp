// Stage backgrounds (360x480 tiles that repeat vertically without a seam) and the stage-1
// launch base. Every texture here is periodic in y with the tile's height, and every detail
// placed near an edge is drawn again one tile above or below, so the top row continues
// into the bottom row.
#include "art_kit.h"
#include "painters.h"

namespace art {

namespace {

constexpr int kW = 360, kH = 480;

// Periodic fractal noise over the tile: `cells` lattice cells across the tile's height.
float TileFbm(float x, float y, int cells, int octaves, std::uint32_t seed) {
  const float s = static_cast<float>(cells) / kH;
  return Fbm(x * s, y * s, octaves, seed, 0, cells);
}

// Calls draw(dy) for the copies of a detail one tile above and below as well.
template <class Draw>
void Wrapped(Draw draw) {
  for (float dy : {-static_cast<float>(kH), 0.0f, static_cast<float>(kH)}) draw(dy);
}

void Ocean(Canvas& c) {
  // Stage 1: a dusky ocean world far below, islands and drifting cloud.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float land = TileFbm(x, y, 6, 5, 11) + 0.08f * (TileFbm(x, y, 24, 2, 12) - 0.5f);
      const float waves = TileFbm(x, y, 48, 3, 13);
      Rgb col;
      if (land < 0.58f) {
        const float shallow = Smooth(0.46f, 0.58f, land);
        col = Mix(Hex(0x0b2442), Hex(0x15465a), shallow) * (0.85f + 0.3f * waves);
      } else if (land < 0.6f) {
        col = Hex(0x8a7a58) * (0.8f + 0.3f * waves);  // beaches
      } else {
        const float high = Smooth(0.6f, 0.8f, land);
        const float tex = TileFbm(x, y, 40, 3, 14);
        col = Mix(Hex(0x2e5a2a), Hex(0x5a5a3a), high) * (0.7f + 0.5f * tex);
        if (land > 0.74f) col = Mix(col, Hex(0x8a8478), Smooth(0.74f, 0.8f, land) * 0.6f);
      }
      // Cloud banks, thin enough to see through, and grey rather than pale blue: the ice-blue
      // shots of the first boss must not melt into them.
      const float cloud = Smooth(0.52f, 0.78f, TileFbm(x + 500, y, 8, 5, 15));
      col = Mix(col, Hex(0x767a80), cloud * 0.35f);
      c.Over(x, y, col * 0.85f, 1);
    }
}

void Fortress(Canvas& c) {
  // Stage 2: the armoured skin of an enemy fortress, plates, pipes and trenches.
  Dice dice(21);
  const Rgb base = Hex(0x263432);
  // The joints between plates are dark, not empty.
  FillFlat(
      c, Whole(c), [](Vec) { return -1.0f; }, Hex(0x0e1616));
  // Plates in rows of 40 pixels, their joints staggered from row to row.
  for (int row = 0; row < kH / 40; ++row) {
    const float y0 = row * 40.0f;
    float x = -dice.Uniform(0, 50);
    while (x < kW) {
      const float w = dice.Uniform(40, 90);
      const float tone = dice.Uniform(0.8f, 1.15f);
      const Vec centre{x + w / 2, y0 + 20};
      const std::uint32_t seed = dice.Next();
      PlateShape(
          c, Around(centre, w / 2, 20),
          [&](Vec p) { return SdBox(p, centre, w / 2 - 1, 19, 1.5f); }, base * tone, 2.5f, seed);
      if (dice.Chance(0.25f)) {
        for (int k = 0; k < 4; ++k)
          Rivet(c, centre + Vec{(k % 2 ? 1.0f : -1.0f) * (w / 2 - 5), (k / 2 ? 1.0f : -1.0f) * 14},
                1.3f, base * 1.6f);
      }
      if (dice.Chance(0.12f)) Vents(c, centre, w * 0.6f, 20, 4, Hex(0x30c0a0), true);
      x += w;
    }
  }
  // A deep trench down the middle and pipes beside it; they run the whole height, so they
  // join across the tile's edge by themselves.
  FillFlat(
      c, Whole(c), [](Vec p) { return std::fabs(p.x - 180) - 34; }, Hex(0x0c1414));
  for (int y = 0; y < kH; ++y)
    for (int x = 146; x < 214; ++x) {
      const float depth = 1 - std::fabs(x + 0.5f - 180) / 34;
      c.Over(x, y,
             Mix(Hex(0x121c1c), Hex(0x1c2a2a), depth * (0.6f + 0.4f * TileFbm(x, y, 30, 2, 22))),
             1);
    }
  for (float px : {60.0f, 76.0f, 284.0f, 300.0f}) {
    Fill(
        c, {static_cast<int>(px) - 7, 0, static_cast<int>(px) + 8, kH},
        [&](Vec p) { return std::fabs(p.x - px) - 5; },
        [&](const Sample& s) {
          const float u = (s.p.x - px) / 5;
          return Hex(0x3e5250) * (0.6f + 0.5f * (1 - std::fabs(u + 0.3f)));
        });
    for (int k = 0; k < 6; ++k) {
      const float y = 40.0f + 80 * k;
      FillFlat(
          c, Around({px, y}, 8, 4),
          [&](Vec p) {
            return SdBox(p, {px, y}, 7, 3, 1);
          },
          Hex(0x202c2c));
    }
  }
  // Hatches and a gun pit on the plating, and glowing conduits across it; each one near the
  // tile's edge is drawn again a tile away so that it continues over the seam.
  const Paint hatch{Hex(0x40524e), Hex(0x1a2624), Hex(0xe0a040), Hex(0x40ffc0), Hex(0x6a7a78)};
  const Vec hatches[] = {{28, 96}, {332, 220}, {28, 372}, {332, 452}};
  for (int i = 0; i < 4; ++i) {
    const Vec h = hatches[i];
    Wrapped([&](float dy) {
      const Vec at = h + Vec{0, dy};
      CastShadow(
          c, Around(at, 26, 26), [&](Vec p) { return SdCircle(p, at, 22); }, {2, 3}, 3, 0.5f);
      Fill(
          c, Around(at, 23, 23), [&](Vec p) { return SdCircle(p, at, 22); },
          [&](const Sample& sm) { return Bevel(hatch.light, sm, 4, 0.7f); });
      Fill(
          c, Around(at, 15, 15), [&](Vec p) { return SdCircle(p, at, 14); },
          [&](const Sample& sm) { return Bevel(hatch.dark, sm, 3, -0.6f); });
      for (int k = 0; k < 6; ++k)
        Rivet(c, at + Dir(Rad(60.0f * k + 15 * i)) * 18, 1.4f, hatch.metal);
      if (i % 2 == 0) {
        Turret(c, at, 9, Dir(Rad(70.0f + 40 * i)), hatch, 2);
      } else {
        Glow(c, at, 9, hatch.glow, 0.5f, 1.8f);
      }
    });
  }
  for (float y : {150.0f, 330.0f}) {
    FillFlat(
        c, {0, static_cast<int>(y) - 4, kW, static_cast<int>(y) + 5},
        [&](Vec p) { return std::fabs(p.y - y) - 2.5f; }, Hex(0x0a1212));
    for (int x = 0; x < kW; ++x)
      if (x < 146 || x >= 214) {
        const float pulse = 0.55f + 0.45f * std::sin(x * 0.09f + y);
        c.Add(x, static_cast<int>(y), Hex(0x28d0a8), 0.9f * pulse);
      }
  }
  // Running lights along the trench, spaced so the pattern repeats over the tile.
  for (int k = 0; k < 8; ++k) {
    const float y = 30.0f + 60 * k;
    for (float x : {150.0f, 210.0f}) {
      Glow(c, {x, y}, 6, Hex(0x30ffc0), 0.7f, 1.8f);
      Glow(c, {x, y}, 2, {1, 1, 1}, 0.6f, 1.2f);
    }
  }
  // Dim everything a touch so that shots stand out.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) c.Darken(x, y, 0.85f);
}

void DeepSpace(Canvas& c, bool overlay) {
  if (overlay) {
    // The overlay layer is added to the picture under it: faint wisps only.
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const float w = Smooth(0.55f, 0.85f, TileFbm(x, y, 6, 5, 41));
        if (w > 0.05f) c.Over(x, y, Hex(0x506080) * w, 1);
      }
    return;
  }
  // Stage 3: racing through deep space towards the enemy's home, past faint clouds of cold
  // gas. The last boss fires in every colour, violet and blue among them, so the sky stays
  // blue-black: dark and nearly grey, with no hue a shot could sink into.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const float n1 = TileFbm(x, y, 5, 5, 31);
      const float n2 = TileFbm(x + 200, y, 10, 4, 32);
      Rgb col = Mix(Hex(0x05060e), Hex(0x10142a), Smooth(0.4f, 0.75f, n1));
      col = Mix(col, Hex(0x0e1c2a), Smooth(0.55f, 0.8f, n2) * 0.6f);
      col = col + Hex(0x0c0e1c) * (Smooth(0.68f, 0.9f, n1) * 0.5f);
      c.Over(x, y, col, 1);
    }
  Dice dice(33);
  for (int i = 0; i < 220; ++i) {
    const Vec p{dice.Uniform(0, kW), dice.Uniform(0, kH)};
    const float b = dice.Uniform(0.25f, 1.0f);
    const float stretch = dice.Uniform(1.0f, 4.0f);
    const Rgb tint =
        dice.Chance(0.3f) ? Hex(0xa0c0ff) : (dice.Chance(0.2f) ? Hex(0xffd0a0) : Rgb{1, 1, 1});
    Wrapped([&](float dy) { GlowEllipse(c, p + Vec{0, dy}, 1.2f, 1.2f * stretch, tint, b, 1.2f); });
    if (b > 0.92f) Wrapped([&](float dy) { Sparkle(c, p + Vec{0, dy}, 6, 4, 0, tint, 0.5f); });
  }
}

}  // namespace

void PaintStageBackground(Canvas& c, int variant) {
  switch (variant) {
    case 1:
      Ocean(c);
      break;
    case 2:
      Fortress(c);
      break;
    case 3:
      DeepSpace(c, false);
      break;
    default:
      DeepSpace(c, true);
      break;
  }
}

void PaintStage1Backdrop(Canvas& c, int) {
  // The launch base the ship takes off from: a deck with a runway leading up from the pad
  // at (180, 315), where the ship stands when the stage starts. The ocean shows around it.
  const Paint p{Hex(0x6a7484), Hex(0x2c3340), Hex(0xf0c040), Hex(0xffb040), Hex(0x9098a6)};
  const Polygon deck({{110, 8},
                      {250, 8},
                      {300, 60},
                      {352, 120},
                      {352, 300},
                      {300, 354},
                      {60, 354},
                      {8, 300},
                      {8, 120},
                      {60, 60}});
  Plate(c, deck, p.light * 0.8f, 6, 81);
  for (float y = 40; y < 350; y += 32) Seam(c, {0, y}, {360, y}, 1.1f, 0.35f);
  for (float x = 40; x < 360; x += 48) Seam(c, {x, 0}, {x, 360}, 1.1f, 0.3f);
  // Runway.
  FillFlat(
      c, Whole(c),
      [](Vec q) {
        return SdBox(q, {180, 180}, 34, 176);
      },
      Hex(0x23272e));
  for (float y = 24; y < 300; y += 30)
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdBox(q, {180, y}, 2.2f, 9);
        },
        Hex(0xe8e8e0));
  for (float y = 14; y < 350; y += 22)
    for (float x : {148.0f, 212.0f}) {
      Glow(c, {x, y}, 5, Hex(0x50a0ff), 0.8f, 1.6f);
      Glow(c, {x, y}, 1.6f, {1, 1, 1}, 0.7f);
    }
  // Launch pad under the ship.
  Fill(
      c, Around({180, 315}, 38, 38),
      [](Vec q) {
        return std::fabs(SdCircle(q, {180, 315}, 33)) - 3;
      },
      [&](const Sample&) { return p.trim; });
  for (int i = 0; i < 8; ++i) {
    const Vec q = Vec{180, 315} + Dir(Rad(45.0f * i)) * 40;
    Glow(c, q, 4, Hex(0xffc040), 0.9f, 1.6f);
  }
  // Hangars and the tower on either side.
  for (float side : {-1.0f, 1.0f}) {
    const float x = 180 + side * 110;
    Plate(c, Polygon({{x - 40, 150}, {x + 40, 150}, {x + 40, 250}, {x - 40, 250}}), p.dark * 1.6f,
          4, 83);
    for (float y = 160; y < 245; y += 10) Seam(c, {x - 36, y}, {x + 36, y}, 1, 0.45f);
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdBox(q, {x, 252}, 30, 3);
        },
        p.trim);
    Plate(c, Polygon({{x - 24, 60}, {x + 24, 60}, {x + 24, 110}, {x - 24, 110}}), p.dark * 1.4f, 4,
          85);
    Vents(c, {x, 85}, 30, 30, 4, p.glow, true);
  }
  Canopy(c, {290, 276}, 12, 12, Hex(0x60d0ff));
  // A crane arm reaching over the runway.
  Fill(
      c, Whole(c),
      [](Vec q) {
        return SdSegment(q, {70, 140}, {140, 110}, 4);
      },
      [&](const Sample& s) { return Bevel(p.metal, s, 2, 0.7f); });
  Glow(c, {20, 130}, 5, Hex(0xff4030), 0.9f);
  Glow(c, {340, 130}, 5, Hex(0x40ff60), 0.9f);
}

}  // namespace art
