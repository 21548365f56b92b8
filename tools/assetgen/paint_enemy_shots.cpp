// Enemy shots: a light core in a coloured rim with a halo, a different colour per family and
// a bigger body for the bigger shots; strips animate by spinning or pulsing. Blue, cyan and
// white are the ship's own colours: no enemy shot wears them.
#include "art_kit.h"
#include "painters.h"

namespace art {

namespace {

// Builds the shot palettes and paints every enemy shot sprite. Family turns a rim colour and a
// glow colour into a ShotColours whose middle member is the rim mixed 88% of the way to white. The
// file-scope constants are all built with it at static initialisation. PaintEnemyShot selects a
// shot by its kShot constant and paints either one sprite straight onto the canvas or, through
// Strip, a row of frames, each drawn on its own canvas and pasted left to right. A variant with no
// case leaves the canvas untouched, and PaintCurlShot grows its swirl with the variant.
ShotColours Family(std::uint32_t rim, std::uint32_t glow) {
  const Rgb r = Hex(rim);
  return {r, Mix(r, Rgb{1, 1, 1}, 0.88f), Hex(glow)};
}

const ShotColours kPink = Family(0xff3aa8, 0xff1080);
const ShotColours kRose = Family(0xff5a78, 0xff2040);
const ShotColours kAmber = Family(0xffa020, 0xff6000);
const ShotColours kGreen = Family(0x40e870, 0x10b040);
const ShotColours kViolet = Family(0xb060ff, 0x7020ff);
const ShotColours kRed = Family(0xff4038, 0xff1010);
const ShotColours kYellow = Family(0xffd830, 0xffa000);
const ShotColours kHotPink = Family(0xff62c0, 0xff1090);
const ShotColours kLime = Family(0xa8ff40, 0x50d000);
const ShotColours kMagenta = Family(0xff48e0, 0xd010c0);
const ShotColours kOrange = Family(0xff7020, 0xff3000);
const ShotColours kTealGreen = Family(0x30f0c0, 0x00b080);
const ShotColours kOrchid = Family(0xe070ff, 0xb020ff);

// Paints n frames of w x h side by side, each by draw(frame canvas, frame index).
template <class Draw>
void Strip(Canvas& c, int n, int w, int h, Draw draw) {
  // The target canvas must be at least n * w wide and h tall. Every frame starts on a fresh canvas
  // and lands at x = f * w, so nothing one frame draws spills into its neighbour.
  for (int f = 0; f < n; ++f) {
    Canvas fr(w, h);
    draw(fr, f);
    c.Paste(fr, f * w, 0);
  }
}

// A shot that travels the way it points: seen as a rice grain along its motion.
void Rice(Canvas& c, Vec centre, Vec dir, float len, float width, const ShotColours& col) {
  Needle(c, centre, dir, len, width, col, 1.0f);
}

void Shuriken(Canvas& c, Vec o, float r, float angle, const ShotColours& col) {
  std::vector<Vec> pts;
  // Eight points, 45 degrees apart, alternate between r and 0.42r, making a four-pointed star
  // whose tips lie at angle, angle + 90 and so on.
  for (int i = 0; i < 8; ++i)
    pts.push_back(o + Dir(angle + Rad(45.0f * i)) * (i % 2 == 0 ? r : r * 0.42f));
  const Polygon star(pts);
  Glow(c, o, r * 1.8f, col.glow, 0.5f, 2);
  Fill(
      c, BoundsOf(star), [&](Vec p) { return star.Distance(p); },
      [&](const Sample& s) {
        // The fill grades from core at the centre to rim at distance r, where the tips end.
        return Mix(col.core, col.rim, Smooth(0.0f, 1.0f, Length(s.p - o) / r));
      });
  Glow(c, o, r * 0.45f, {1, 1, 1}, 0.8f, 1.5f);
}

void Swirl(Canvas& c, Vec o, float r, const ShotColours& col) {
  // A ball with spiral arms: the curl shots of the last boss.
  Glow(c, o, r * 1.9f, col.glow, 0.55f, 2);
  for (int arm = 0; arm < 3; ++arm) {
    // Each arm scans the whole canvas, so the cost is three passes over its area.
    for (int y = 0; y < c.height(); ++y)
      for (int x = 0; x < c.width(); ++x) {
        const Vec d = Vec{x + 0.5f, y + 0.5f} - o;
        const float dist = Length(d) / r;
        // Pixels inside 0.2r or beyond 1.25r are skipped: this bounds the arms and leaves the
        // centre to the orb.
        if (dist > 1.25f || dist < 0.2f) continue;
        // Subtracting dist * 3.2 twists the angle more with distance, which bends each arm into a
        // spiral; the arms are 120 degrees apart.
        const float ang = std::atan2(d.y, d.x) - dist * 3.2f + Rad(120.0f * arm);
        const float band = std::cos(ang);
        // Colour is added only where cos exceeds 0.55, about 57 degrees either side of an arm's
        // centre line. The weight is at most 0.99 * (1.25 - dist), so the arms fade outward.
        if (band > 0.55f)
          c.Add(x, y, Mix(col.core, col.rim, dist), (band - 0.55f) * 2.2f * (1.25f - dist));
      }
  }
  // The orb is drawn last and covers the arms' inner ends.
  Orb(c, o, r * 0.55f, col, 0.5f);
}

}  // namespace

// Frame counts and cell sizes are fixed for each case, so the canvas passed in must match: the
// popcorn strip, for example, needs 24 * 16 by 16.
void PaintEnemyShot(Canvas& c, int variant) {
  switch (variant) {
    case kShotPopcornStrip:
      Strip(c, 24, 16, 16, [](Canvas& f, int i) {
        // One sine cycle over 24 frames swells the radius between 4.1 and 5.1 and loops back. The
        // sparkle turns 15 degrees a frame, a full turn over the strip.
        const float pulse = std::sin(2 * kPi * i / 24);
        Orb(f, {8, 8}, 4.6f + 0.5f * pulse, kPink, 0.9f);
        Sparkle(f, {8, 8}, 7.5f, 4, Rad(15.0f * i), Hex(0xffd0f0), 0.55f);
      });
      break;
    case kShotRingStrip:
      Strip(c, 24, 20, 20, [](Canvas& f, int i) {
        Orb(f, {10, 10}, 6.3f, kRose, 0.9f);
        for (int k = 0; k < 2; ++k)
          Glow(f, Vec{10, 10} + Dir(Rad(15.0f * i + 180 * k)) * 4.8f, 2.2f, {1, 1, 1}, 0.75f, 1.4f);
      });
      break;
    case kShotSmall:
      Orb(c, {10, 10}, 6.5f, kAmber, 0.9f);
      break;
    case kShotLineStrip:
      Strip(c, 10, 20, 20, [](Canvas& f, int i) {
        Orb(f, {10, 10}, 6.0f, kGreen, 0.9f);
        // At 9 degrees a frame the sparkle turns 90 degrees over 10 frames, which brings a
        // four-pointed sparkle back onto itself.
        Sparkle(f, {10, 10}, 9, 4, Rad(9.0f * i), Hex(0xe0ffe8), 0.5f);
      });
      break;
    case kShotFan5:
      // Lanes drift -100, -50, 0, +50, +100 px/s while falling 120 px/s.
      Strip(c, 5, 40, 40, [](Canvas& f, int i) {
        // Frame 0 points along (-100, 120), frame 2 straight down and frame 4 along (100, 120).
        Rice(f, {20, 20}, Normalized({-100.0f + 50 * i, 120}), 22, 10, kViolet);
      });
      break;
    case kShotFan7:
      // Lanes drift -210 .. +210 px/s in steps of 70 while falling 200 px/s.
      Strip(c, 7, 40, 40, [](Canvas& f, int i) {
        Rice(f, {20, 20}, Normalized({-210.0f + 70 * i, 200}), 22, 10, kRed);
      });
      break;
    case kShotPairSheet:
      // Cells 2 and 4: the pair shots drifting left and right; cell 3: the straight drop.
      Strip(c, 5, 40, 40, [](Canvas& f, int i) {
        // Cells 0 and 1 are left blank.
        if (i == 2) Rice(f, {20, 20}, Normalized({-120, 200}), 22, 11, kYellow);
        if (i == 3) Rice(f, {20, 20}, {0, 1}, 24, 11, kYellow);
        if (i == 4) Rice(f, {20, 20}, Normalized({120, 200}), 22, 11, kYellow);
      });
      break;
    case kShotLargeRed:
      Orb(c, {19.5f, 19.5f}, 13, kRed, 0.8f);
      break;
    case kShotLargeViolet:
      Orb(c, {19.5f, 19.5f}, 13, kViolet, 0.8f);
      break;
    case kShotLargeGreen:
      Orb(c, {19.5f, 19.5f}, 13, kTealGreen, 0.8f);
      break;
    case kShotHugeA:
      Comet(c, {75, 118}, {0, 1}, 34, 110, kOrange);
      break;
    case kShotHugeB:
      Comet(c, {75, 118}, {0, 1}, 34, 110, kOrchid);
      break;
    case kShotHugeDrop:
      Orb(c, {60, 60}, 34, kMagenta, 0.7f);
      Sparkle(c, {60, 60}, 50, 4, Rad(45), Hex(0xffd0ff), 0.4f);
      break;
    case kShotHugeDownLeft:
      Comet(c, {38, 82}, Normalized({-1, 1}), 24, 80, kMagenta);
      break;
    case kShotHugeDownRight:
      Comet(c, {82, 82}, Normalized({1, 1}), 24, 80, kMagenta);
      break;
    case kShotTall:
      Rice(c, {30, 62}, {0, 1}, 100, 26, kMagenta);
      break;
    case kShotDiagDownLeft:
      Comet(c, {20, 40}, Normalized({-1, 1}), 12, 40, kMagenta);
      break;
    case kShotDiagDownRight:
      Comet(c, {40, 40}, Normalized({1, 1}), 12, 40, kMagenta);
      break;
    case kShotLineRed:
      Orb(c, {15, 15}, 8.5f, kOrange, 0.9f);
      break;
    case kShotLineMagenta:
      Orb(c, {15, 15}, 8.5f, kMagenta, 0.9f);
      // A ring 1.4 px wide at radius 11.5 is laid around the orb.
      Fill(
          c, Around({15, 15}, 12, 12),
          [](Vec p) {
            return std::fabs(SdCircle(p, {15, 15}, 11.5f)) - 0.7f;
          },
          [](const Sample&) { return Hex(0xffb0f0); }, 0.8f);
      break;
    case kShotCurveHeadA:
      Orb(c, {15, 15}, 9.5f, kHotPink, 1.0f);
      Sparkle(c, {15, 15}, 14, 4, Rad(45), Hex(0xffe0f4), 0.7f);
      break;
    case kShotCurveHeadB:
      Orb(c, {15, 15}, 9.5f, kLime, 1.0f);
      Sparkle(c, {15, 15}, 14, 4, Rad(45), Hex(0xf0ffe0), 0.7f);
      break;
    case kShotCurveA:
      Orb(c, {15, 15}, 7.5f, kHotPink, 0.9f);
      break;
    case kShotCurveB:
      Orb(c, {15, 15}, 7.5f, kLime, 0.9f);
      break;
    case kShotAimedYellow:
      Orb(c, {15, 15}, 8.5f, kYellow, 0.9f);
      break;
    case kShotBurstA:
      Orb(c, {8, 8}, 4.8f, kAmber, 0.9f);
      break;
    case kShotBurstB:
      Orb(c, {8, 8}, 4.8f, kOrchid, 0.9f);
      break;
    case kShotBurstStrip:
      Strip(c, 16, 16, 16, [](Canvas& f, int i) {
        // The angle steps 90/16 degrees a frame, so a 17th frame would be a 90 degree turn, which
        // looks the same as frame 0 for the four-pointed shuriken.
        Shuriken(f, {8, 8}, 7, Rad(90.0f * i / 16), kOrange);
      });
      break;
    default:
      break;
  }
}

void PaintCurlShot(Canvas& c, int variant) {
  // Variant 0 gives 30 px and each step adds 10. With the radius at 0.36 size, the arms reach 1.25
  // * 0.36 = 45% of size from the centre, which stays inside a canvas that is size square.
  const float size = 30.0f + 10 * variant;
  Swirl(c, {size / 2, size / 2}, size * 0.36f, Family(0xc070ff, 0x8030ff));
}

}  // namespace art
