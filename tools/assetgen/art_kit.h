#pragma once
// Shared motifs of the game's look: glowing shots, fire, metal plating, turrets, nozzles and
// battle damage. The painters compose their pictures from these.
#include <cstdint>

#include "canvas.h"
#include "noise.h"
#include "shapes.h"

namespace art {

constexpr float kPi = 3.14159265f;
inline float Rad(float degrees) {
  return degrees * kPi / 180;
}
inline Vec Dir(float radians) {
  return {std::cos(radians), std::sin(radians)};
}

// --- shots -------------------------------------------------------------------------------
struct ShotColours {
  Rgb rim;   // saturated body colour
  Rgb core;  // the light centre, near white
  Rgb glow;  // halo
};

// A round shot: halo, coloured body darkening to a thin edge, a light core.
void Orb(Canvas& c, Vec centre, float radius, const ShotColours& col, float glow = 1.0f);
// An elongated shot along `dir` (unit vector, the way it flies): a rice grain with a light
// core, its head at the front.
void Needle(Canvas& c, Vec centre, Vec dir, float length, float width, const ShotColours& col,
            float glow = 1.0f);
// A comet: bright head with a tail streaming behind it.
void Comet(Canvas& c, Vec head, Vec dir, float radius, float tail, const ShotColours& col);
// A star of `points` rays (sparkles, glints, hit sparks).
void Sparkle(Canvas& c, Vec centre, float radius, int points, float angle, Rgb colour, float k = 1);

// --- fire --------------------------------------------------------------------------------
// The colour of fire at a temperature from 0 (dark smoke) to 1 (white hot).
Rgb FireColour(float heat, Rgb tint = {1, 1, 1});
// One moment of an explosion: `age` 0 (flash) to 1 (faded smoke); size is the full radius.
void Fireball(Canvas& c, Vec centre, float size, float age, std::uint32_t seed,
              Rgb tint = {1, 1, 1}, float smoke = 1.0f);
// Sparks flying out from a centre, at `age` 0..1 of their flight.
void SparkBurst(Canvas& c, Vec centre, float reach, float age, int count, std::uint32_t seed,
                Rgb colour);

// --- machines ----------------------------------------------------------------------------
// A hull colour scheme.
struct Paint {
  Rgb light;  // lit plating
  Rgb dark;   // plating in shade
  Rgb trim;   // stripes and accents
  Rgb glow;   // lights, cores and vents
  Rgb metal;  // bare metal of guns and nozzles
};

// Fills a polygon as armour plating: bevelled rim, a soft gradient across, fine texture.
void Plate(Canvas& c, const Polygon& poly, Rgb base, float bevel = 3, std::uint32_t seed = 1);
// Same for any shape given as a distance function over a bounding box.
template <class Sdf>
void PlateShape(Canvas& c, Bounds box, Sdf sdf, Rgb base, float bevel = 3, std::uint32_t seed = 1) {
  Fill(c, box, sdf, [&](const Sample& s) {
    const float grain = Fbm(s.p.x * 0.35f, s.p.y * 0.35f, 2, seed) - 0.5f;
    const float across = 1.0f - 0.18f * Clamp01(s.p.y / static_cast<float>(c.height()));
    return Bevel(base * (across * (1 + 0.10f * grain)), s, bevel, 0.6f);
  });
}
// Darkens what is already painted under the shape moved by `offset` (a part raised above
// the hull casts its shadow down and to the right, away from the light).
template <class Sdf>
void CastShadow(Canvas& c, Bounds box, Sdf sdf, Vec offset, float softness = 3,
                float depth = 0.5f) {
  const int ox = static_cast<int>(std::ceil(std::fabs(offset.x) + softness)),
            oy = static_cast<int>(std::ceil(std::fabs(offset.y) + softness));
  for (int y = std::max(0, box.y0 - oy); y < std::min(c.height(), box.y1 + oy); ++y)
    for (int x = std::max(0, box.x0 - ox); x < std::min(c.width(), box.x1 + ox); ++x) {
      if (c.At(x, y).a < 0.5f) continue;
      const float d = sdf(Vec{x + 0.5f - offset.x, y + 0.5f - offset.y});
      const float k = Clamp01(0.5f - d / softness);
      if (k > 0) c.Darken(x, y, 1 - depth * k);
    }
}
// A plate standing `height` pixels above what is under it: its shadow, then the plate.
void RaisedPlate(Canvas& c, const Polygon& poly, Rgb base, float height, float bevel = 3,
                 std::uint32_t seed = 1);
// A panel line following a polygon's outline `inset` pixels inside it.
void InsetLine(Canvas& c, const Polygon& poly, float inset, float depth = 0.45f);
// Rows of small raised boxes filling a rectangle (machinery between plates).
void Machinery(Canvas& c, Vec centre, float w, float h, std::uint32_t seed, Rgb base);
// Yellow-and-black warning stripes along a segment.
void HazardStripe(Canvas& c, Vec a, Vec b, float width, Rgb colour);

// Dark recessed seams along a polyline (panel lines).
void Seam(Canvas& c, Vec a, Vec b, float width = 1.0f, float depth = 0.55f);
// A small raised rivet or light.
void Rivet(Canvas& c, Vec p, float r, Rgb colour);
// A row of dark vent slits across a rectangle.
void Vents(Canvas& c, Vec centre, float w, float h, int slits, Rgb colour, bool horizontal = true);
// A gun turret seen from above: ring base, dome and a barrel pointing along dir.
void Turret(Canvas& c, Vec p, float r, Vec dir, const Paint& paint, int barrels = 1);
// An engine nozzle whose mouth faces `dir` (bosses and enemies fly down: nozzles face up).
void Nozzle(Canvas& c, Vec p, float w, float depth, Vec dir, const Paint& paint, float heat = 1);
// A glowing energy core (eye, reactor).
void Core(Canvas& c, Vec p, float r, Rgb glow, float k = 1);
// A glass canopy.
void Canopy(Canvas& c, Vec p, float rx, float ry, Rgb tint);

// --- damage ------------------------------------------------------------------------------
// Batters an already painted hull: level 1 scorched, 2 holed and cracked, 3 wrecked with
// pieces missing and fires burning. Only covered pixels are touched.
void Damage(Canvas& c, int level, std::uint32_t seed);

}  // namespace art
