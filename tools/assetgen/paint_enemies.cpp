// Popcorn enemies and their engine flames. Enemies fly down the screen: noses point down,
// engines open upwards, and the flames (drawn under the bodies) stream up out of them.
#include "art_kit.h"
#include "painters.h"

namespace art {

namespace {

// Paints the enemy sprites and the strip of engine flames that goes with them. PaintPopcornEnemy
// maps a variant to one painter: 1 is the drone, 2 the fighter, 3 the bomber, 4 the arrowhead, 5
// the delta and 6 the saucer. 7 and 8 are the gunship with two paints and seeds, 9 is the
// catamaran, and every other value, 0 included, is the cruiser. Each painter draws back to front
// on the canvas it is given, so each later fill covers the ones before it. The Paint constants are
// shared palettes whose light, dark, trim, glow and metal fields the painters read.
const Paint kCrimson{Hex(0xb5493a), Hex(0x5c2420), Hex(0xe8c048), Hex(0xff5030), Hex(0x8c8c96)};
const Paint kOlive{Hex(0x8d9a5a), Hex(0x434c2c), Hex(0xe07028), Hex(0xffa838), Hex(0x8a8a80)};
const Paint kSteel{Hex(0x7b8cab), Hex(0x39435a), Hex(0xf09030), Hex(0xff7030), Hex(0x9aa0ac)};
const Paint kViolet{Hex(0x8e68b8), Hex(0x3e2c58), Hex(0x50e0d0), Hex(0xd050ff), Hex(0x8c88a0)};
const Paint kTeal{Hex(0x4f9a98), Hex(0x1f4444), Hex(0xf0d050), Hex(0x40ffd0), Hex(0x88a0a0)};
const Paint kGunmetal{Hex(0x8a8f99), Hex(0x3b3f48), Hex(0xd84838), Hex(0xff4838), Hex(0xa0a4ac)};
const Paint kSand{Hex(0xb89a64), Hex(0x5a4828), Hex(0x3080e0), Hex(0x50b0ff), Hex(0x9a9488)};

// Both halves of a symmetric part.
void PlatePair(Canvas& c, const Polygon& left, float axis, Rgb colour, float bevel,
               std::uint32_t seed) {
  // Both halves share colour and bevel, but the mirrored half gets seed + 1 so its texture differs
  // from the left one: seed 31 gives plates seeded 31 and 32.
  Plate(c, left, colour, bevel, seed);
  Plate(c, left.Mirrored(axis), colour, bevel, seed + 1);
}

// A hull that is rounded across: lit left of its centre line.
void Body(Canvas& c, const Polygon& poly, float axis, float halfWidth, Rgb colour,
          float bevel = 2.5f) {
  Fill(
      c, BoundsOf(poly), [&](Vec p) { return poly.Distance(p); },
      [&](const Sample& s) {
        // u is the signed distance from the axis in half-widths. It runs from -1 to 1 when the
        // polygon reaches exactly halfWidth each way; the arrowhead (x 6..74 around 40, halfWidth
        // 30) reaches about ±1.13.
        const float u = (s.p.x - axis) / halfWidth;
        // A Gaussian peaked at u = -0.3 lights the left side. Shade is 1.12 at its peak, about
        // 0.87 at u = -1 and about 0.73 at u = 1, which is close to the 0.72 floor.
        const float shade = 0.72f + 0.4f * std::exp(-(u + 0.3f) * (u + 0.3f) * 2.0f);
        // Subtracting 0.5 centres the noise, so the 0.08 factor below darkens as well as brightens
        // the shaded colour.
        const float grain = Fbm(s.p.x * 0.3f, s.p.y * 0.3f, 2, 5) - 0.5f;
        return Bevel(colour * (shade * (1 + 0.08f * grain)), s, bevel, 0.55f);
      });
}

void Drone(Canvas& c) {
  // Kind 0: a round drone with four claws and one red eye (60x60).
  const Vec o{30, 30};
  // Claws point to 45, 135, 225 and 315 degrees, and s is d turned a quarter turn to give each
  // claw its width. They run from 12 to 28 px out and are drawn before the body of radius 18,
  // which hides their inner ends.
  for (int i = 0; i < 4; ++i) {
    const float a = Rad(45 + 90 * i);
    const Vec d = Dir(a), s{-d.y, d.x};
    const Polygon claw(
        {o + d * 12 + s * 6, o + d * 27 + s * 2, o + d * 28 - s * 3, o + d * 14 - s * 6});
    Plate(c, claw, kViolet.dark * 1.3f, 2, 20 + i);
  }
  Fill(
      c, Around(o, 19, 19), [&](Vec p) { return SdCircle(p, o, 18); },
      [&](const Sample& s) { return Bevel(kViolet.light, s, 4, 0.7f); });
  // The absolute distance to the 12.5 circle minus 1 turns the disc into a ring about 2 px wide.
  Fill(
      c, Around(o, 13, 13), [&](Vec p) { return std::fabs(SdCircle(p, o, 12.5f)) - 1; },
      [&](const Sample&) { return kViolet.dark; });
  // Eight rivets at 22.5 + 45i degrees and radius 15.5 sit between the inner ring and the hull's
  // rim, offset from the claws' diagonals.
  for (int i = 0; i < 8; ++i)
    Rivet(c, o + Dir(Rad(22.5f + 45 * i)) * 15.5f, 1.2f, kViolet.light * 1.3f);
  Core(c, o + Vec{0, 2}, 6.5f, Hex(0xff3030), 1.0f);
}

void Fighter(Canvas& c) {
  // Kind 1 (70x80): a dart with forward-swept wings; one engine on top at x = 35.
  const float ax = 35;
  // Only the left wing is listed; PlatePair mirrors it about x = 35, so the wings stay symmetric
  // when these points change.
  PlatePair(c, Polygon({{33, 30}, {5, 16}, {3, 24}, {14, 36}, {33, 52}}), ax, kCrimson.light, 2.5f,
            31);
  for (float side : {-1.0f, 1.0f}) {
    FillFlat(
        c, Whole(c),
        [&](Vec p) {
          return SdSegment(p, {ax + side * 27, 21}, {ax + side * 20, 27}, 1.3f);
        },
        kCrimson.trim);
    Fill(
        c, Whole(c),
        [&](Vec p) {
          return SdSegment(p, {ax + side * 22, 30}, {ax + side * 22, 44}, 1.8f);
        },
        [&](const Sample& s) { return Bevel(kCrimson.metal, s, 1.2f, 0.8f); });
  }
  // The nozzle is drawn before the body, so the body is painted over it where the two meet.
  Nozzle(c, {ax, 7}, 12, 9, {0, -1}, kCrimson, 0.7f);
  // The hull spans x 28..42, exactly halfWidth 7 either side of the axis, so Body's shading runs
  // over the full -1..1 range.
  Body(c, Polygon({{35, 4}, {41, 10}, {42, 40}, {39, 62}, {35, 77}, {31, 62}, {28, 40}, {29, 10}}),
       ax, 7, kCrimson.light * 1.05f);
  Seam(c, {30, 24}, {40, 24}, 0.8f, 0.4f);
  Canopy(c, {35, 50}, 3.2f, 7, Hex(0xffc040));
  Glow(c, {35, 72}, 3, kCrimson.glow, 0.7f);
}

void Bomber(Canvas& c) {
  // Kind 2 (80x80): a wide bomber with engine pods at x = 15 and 65 opening at the top.
  const float ax = 40;
  // The single wing plate, mirrored about x = 40, is drawn first so the pods and the hull cover
  // it.
  PlatePair(c, Polygon({{40, 26}, {8, 34}, {6, 46}, {40, 52}}), ax, kOlive.light, 2.5f, 41);
  // Each pod is drawn whole (nozzle, then hull, then glow) before the next one. The pods span x
  // 8..22 and 58..72 and never touch the central hull at x 31..49.
  for (float x : {15.0f, 65.0f}) {
    Nozzle(c, {x, 6}, 12, 8, {0, -1}, kOlive, 0.7f);
    Body(c, Polygon({{x - 6, 8}, {x + 6, 8}, {x + 7, 40}, {x, 58}, {x - 7, 40}}), x, 6,
         kOlive.dark * 1.45f, 2);
    Glow(c, {x, 55}, 3, kOlive.glow, 0.6f);
  }
  Body(c, Polygon({{40, 14}, {48, 22}, {49, 50}, {44, 70}, {40, 77}, {36, 70}, {31, 50}, {32, 22}}),
       ax, 8, kOlive.light);
  Vents(c, {40, 30}, 10, 8, 3, kOlive.glow, true);
  Canopy(c, {40, 58}, 3.5f, 6, Hex(0x60ffc0));
  // The trim strokes run 12 to 26 px off the axis, outside the hull's edge. They are drawn last so
  // they stay on top of the wings.
  for (float side : {-1.0f, 1.0f})
    FillFlat(
        c, Whole(c),
        [&](Vec p) {
          return SdSegment(p, {ax + side * 12, 44}, {ax + side * 26, 45}, 1.3f);
        },
        kOlive.trim);
}

void Arrowhead(Canvas& c) {
  // Kind 3 (80x80): an arrowhead with two engines at x = 27 and 53.
  const float ax = 40;
  // Both nozzles come before the hull, which covers them where they overlap.
  for (float x : {27.0f, 53.0f}) Nozzle(c, {x, 7}, 11, 8, {0, -1}, kSand, 0.7f);
  // halfWidth 30 is narrower than the hull's 34 px reach, so the tips fall outside ±1: shade is
  // about 0.82 at the left tip and 0.73 at the right.
  Body(c, Polygon({{22, 8}, {58, 8}, {74, 30}, {40, 78}, {6, 30}}), ax, 30, kSand.light, 3);
  Seam(c, {40, 12}, {40, 70}, 1, 0.4f);
  Seam(c, {14, 30}, {66, 30}, 1, 0.4f);
  Core(c, {40, 44}, 5, kSand.glow, 0.9f);
  Canopy(c, {40, 60}, 3, 5, kSand.glow);
}

void Delta(Canvas& c) {
  // Kind 4 (80x80): a delta with twin engines at x = 22 and 58.
  const float ax = 40;
  // The nozzles go first, so the wing plates drawn next overlap them from y = 10 down.
  for (float x : {22.0f, 58.0f}) Nozzle(c, {x, 7}, 11, 8, {0, -1}, kSteel, 0.7f);
  PlatePair(c, Polygon({{38, 10}, {16, 10}, {3, 40}, {20, 44}, {38, 76}}), ax, kSteel.light, 3, 51);
  // Each pass places a seam, a trim stroke and a turret at ax + side * offset, so the two halves
  // stay mirror images.
  for (float side : {-1.0f, 1.0f}) {
    Seam(c, {ax + side * 6, 14}, {ax + side * 30, 40}, 1, 0.45f);
    FillFlat(
        c, Whole(c),
        [&](Vec p) {
          return SdSegment(p, {ax + side * 24, 16}, {ax + side * 33, 36}, 1.5f);
        },
        kSteel.trim);
    // The turrets point along {0, 1}, down the screen like the noses.
    Turret(c, {ax + side * 22, 34}, 4.5f, {0, 1}, kSteel);
  }
  Body(c, Polygon({{40, 12}, {46, 20}, {46, 56}, {40, 78}, {34, 56}, {34, 20}}), ax, 6,
       kSteel.light * 1.1f);
  Canopy(c, {40, 50}, 3.2f, 6.5f, Hex(0xffb040));
}

void Saucer(Canvas& c) {
  // Kinds 5 and 6 (80x80): a saucer with six blades that circles rather than flies.
  const Vec o{40, 40};
  // Six blades at 15 + 60i degrees are drawn before the disc of radius 26, which covers their
  // roots from 20 to 26 px out.
  for (int i = 0; i < 6; ++i) {
    const float a = Rad(60 * i + 15);
    const Vec d = Dir(a), s{-d.y, d.x};
    const Polygon blade(
        {o + d * 20 + s * 7, o + d * 37 + s * 3, o + d * 36 - s * 6, o + d * 20 - s * 6});
    Plate(c, blade, kTeal.dark * 1.5f, 2, 60 + i);
  }
  Fill(
      c, Around(o, 27, 27), [&](Vec p) { return SdCircle(p, o, 26); },
      [&](const Sample& s) { return Bevel(kTeal.light, s, 5, 0.7f); });
  // Twelve lights every 30 degrees at radius 21 alternate: even indices take glow, odd ones take
  // trim.
  for (int i = 0; i < 12; ++i) {
    const Vec p = o + Dir(Rad(30.0f * i)) * 21;
    Glow(c, p, 2.6f, i % 2 ? kTeal.trim : kTeal.glow, 0.8f);
  }
  // The inner disc is the only Bevel here with a negative fourth argument, which sets it apart
  // from the outer disc.
  Fill(
      c, Around(o, 15, 15), [&](Vec p) { return SdCircle(p, o, 14); },
      [&](const Sample& s) { return Bevel(kTeal.dark, s, 3, -0.5f); });
  Canopy(c, o, 9, 9, Hex(0x70ffe8));
}

// --- large enemies ---------------------------------------------------------------------

void Gunship(Canvas& c, const Paint& p, std::uint32_t seed) {
  // Kinds 7 and 8 (240x300): engines open at (90, 45) and (150, 45), where the flames
  // stream up under the hull; the nose points down at the bottom.
  const float ax = 120;
  // Great wings with gun pods.
  PlatePair(c, Polygon({{110, 88}, {22, 118}, {10, 170}, {26, 188}, {110, 196}}), ax, p.light, 4,
            seed);
  // Everything in this loop sits at ax + side * offset: the pods end up at x 28 and 212 and the
  // turrets at x 62 and 178.
  for (float side : {-1.0f, 1.0f}) {
    Seam(c, {ax + side * 20, 120}, {ax + side * 92, 130}, 1.2f, 0.45f);
    Seam(c, {ax + side * 20, 160}, {ax + side * 100, 172}, 1.2f, 0.45f);
    // Each pod has its own axis and halfWidth 8, so it is shaded as a separate rounded body ending
    // in a point at y 232.
    Body(c,
         Polygon({{ax + side * 92 - 8, 110},
                  {ax + side * 92 + 8, 110},
                  {ax + side * 92 + 9, 216},
                  {ax + side * 92, 232},
                  {ax + side * 92 - 9, 216}}),
         ax + side * 92, 8, p.dark * 1.5f);
    Glow(c, {ax + side * 92, 228}, 5, p.glow, 0.8f);
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdSegment(q, {ax + side * 40, 186}, {ax + side * 80, 184}, 2.2f);
        },
        p.trim);
    Turret(c, {ax + side * 58, 150}, 10, {0, 1}, p, 2);
  }
  // Engine block and the nozzles.
  for (float x : {90.0f, 150.0f}) Nozzle(c, {x, 52}, 20, 16, {0, -1}, p, 0.8f);
  // The engine block (y 58..120) is drawn after the nozzles at y 52 and before the hull (from y
  // 100), so it covers the nozzles' lower ends and the hull covers its middle.
  Body(c, Polygon({{78, 58}, {162, 58}, {170, 100}, {156, 120}, {84, 120}, {70, 100}}), ax, 45,
       p.dark * 1.4f, 4);
  Vents(c, {ax, 88}, 50, 20, 4, p.glow, true);
  // Hull.
  Body(c,
       Polygon({{100, 100},
                {140, 100},
                {150, 160},
                {146, 240},
                {132, 276},
                {120, 294},
                {108, 276},
                {94, 240},
                {90, 160}}),
       ax, 30, p.light * 1.05f, 4);
  Seam(c, {96, 150}, {144, 150}, 1, 0.45f);
  Seam(c, {95, 205}, {145, 205}, 1, 0.45f);
  Seam(c, {ax, 150}, {ax, 205}, 1, 0.35f);
  // The core sits between the seams at y 150 and 205, on top of the centre seam.
  Core(c, {ax, 178}, 11, p.glow, 1.0f);
  Canopy(c, {ax, 250}, 6, 12, Hex(0xffd060));
  // i % 2 picks x 104 or 136 and i / 2 picks y 112, 130 or 148. That makes three rows of two
  // rivets on the engine block, one either side of the centre line.
  for (int i = 0; i < 6; ++i)
    Rivet(c, {104.0f + 32 * (i % 2), 112.0f + 18 * (i / 2)}, 1.8f, p.light * 1.3f);
}

void Catamaran(Canvas& c) {
  // Kind 9 (240x300): two hulls under the engines at x 90 and 150, a bridge between them
  // and a long cannon on the centre line.
  const Paint& p = kGunmetal;
  const float ax = 120;
  // The wing, mirrored about x = 120, reaches in to x 84 and is drawn first, so both hulls cover
  // its inner edge.
  PlatePair(c, Polygon({{84, 120}, {14, 150}, {8, 182}, {30, 190}, {84, 176}}), ax, p.dark * 1.5f,
            4, 91);
  // Each pass draws one whole hull with its nozzle, seams, trim stripe and glow. The hulls span
  // about x 72..108 and 132..168, so they never overlap.
  for (float x : {90.0f, 150.0f}) {
    Nozzle(c, {x, 52}, 20, 16, {0, -1}, p, 0.8f);
    Body(c,
         Polygon({{x - 16, 58},
                  {x + 16, 58},
                  {x + 18, 200},
                  {x + 8, 262},
                  {x, 280},
                  {x - 8, 262},
                  {x - 18, 200}}),
         x, 17, p.light, 4);
    Seam(c, {x - 14, 110}, {x + 14, 110}, 1, 0.45f);
    Seam(c, {x - 15, 190}, {x + 15, 190}, 1, 0.45f);
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdSegment(q, {x, 124}, {x, 180}, 2.0f);
        },
        p.trim);
    Glow(c, {x, 272}, 4, p.glow, 0.8f);
  }
  // The bridge is drawn after both hulls and overlaps their inner edges at x 100..108 and
  // 132..140.
  Body(c, Polygon({{100, 120}, {140, 120}, {140, 176}, {100, 176}}), ax, 20, p.dark * 1.6f, 3);
  // The barrel is a stroke of radius 5 from y 150 to 262 laid over the bridge; the dark circle at
  // 262 is its muzzle.
  Fill(
      c, Whole(c),
      [&](Vec q) {
        return SdSegment(q, {ax, 150}, {ax, 262}, 5);
      },
      [&](const Sample& s) { return Bevel(p.metal, s, 3, 0.8f); });
  Fill(
      c, Whole(c),
      [&](Vec q) {
        return SdCircle(q, {ax, 262}, 3.5f);
      },
      [&](const Sample&) {
        return Rgb{0.07f, 0.06f, 0.06f};
      });
  // The core is drawn after the barrel, so it covers the barrel's upper end near y 146.
  Core(c, {ax, 146}, 12, p.glow, 1.0f);
  // Turrets sit at x 54 and 186, outside both hulls and over the wing plates.
  for (float side : {-1.0f, 1.0f}) Turret(c, {ax + side * 66, 168}, 9, {0, 1}, p);
}

void Cruiser(Canvas& c) {
  // Kind 10 (240x440): the longest ship, engines at x 80 and 160, a row of turrets down
  // its spine and sponsons at the sides.
  const Paint& p = kSteel;
  const float ax = 120;
  // Two mirrored wing pairs are laid down first with seeds 101 and 103; their mirrored halves take
  // 102 and 104.
  PlatePair(c, Polygon({{100, 150}, {16, 196}, {8, 260}, {28, 274}, {100, 262}}), ax,
            p.dark * 1.45f, 4, 101);
  PlatePair(c, Polygon({{104, 300}, {46, 330}, {44, 360}, {104, 356}}), ax, p.dark * 1.45f, 4, 103);
  // The nacelles span x 62..98 and 142..178 and are drawn before the main hull (x 76..164 at y
  // 140), which covers their inner parts.
  for (float x : {80.0f, 160.0f}) {
    Nozzle(c, {x, 52}, 22, 16, {0, -1}, p, 0.8f);
    Body(c, Polygon({{x - 18, 58}, {x + 18, 58}, {x + 16, 150}, {x - 16, 150}}), x, 18,
         p.dark * 1.5f, 4);
  }
  Body(c,
       Polygon({{90, 70},
                {150, 70},
                {164, 140},
                {162, 330},
                {146, 392},
                {120, 432},
                {94, 392},
                {78, 330},
                {76, 140}}),
       ax, 44, p.light, 5);
  // Six cross seams, every 40 px from y 140 to 340.
  for (int i = 0; i < 6; ++i) Seam(c, {82, 140.0f + 40 * i}, {158, 140.0f + 40 * i}, 1.1f, 0.45f);
  Seam(c, {ax, 90}, {ax, 380}, 1, 0.3f);
  Vents(c, {ax, 104}, 56, 26, 5, p.glow, true);
  // Four spine turrets at y 168, 216, 264 and 312, larger (11) than the side ones.
  for (int i = 0; i < 4; ++i) Turret(c, {ax, 168.0f + 48 * i}, 11, {0, 1}, p, 2);
  for (float side : {-1.0f, 1.0f}) {
    // The side turrets at x 56 and 184 aim down with a sideways tilt of side * 0.3, so each one
    // leans outward.
    Turret(c, {ax + side * 64, 232}, 10, {side * 0.3f, 1}, p);
    Glow(c, {ax + side * 92, 266}, 4, p.glow, 0.8f);
    FillFlat(
        c, Whole(c),
        [&](Vec q) {
          return SdSegment(q, {ax + side * 44, 300}, {ax + side * 44, 340}, 2);
        },
        p.trim);
  }
  Canopy(c, {ax, 396}, 7, 14, Hex(0xffc060));
}

}  // namespace

void PaintPopcornEnemy(Canvas& c, int variant) {
  switch (variant) {
    case 1:
      Drone(c);
      break;
    case 2:
      Fighter(c);
      break;
    case 3:
      Bomber(c);
      break;
    case 4:
      Arrowhead(c);
      break;
    case 5:
      Delta(c);
      break;
    case 6:
      Saucer(c);
      break;
    case 7:
      Gunship(c, kCrimson, 71);
      break;
    case 8:
      Gunship(c, kOlive, 81);
      break;
    case 9:
      Catamaran(c);
      break;
    default:
      Cruiser(c);
      break;
  }
}

void PaintEnemyFlame(Canvas& c, int variant) {
  // 20 frames of 20x70. The flame's root lies low in the cell (rows 40..60), under the
  // engine it belongs to, and its plume licks upwards, flickering from frame to frame.
  const Rgb rim = variant == 1 ? Hex(0xff6a10) : Hex(0x6a50ff);
  const Rgb mid = variant == 1 ? Hex(0xffc040) : Hex(0x70b8ff);
  const Rgb halo = variant == 1 ? Hex(0xff4000) : Hex(0x3030ff);
  for (int f = 0; f < 20; ++f) {
    Canvas fr(20, 70);
    const float phase = 2 * kPi * f / 20;
    // sin(phase * 2) runs two cycles over the 20 frames: frame 2 gives 10 + 5 * 0.95 ≈ 14.8 before
    // the per-frame Hash01 jitter, which is centred by subtracting 0.5 and scaled by 4. tipY is
    // also the divisor base for along below, so it must stay below 60.
    const float tipY = 10 + 5 * std::sin(phase * 2) + 4 * (Hash01(f, 0, 17) - 0.5f);
    const Vec root{10, 60}, tip{10, tipY};
    GlowEllipse(fr, {10, 40}, 10, 30, halo, 0.45f, 1.8f);
    Fill(
        fr, Whole(fr),
        [&](Vec p) {
          // The noise moves 0.9 along y each frame and changes more slowly along y than x (0.18
          // against 0.4). Centred and scaled by 3, it shifts the tapered edge so the plume
          // flickers in vertical streaks.
          const float wob =
              (Fbm(p.x * 0.4f, p.y * 0.18f + f * 0.9f, 3, 23 + variant) - 0.5f) * 3.0f;
          return SdTaper(p, root, tip, 6.0f, 0.6f) + wob;
        },
        [&](const Sample& s) {
          // With tipY 10, a sample at y 35 gets along = 25 / 50 = 0.5.
          const float along = Clamp01((60 - s.p.y) / (60 - tipY));  // 0 at the root, 1 at the tip
          // core reaches 1 four px inside the flame's edge.
          const float core = Clamp01(-s.d / 4.0f);
          Rgb col = Mix(mid, rim, Smooth(0.2f, 0.9f, along));
          // The white-hot mix weight is 1.2 four px deep at the root and falls to 0 at the tip, so
          // the core fades along the plume.
          return Mix(col, Rgb{1, 1, 0.95f}, core * (1 - along) * 1.2f);
        });
    Glow(fr, {10, 52}, 7, {1, 1, 1}, 0.6f, 1.6f);
    // Frame f is pasted at x = 20f, so the target canvas must be at least 400 px wide.
    c.Paste(fr, 20 * f, 0);
  }
}

}  // namespace art
