// The three boss ships and the stage-1 boss's entrance silhouette. Bosses face down the
// screen with their engines at the top; each is built in layers (keel, wings, armour,
// spine), every raised part casting its shadow on the one below. Guns sit where the bullet
// patterns leave the hull, so each ship is drawn around the line its guns are centred on.
// The damaged pictures of stages 2 and 3 batter the same hull progressively.
#include "art_kit.h"
#include "painters.h"

namespace art {

namespace {

const Paint kIron{Hex(0x8e9fbd), Hex(0x343d55), Hex(0xf09030), Hex(0xff9a30), Hex(0xa8b0c0)};
const Paint kJade{Hex(0x74a692), Hex(0x1e3a36), Hex(0xe0b850), Hex(0x40f0ff), Hex(0x9cb0aa)};
const Paint kBlood{Hex(0xa63c4c), Hex(0x36121c), Hex(0xdcd4e4), Hex(0xd050ff), Hex(0x90889c)};

// Armour that is rounded across the ship: lit left of the axis, darker towards the edges.
void Armour(Canvas& c, const Polygon& poly, float axis, float halfWidth, Rgb base, float height,
            float bevel, std::uint32_t seed) {
  CastShadow(
      c, BoundsOf(poly), [&](Vec p) { return poly.Distance(p); }, Vec{0.55f, 0.85f} * height,
      1.5f + height * 0.5f, 0.55f);
  Fill(
      c, BoundsOf(poly), [&](Vec p) { return poly.Distance(p); },
      [&](const Sample& s) {
        const float u = (s.p.x - axis) / halfWidth;
        const float shade = 0.74f + 0.34f * std::exp(-(u + 0.3f) * (u + 0.3f) * 2.2f);
        const float grain = Fbm(s.p.x * 0.06f, s.p.y * 0.06f, 3, seed) - 0.5f;
        const float wear = Fbm(s.p.x * 0.25f, s.p.y * 0.25f, 2, seed + 3) - 0.5f;
        return Bevel(base * (shade * (1 + 0.12f * grain + 0.05f * wear)), s, bevel, 0.65f);
      });
}

// Both sides of a part, mirrored about the axis.
void ArmourPair(Canvas& c, const Polygon& left, float axis, float halfWidth, Rgb base, float height,
                float bevel, std::uint32_t seed) {
  Armour(c, left, axis, halfWidth, base, height, bevel, seed);
  Armour(c, left.Mirrored(axis), axis, halfWidth, base, height, bevel, seed + 1);
}

// A row of gun ports: dark sockets lit from inside.
void Ports(Canvas& c, Vec from, Vec to, int n, float r, Rgb glow) {
  for (int i = 0; i < n; ++i) {
    const Vec p = n == 1 ? from : from + (to - from) * (i / static_cast<float>(n - 1));
    Fill(
        c, Around(p, r + 2, r + 2), [&](Vec q) { return SdCircle(q, p, r + 1.5f); },
        [&](const Sample& s) {
          return Bevel(Rgb{0.30f, 0.30f, 0.34f}, s, 1.5f, 0.9f);
        });
    Fill(
        c, Around(p, r + 1, r + 1), [&](Vec q) { return SdCircle(q, p, r); },
        [&](const Sample& s) {
          return Bevel(Rgb{0.06f, 0.05f, 0.07f}, s, r * 0.6f, -0.8f);
        });
    Glow(c, p + Vec{0, r * 0.3f}, r * 1.3f, glow, 0.65f, 1.8f);
  }
}

// Soot and grime streaking back from the engines and vents, as a ship that has flown.
void Weathering(Canvas& c, std::uint32_t seed) {
  Dice dice(seed);
  for (int i = 0; i < 26; ++i) {
    const float x0 = dice.Uniform(20, c.width() - 20), y0 = dice.Uniform(10, c.height() * 0.8f);
    const float len = dice.Uniform(20, 70), w = dice.Uniform(2, 6);
    for (int y = static_cast<int>(y0); y < std::min(c.height(), static_cast<int>(y0 + len)); ++y)
      for (int x = static_cast<int>(x0 - w); x <= static_cast<int>(x0 + w); ++x) {
        if (!c.Inside(x, y) || c.At(x, y).a < 0.5f) continue;
        const float across = 1 - std::fabs(x + 0.5f - x0) / w;
        const float along = 1 - (y - y0) / len;
        if (across > 0) c.Darken(x, y, 1 - 0.22f * across * along);
      }
  }
}

void Lights(Canvas& c, std::initializer_list<Vec> at, Rgb colour) {
  for (Vec p : at) {
    Glow(c, p, 6, colour, 0.9f, 1.6f);
    Glow(c, p, 2, {1, 1, 1}, 0.8f, 1.2f);
  }
}

// A turret on a raised round platform.
void GunMount(Canvas& c, Vec at, float r, const Paint& p, int barrels) {
  CastShadow(
      c, Around(at, r * 1.5f, r * 1.5f), [&](Vec q) { return SdCircle(q, at, r * 1.35f); },
      {3, 4.5f}, 3, 0.55f);
  Fill(
      c, Around(at, r * 1.4f, r * 1.4f), [&](Vec q) { return SdCircle(q, at, r * 1.35f); },
      [&](const Sample& s) { return Bevel(p.dark * 1.5f, s, 3, 0.7f); });
  Turret(c, at, r, {0, 1}, p, barrels);
}

// --- stage 1: the carrier (guns centred on x = 210) -----------------------------------------

void Stage1Hull(Canvas& c) {
  const Paint& p = kIron;
  const float ax = 210;
  // Keel: the dark lower hull everything else sits on.
  const Polygon keel({{140, 30},
                      {280, 30},
                      {330, 120},
                      {318, 236},
                      {262, 312},
                      {210, 342},
                      {158, 312},
                      {102, 236},
                      {90, 120}});
  Armour(c, keel, ax, 120, p.dark * 1.35f, 0, 4, 11);
  // Forward prongs.
  const Polygon prong({{104, 190}, {134, 214}, {128, 300}, {108, 346}, {90, 298}, {86, 228}});
  ArmourPair(c, prong, ax, 150, p.dark * 1.6f, 5, 4, 13);
  for (float side : {-1.0f, 1.0f})
    HazardStripe(c, {ax + side * 104, 236}, {ax + side * 110, 300}, 5, p.trim);
  // Wings carrying the aimed-line guns.
  const Polygon wing({{150, 44}, {60, 58}, {30, 92}, {36, 168}, {70, 204}, {130, 198}, {152, 150}});
  ArmourPair(c, wing, ax, 180, p.light * 0.92f, 6, 5, 15);
  for (float side : {-1.0f, 1.0f}) {
    InsetLine(c, side < 0 ? wing : wing.Mirrored(ax), 7);
    Machinery(c, {ax + side * 132, 170}, 26, 34, 17 + static_cast<int>(side), p.metal * 0.8f);
    HazardStripe(c, {ax + side * 150, 190}, {ax + side * 86, 196}, 6, p.trim);
  }
  // Engines along the top edge.
  for (float x : {146.0f, 182.0f, 238.0f, 274.0f}) Nozzle(c, {x, 17}, 24, 18, {0, -1}, p, 0.9f);
  // Main armour: two shoulder plates and the bow.
  const Polygon shoulder({{206, 36}, {150, 40}, {120, 80}, {118, 150}, {150, 180}, {206, 170}});
  ArmourPair(c, shoulder, ax, 110, p.light, 5, 5, 19);
  InsetLine(c, shoulder, 8);
  InsetLine(c, shoulder.Mirrored(ax), 8);
  const Polygon bow(
      {{150, 180}, {270, 180}, {290, 232}, {252, 292}, {210, 318}, {168, 292}, {130, 232}});
  Armour(c, bow, ax, 90, p.light * 0.95f, 6, 5, 21);
  InsetLine(c, bow, 9);
  Vents(c, {ax - 52, 232}, 20, 34, 4, p.glow, true);
  Vents(c, {ax + 52, 232}, 20, 34, 4, p.glow, true);
  // Spine with the bridge and the spread cannon (muzzle at about (205, 130)).
  const Polygon spine(
      {{184, 26}, {236, 26}, {248, 80}, {244, 170}, {210, 196}, {176, 170}, {172, 80}});
  Armour(c, spine, ax, 40, p.light * 1.08f, 8, 5, 23);
  Vents(c, {ax, 56}, 38, 26, 4, p.glow, true);
  Core(c, {ax - 4, 132}, 14, Hex(0xffb040), 1.1f);
  Canopy(c, {ax, 262}, 12, 20, Hex(0x50c8ff));
  // Ring emitters at (120, 130) and (300, 130); the aimed-line guns at (95, 100), (317, 100).
  Core(c, {120, 132}, 7, p.glow);
  Core(c, {300, 132}, 7, p.glow);
  GunMount(c, {95, 100}, 14, p, 2);
  GunMount(c, {317, 100}, 14, p, 2);
  Ports(c, {180, 206}, {240, 206}, 4, 3.5f, p.glow);
  Weathering(c, 27);
  Lights(c, {{36, 100}, {384, 100}, {108, 342}, {312, 342}, {210, 20}}, Hex(0xff5040));
}

// --- stage 2: the fortress (guns centred on x = 242) ---------------------------------------

void Stage2Hull(Canvas& c) {
  const Paint& p = kJade;
  const float ax = 242;
  const Polygon keel({{160, 20},
                      {324, 20},
                      {372, 90},
                      {372, 220},
                      {330, 300},
                      {242, 340},
                      {154, 300},
                      {112, 220},
                      {112, 90}});
  Armour(c, keel, ax, 150, p.dark * 1.4f, 0, 5, 41);
  // Hanging claws.
  const Polygon claw({{112, 196}, {152, 220}, {144, 322}, {120, 392}, {98, 330}, {92, 232}});
  ArmourPair(c, claw, ax, 170, p.dark * 1.7f, 6, 5, 43);
  for (float side : {-1.0f, 1.0f}) {
    Machinery(c, {ax + side * 120, 270}, 22, 60, 45 + static_cast<int>(side), p.metal * 0.7f);
  }
  // Great wings with the aimed-line guns at (115, 100) and (355, 100).
  const Polygon wing({{170, 40}, {60, 50}, {20, 92}, {24, 196}, {80, 230}, {166, 214}, {180, 120}});
  ArmourPair(c, wing, ax, 220, p.light * 0.9f, 7, 6, 47);
  for (float side : {-1.0f, 1.0f}) {
    const Polygon w = side < 0 ? wing : wing.Mirrored(ax);
    InsetLine(c, w, 8);
    InsetLine(c, w, 30, 0.3f);
    HazardStripe(c, {ax + side * 176, 210}, {ax + side * 86, 222}, 6, p.trim);
    Vents(c, {ax + side * 190, 160}, 34, 24, 3, p.glow, true);
  }
  for (float x : {166.0f, 204.0f, 280.0f, 318.0f}) Nozzle(c, {x, 17}, 26, 18, {0, -1}, p, 0.9f);
  // Central keep in two armour plates and a belly.
  const Polygon plate({{238, 26}, {176, 30}, {150, 70}, {148, 170}, {176, 200}, {238, 196}});
  ArmourPair(c, plate, ax, 110, p.light, 6, 6, 49);
  InsetLine(c, plate, 9);
  InsetLine(c, plate.Mirrored(ax), 9);
  const Polygon belly(
      {{180, 196}, {304, 196}, {320, 250}, {286, 306}, {242, 330}, {198, 306}, {164, 250}});
  Armour(c, belly, ax, 90, p.light * 0.92f, 7, 6, 51);
  InsetLine(c, belly, 10);
  Vents(c, {ax, 262}, 60, 26, 4, p.glow, true);
  Canopy(c, {ax, 300}, 14, 14, Hex(0xffd060));
  // Curving-stream launchers at (185, 30) and (285, 30).
  for (float x : {185.0f, 285.0f}) {
    RaisedPlate(c, Polygon({{x - 18, 16}, {x + 18, 16}, {x + 14, 50}, {x - 14, 50}}), p.dark * 1.6f,
                4, 3, 53);
    Core(c, {x, 32}, 8, p.glow);
  }
  GunMount(c, {115, 100}, 16, p, 2);
  GunMount(c, {355, 100}, 16, p, 2);
  // The reactor block with the burst ports around the centre line and the spread cannons.
  const Polygon block({{196, 96}, {288, 96}, {302, 170}, {272, 212}, {212, 212}, {182, 170}});
  Armour(c, block, ax, 60, p.dark * 1.9f, 8, 5, 55);
  Core(c, {ax, 156}, 17, p.glow, 1.1f);
  Ports(c, {162, 112}, {322, 112}, 3, 4.5f, p.glow);
  Ports(c, {192, 152}, {292, 152}, 2, 4.5f, p.glow);
  Ports(c, {ax, 200}, {ax, 200}, 1, 5.5f, p.glow);
  Ports(c, {100, 132}, {130, 132}, 2, 4.5f, p.glow);
  Ports(c, {330, 132}, {360, 132}, 2, 4.5f, p.glow);
  Weathering(c, 57);
  Lights(c, {{28, 100}, {456, 100}, {120, 388}, {364, 388}, {242, 14}}, Hex(0x60ffd0));
}

// --- stage 3: the dreadnought (guns centred on x = 208) -----------------------------------

void Stage3Hull(Canvas& c) {
  const Paint& p = kBlood;
  const float ax = 208;
  const Polygon keel({{164, 20},
                      {252, 20},
                      {296, 90},
                      {300, 200},
                      {272, 300},
                      {208, 372},
                      {144, 300},
                      {116, 200},
                      {120, 90}});
  Armour(c, keel, ax, 110, p.dark * 1.5f, 0, 5, 61);
  // Blade wings sweeping down.
  const Polygon blade(
      {{150, 84}, {56, 112}, {14, 196}, {30, 292}, {62, 370}, {90, 300}, {116, 222}, {154, 182}});
  ArmourPair(c, blade, ax, 220, p.dark * 1.8f, 6, 5, 63);
  for (float side : {-1.0f, 1.0f}) {
    const Polygon b = side < 0 ? blade : blade.Mirrored(ax);
    InsetLine(c, b, 7);
    HazardStripe(c, {ax + side * 150, 190}, {ax + side * 120, 300}, 5, Hex(0xd8a040));
    Vents(c, {ax + side * 152, 250}, 18, 40, 5, p.glow, true);
  }
  // Shoulders with the turret clusters at (85..105, 100) and (305..325, 100).
  const Polygon shoulder({{166, 38}, {68, 54}, {44, 94}, {50, 160}, {98, 178}, {162, 152}});
  ArmourPair(c, shoulder, ax, 160, p.light * 0.95f, 6, 5, 65);
  InsetLine(c, shoulder, 8);
  InsetLine(c, shoulder.Mirrored(ax), 8);
  for (float x : {146.0f, 270.0f}) Nozzle(c, {x, 26}, 26, 20, {0, -1}, p, 1.0f);
  // Spine.
  const Polygon spine({{176, 10},
                       {240, 10},
                       {266, 64},
                       {270, 170},
                       {252, 280},
                       {226, 344},
                       {208, 362},
                       {190, 344},
                       {164, 280},
                       {146, 170},
                       {150, 64}});
  Armour(c, spine, ax, 62, p.light, 7, 6, 67);
  InsetLine(c, spine, 9);
  Machinery(c, {ax, 300}, 34, 44, 69, p.metal * 0.7f);
  // Curving-stream launchers at (205, 30), (165, 20) and (245, 20).
  RaisedPlate(c, Polygon({{148, 6}, {262, 6}, {252, 44}, {158, 44}}), p.dark * 1.6f, 4, 3, 71);
  Core(c, {165, 22}, 6, p.glow);
  Core(c, {245, 22}, 6, p.glow);
  Core(c, {205, 30}, 8, p.glow);
  for (Vec t : {Vec{85, 100}, Vec{105, 100}, Vec{305, 100}, Vec{325, 100}}) GunMount(c, t, 9, p, 1);
  for (Vec t : {Vec{75, 140}, Vec{335, 140}}) GunMount(c, t, 7, p, 1);
  // The spread ports across y 130 and the eye over the burst ports.
  Ports(c, {132, 132}, {292, 132}, 5, 4.5f, p.glow);
  const Polygon eye({{170, 150}, {250, 150}, {266, 214}, {208, 254}, {150, 214}});
  Armour(c, eye, ax, 50, p.dark * 2.2f, 8, 5, 73);
  Core(c, {ax + 4, 196}, 20, Hex(0xe060ff), 1.2f);
  Weathering(c, 77);
  Lights(c, {{18, 196}, {398, 196}, {62, 366}, {354, 366}, {208, 368}}, Hex(0xff40a0));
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
  Damage(c, damage, 7000);
}

void PaintStage3Boss(Canvas& c, int damage) {
  Stage3Hull(c);
  Damage(c, damage, 9000);
}

}  // namespace art
