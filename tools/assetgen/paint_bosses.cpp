// The three boss ships and the stage-1 boss's entrance silhouette. Bosses face down the
// screen; their guns sit where the bullet patterns leave the hull, and the damaged pictures
// of stages 2 and 3 batter the same hull progressively.
#include "art_kit.h"
#include "painters.h"

namespace art {

namespace {

const Paint kIron{Hex(0x8797b4), Hex(0x363f58), Hex(0xe88a30), Hex(0xff9430), Hex(0xa4acbc)};
const Paint kJade{Hex(0x6a9a8a), Hex(0x22403c), Hex(0xd8b050), Hex(0x40f0ff), Hex(0x98a8a4)};
const Paint kBlood{Hex(0x9c3a4a), Hex(0x381420), Hex(0xd8d0e0), Hex(0xc850ff), Hex(0x8c8498)};

// Small raised boxes that make plating read as machinery.
void Greebles(Canvas& c, Bounds area, int count, std::uint32_t seed, const Paint& p) {
  Dice dice(seed);
  for (int i = 0; i < count; ++i) {
    const float x = dice.Uniform(area.x0, area.x1), y = dice.Uniform(area.y0, area.y1);
    const int xi = static_cast<int>(x), yi = static_cast<int>(y);
    if (!c.Inside(xi, yi) || c.At(xi, yi).a < 0.9f) continue;
    const float hw = dice.Uniform(2, 7), hh = dice.Uniform(2, 6);
    // Only where the whole box sits on the hull.
    bool onHull = true;
    for (float dx : {-hw, hw})
      for (float dy : {-hh, hh}) {
        const int px = static_cast<int>(x + dx), py = static_cast<int>(y + dy);
        if (!c.Inside(px, py) || c.At(px, py).a < 0.9f) onHull = false;
      }
    if (!onHull) continue;
    const Rgb base = dice.Chance(0.5f) ? p.dark * 1.25f : p.light * 0.85f;
    Fill(
        c, Around({x, y}, hw, hh),
        [&](Vec q) {
          return SdBox(q, {x, y}, hw, hh, 1);
        },
        [&](const Sample& s) { return Bevel(base, s, 1.6f, 0.8f); });
  }
}

// A row of gun ports: dark slots lit from inside.
void Ports(Canvas& c, Vec from, Vec to, int n, float r, Rgb glow) {
  for (int i = 0; i < n; ++i) {
    const Vec p = n == 1 ? from : from + (to - from) * (i / static_cast<float>(n - 1));
    Fill(
        c, Around(p, r + 1, r + 1), [&](Vec q) { return SdCircle(q, p, r); },
        [&](const Sample& s) {
          return Bevel(Rgb{0.07f, 0.06f, 0.07f}, s, r * 0.6f, -0.8f);
        });
    Glow(c, p + Vec{0, r * 0.3f}, r * 1.4f, glow, 0.55f, 1.8f);
  }
}

// Horizontal seams every `step` pixels over the plating between y0 and y1.
void Courses(Canvas& c, float y0, float y1, float step, float x0, float x1) {
  for (float y = y0; y <= y1; y += step) Seam(c, {x0, y}, {x1, y}, 1.1f, 0.4f);
}

void Lights(Canvas& c, std::initializer_list<Vec> at, Rgb colour) {
  for (Vec p : at) {
    Glow(c, p, 5, colour, 0.9f, 1.6f);
    Glow(c, p, 1.8f, {1, 1, 1}, 0.7f, 1.2f);
  }
}

// --- stage 1: the carrier -----------------------------------------------------------------

void Stage1Hull(Canvas& c) {
  const Paint& p = kIron;
  const float ax = 220;
  // Forward prongs first, so the hull overlaps their roots.
  const Polygon prong({{112, 190}, {140, 214}, {132, 300}, {112, 344}, {96, 300}, {92, 230}});
  for (const Polygon& pr : {prong, prong.Mirrored(ax)}) Plate(c, pr, p.dark * 1.45f, 4, 11);
  // Side arms that carry the aimed-line turrets at (95, 100) and (317, 100).
  const Polygon arm({{150, 50}, {62, 62}, {40, 96}, {48, 170}, {78, 206}, {130, 200}, {150, 150}});
  for (const Polygon& a : {arm, arm.Mirrored(ax)}) Plate(c, a, p.light * 0.92f, 5, 13);
  // Engines along the top edge.
  for (float x : {150.0f, 186.0f, 254.0f, 290.0f}) Nozzle(c, {x, 16}, 24, 18, {0, -1}, p, 0.9f);
  // Main hull.
  const Polygon hull({{162, 14},
                      {278, 14},
                      {318, 56},
                      {330, 150},
                      {304, 244},
                      {262, 298},
                      {220, 326},
                      {178, 298},
                      {136, 244},
                      {110, 150},
                      {122, 56}});
  Fill(
      c, BoundsOf(hull), [&](Vec q) { return hull.Distance(q); },
      [&](const Sample& s) {
        const float u = (s.p.x - ax) / 110;
        const float shade = 0.78f + 0.3f * std::exp(-(u + 0.25f) * (u + 0.25f) * 3.0f);
        const float grain = Fbm(s.p.x * 0.08f, s.p.y * 0.08f, 3, 17) - 0.5f;
        return Bevel(p.light * (shade * (1 + 0.14f * grain)), s, 6, 0.5f);
      });
  Courses(c, 40, 300, 26, 100, 340);
  for (float x : {170.0f, 270.0f}) Seam(c, {x, 30}, {x, 290}, 1.1f, 0.4f);
  Greebles(c, {60, 20, 380, 320}, 260, 19, p);
  // Orange trim bands down the arms and across the bow.
  for (float side : {-1.0f, 1.0f}) {
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdSegment(q, {ax + side * 150, 130}, {ax + side * 120, 196}, 3);
        },
        p.trim);
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdSegment(q, {ax + side * 36, 262}, {ax + side * 70, 230}, 3);
        },
        p.trim);
  }
  // Deck structures: the bridge block and vents.
  Plate(c, Polygon({{196, 40}, {244, 40}, {252, 84}, {188, 84}}), p.dark * 1.5f, 3, 23);
  Vents(c, {220, 62}, 44, 30, 4, p.glow, true);
  Vents(c, {156, 220}, 22, 40, 4, p.glow, false);
  Vents(c, {284, 220}, 22, 40, 4, p.glow, false);
  // Aimed-line turrets on the arms.
  for (Vec t : {Vec{95, 100}, Vec{317, 100}}) Turret(c, t, 15, {0, 1}, p, 2);
  // Ring emitters at (120, 130) and (300, 130); the spread cannon at (210, 130).
  Core(c, {120, 134}, 7, p.glow);
  Core(c, {300, 134}, 7, p.glow);
  Plate(c, Polygon({{186, 104}, {254, 104}, {262, 160}, {220, 186}, {178, 160}}), p.dark * 1.3f, 4,
        29);
  Core(c, {216, 134}, 15, Hex(0xffb040), 1.1f);
  Ports(c, {190, 200}, {250, 200}, 4, 4, p.glow);
  Canopy(c, {220, 276}, 14, 22, Hex(0x50c8ff));
  Lights(c, {{52, 104}, {388, 104}, {112, 336}, {328, 336}, {220, 18}}, Hex(0xff5040));
}

// --- stage 2: the fortress ----------------------------------------------------------------

void Stage2Hull(Canvas& c) {
  const Paint& p = kJade;
  const float ax = 250;
  // Hanging claws.
  const Polygon claw({{118, 190}, {160, 214}, {150, 320}, {126, 388}, {104, 330}, {98, 230}});
  for (const Polygon& cl : {claw, claw.Mirrored(ax)}) Plate(c, cl, p.dark * 1.5f, 5, 41);
  // Great wings carrying the aimed-line turrets at (115, 100) and (355, 100).
  const Polygon wing({{180, 40}, {60, 50}, {26, 90}, {30, 190}, {84, 226}, {170, 214}, {190, 120}});
  for (const Polygon& w : {wing, wing.Mirrored(ax)}) Plate(c, w, p.light * 0.9f, 6, 43);
  for (float side : {-1.0f, 1.0f}) {
    Courses(c, 70, 200, 24, ax + side * 75 - 1e-3f * side, ax + side * 215);
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdSegment(q, {ax + side * 190, 200}, {ax + side * 110, 210}, 3.2f);
        },
        p.trim);
  }
  for (float x : {166.0f, 206.0f, 294.0f, 334.0f}) Nozzle(c, {x, 16}, 26, 18, {0, -1}, p, 0.9f);
  // Central keep.
  const Polygon keep({{186, 12},
                      {314, 12},
                      {350, 60},
                      {356, 170},
                      {330, 260},
                      {290, 310},
                      {250, 330},
                      {210, 310},
                      {170, 260},
                      {144, 170},
                      {150, 60}});
  Fill(
      c, BoundsOf(keep), [&](Vec q) { return keep.Distance(q); },
      [&](const Sample& s) {
        const float u = (s.p.x - ax) / 110;
        const float shade = 0.8f + 0.28f * std::exp(-(u + 0.25f) * (u + 0.25f) * 3.0f);
        const float grain = Fbm(s.p.x * 0.07f, s.p.y * 0.07f, 3, 47) - 0.5f;
        return Bevel(p.light * (shade * (1 + 0.14f * grain)), s, 7, 0.5f);
      });
  Courses(c, 44, 310, 28, 140, 360);
  Greebles(c, {20, 20, 480, 380}, 340, 49, p);
  // Curving-stream launchers at (185, 30) and (285, 30).
  for (float x : {185.0f, 285.0f}) {
    Plate(c, Polygon({{x - 18, 18}, {x + 18, 18}, {x + 14, 52}, {x - 14, 52}}), p.dark * 1.4f, 3,
          51);
    Core(c, {x, 32}, 8, p.glow);
  }
  for (Vec t : {Vec{115, 100}, Vec{355, 100}}) Turret(c, t, 17, {0, 1}, p, 2);
  // Spread cannons along y 130 and the burst ports of the belly.
  Ports(c, {100, 134}, {130, 134}, 2, 5, p.glow);
  Ports(c, {330, 134}, {360, 134}, 2, 5, p.glow);
  Plate(c, Polygon({{196, 96}, {304, 96}, {318, 180}, {280, 222}, {220, 222}, {182, 180}}),
        p.dark * 1.35f, 5, 53);
  Ports(c, {162, 112}, {322, 112}, 3, 4.5f, p.glow);
  Ports(c, {192, 152}, {292, 152}, 2, 4.5f, p.glow);
  Core(c, {242, 160}, 18, p.glow, 1.1f);
  Ports(c, {242, 204}, {242, 204}, 1, 6, p.glow);
  Vents(c, {250, 262}, 60, 30, 4, p.glow, true);
  Canopy(c, {250, 298}, 16, 18, Hex(0xffd060));
  Lights(c, {{34, 100}, {466, 100}, {126, 384}, {374, 384}, {250, 16}}, Hex(0x60ffd0));
}

// --- stage 3: the dreadnought -------------------------------------------------------------

void Stage3Hull(Canvas& c) {
  const Paint& p = kBlood;
  const float ax = 220;
  // Blade wings sweeping down.
  const Polygon blade(
      {{150, 80}, {60, 110}, {20, 190}, {36, 290}, {70, 366}, {96, 300}, {120, 220}, {160, 180}});
  for (const Polygon& b : {blade, blade.Mirrored(ax)}) Plate(c, b, p.dark * 1.55f, 5, 61);
  // Shoulders carrying the turret clusters at (85..105, 100) and (305..325, 100).
  const Polygon shoulder({{166, 40}, {70, 58}, {50, 96}, {56, 160}, {100, 176}, {160, 150}});
  for (const Polygon& s : {shoulder, shoulder.Mirrored(ax)}) Plate(c, s, p.light * 0.95f, 5, 63);
  for (float x : {150.0f, 290.0f}) Nozzle(c, {x, 24}, 26, 20, {0, -1}, p, 1.0f);
  // Spine.
  const Polygon spine({{180, 8},
                       {260, 8},
                       {290, 60},
                       {296, 170},
                       {276, 280},
                       {246, 350},
                       {220, 374},
                       {194, 350},
                       {164, 280},
                       {144, 170},
                       {150, 60}});
  Fill(
      c, BoundsOf(spine), [&](Vec q) { return spine.Distance(q); },
      [&](const Sample& s) {
        const float u = (s.p.x - ax) / 76;
        const float shade = 0.75f + 0.35f * std::exp(-(u + 0.25f) * (u + 0.25f) * 2.5f);
        const float grain = Fbm(s.p.x * 0.08f, s.p.y * 0.08f, 3, 67) - 0.5f;
        return Bevel(p.light * (shade * (1 + 0.14f * grain)), s, 7, 0.5f);
      });
  Courses(c, 46, 340, 24, 40, 400);
  Greebles(c, {20, 20, 420, 370}, 260, 69, p);
  for (float side : {-1.0f, 1.0f}) {
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdSegment(q, {ax + side * 160, 130}, {ax + side * 180, 250}, 2.2f);
        },
        p.trim);
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdSegment(q, {ax + side * 130, 250}, {ax + side * 150, 330}, 2.2f);
        },
        p.trim);
  }
  // Curving-stream launchers at (205, 30), (165, 20) and (245, 20).
  Plate(c, Polygon({{150, 6}, {260, 6}, {250, 44}, {160, 44}}), p.dark * 1.4f, 3, 71);
  Core(c, {165, 22}, 6, p.glow);
  Core(c, {245, 22}, 6, p.glow);
  Core(c, {205, 30}, 8, p.glow);
  // Turret clusters.
  for (Vec t : {Vec{85, 100}, Vec{105, 100}, Vec{305, 100}, Vec{325, 100}})
    Turret(c, t, 10, {0, 1}, p);
  for (Vec t : {Vec{75, 140}, Vec{335, 140}}) Turret(c, t, 8, {0, 1}, p);
  // The spread ports across y 130 and the eye.
  Ports(c, {132, 132}, {292, 132}, 5, 4.5f, p.glow);
  Plate(c, Polygon({{176, 150}, {248, 150}, {262, 214}, {212, 250}, {162, 214}}), p.dark * 1.3f, 5,
        73);
  Core(c, {212, 196}, 20, Hex(0xe060ff), 1.2f);
  Vents(c, {220, 290}, 44, 36, 5, p.glow, true);
  Lights(c, {{24, 190}, {416, 190}, {70, 362}, {370, 362}, {220, 370}}, Hex(0xff40a0));
}

void Battered(Canvas& c, int level, std::uint32_t seed) {
  Damage(c, level, seed);
}

}  // namespace

void PaintStage1Boss(Canvas& c, int) {
  Stage1Hull(c);
}

void PaintStage1BossEntrance(Canvas& c, int) {
  // The carrier passing over the camera, seen against the sky as a dark silhouette with its
  // lights burning; drawn 480 wide around the field's centre.
  Canvas hull(440, 360);
  Stage1Hull(hull);
  const float scale = 480.0f / 440;
  const float top = (480 - 360 * scale) / 2;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) {
      const int sx = static_cast<int>(x / scale), sy = static_cast<int>((y - top) / scale);
      if (!hull.Inside(sx, sy)) continue;
      const Px& s = hull.At(sx, sy);
      if (s.a < 0.5f) continue;
      const float luma = 0.3f * s.r + 0.59f * s.g + 0.11f * s.b;
      // Lights (brighter than any plating) keep their colour; the rest goes dark.
      const Rgb col = luma > 0.85f ? Rgb{s.r, s.g, s.b}
                                   : Mix(Hex(0x121a2c), Hex(0x2c3650), Clamp01(luma * 0.8f));
      c.Over(x, y, col, 1);
    }
}

void PaintStage2Boss(Canvas& c, int damage) {
  Stage2Hull(c);
  Battered(c, damage, 7000);
}

void PaintStage3Boss(Canvas& c, int damage) {
  Stage3Hull(c);
  Battered(c, damage, 9000);
}

}  // namespace art
