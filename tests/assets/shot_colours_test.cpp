// The colours of the shots as the player has to read them: the ship's own shots in its cool
// colours, apart from the enemies' warm, pink and purple ones, and every enemy shot of a stage
// standing out from the background it flies over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "asset_tree.h"

namespace {

using assets_test::MustLoadPicture;

struct Rect {
  int x0, y0, w, h;
};

struct Rgb {
  double r, g, b;  // 0..255
};
Rgb ColourOf(std::uint32_t v) {
  return {static_cast<double>(v >> 16 & 0xFF), static_cast<double>(v >> 8 & 0xFF),
          static_cast<double>(v & 0xFF)};
}

// Hue in degrees (0 red, 120 green, 240 blue), saturation and value 0..1.
struct Hsv {
  double h, s, v;
};
Hsv ToHsv(Rgb c) {
  const double r = c.r / 255, g = c.g / 255, b = c.b / 255;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
  double h = 0;
  if (d > 0) {
    if (mx == r)
      h = 60 * std::fmod((g - b) / d + 6, 6.0);
    else if (mx == g)
      h = 60 * ((b - r) / d + 2);
    else
      h = 60 * ((r - g) / d + 4);
  }
  return {h, mx > 0 ? d / mx : 0, mx};
}

double Linear(double c) {
  c /= 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Rgb c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// CIELAB under D65: distances in it follow the colour differences the eye sees.
struct Lab {
  double l, a, b;
};
Lab ToLab(Rgb c) {
  const double r = Linear(c.r), g = Linear(c.g), b = Linear(c.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
double DeltaE(Lab p, Lab q) {
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

// The colour a player reads as the shot's edge against what lies behind it. The light core of
// every shot is near white and stands out from any dark field; what gets lost on a background
// of the same colour is the coloured rim around it. The shot's body is what is at least half
// as bright as its brightest pixel (the dim halo left out); its rim is the darker half of the
// body, and this is the mean colour of that rim.
Rgb RimColour(const zv::Picture& p, Rect r) {
  std::vector<Rgb> visible;
  double peak = 0;
  for (int y = r.y0; y < r.y0 + r.h; ++y)
    for (int x = r.x0; x < r.x0 + r.w; ++x) {
      const std::uint32_t v = p.pixels[static_cast<std::size_t>(y) * p.width + x];
      if (v == 0) continue;
      visible.push_back(ColourOf(v));
      peak = std::max(peak, std::max({visible.back().r, visible.back().g, visible.back().b}));
    }
  std::vector<Rgb> body;
  for (const Rgb& c : visible)
    if (std::max({c.r, c.g, c.b}) >= 0.5 * peak) body.push_back(c);
  std::stable_sort(body.begin(), body.end(),
                   [](const Rgb& a, const Rgb& b) { return Luminance(a) < Luminance(b); });
  const std::size_t n = body.size() / 2;
  Rgb mean{0, 0, 0};
  for (std::size_t i = 0; i < n; ++i) {
    mean.r += body[i].r / static_cast<double>(n);
    mean.g += body[i].g / static_cast<double>(n);
    mean.b += body[i].b / static_cast<double>(n);
  }
  return mean;
}

// How far the rim stands from the background: the colour difference to the background's
// pixels at the 5th percentile, that is, over the twentieth of the tile most like the shot.
// A few stars or a small patch do not decide it; a nebula of the shot's own colour does.
double RimContrast(Rgb rim, const std::vector<Lab>& background) {
  const Lab shot = ToLab(rim);
  std::vector<double> d;
  d.reserve(background.size());
  for (const Lab& b : background) d.push_back(DeltaE(shot, b));
  const std::size_t k = d.size() / 20;
  std::nth_element(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(k), d.end());
  return d[k];
}

// The colours of a picture's visible pixels (all of them for a background, which has no
// transparent ones).
std::vector<Lab> VisibleLab(const std::string& name) {
  const zv::Picture p = MustLoadPicture(name);
  std::vector<Lab> out;
  out.reserve(p.pixels.size());
  for (std::uint32_t v : p.pixels)
    if (v != 0) out.push_back(ToLab(ColourOf(v)));
  return out;
}

// The sparks the missiles strike off a boss: hundreds of them fill the boss and drift down
// the field while it fires, so that the enemy's shots fly over them as over a background.
constexpr const char* kSparks = "IMAGE/HAHEN2.BMP";

// Nothing a stage boss or its popcorn enemies fire may come closer to the stage's background
// than this: a colour difference well beyond a shade (about 2 is the smallest the eye tells
// apart), so that the shot's edge is seen at a glance. Before the stage-3 sky was made
// blue-black its violet curl shots fell short of it against the violet nebula.
constexpr double kLeastRimContrast = 45;

struct ShotPicture {
  const char* name;
  Rect rect;  // the part the drawers show (a frame or a cell)
};

// Every picture the shots of a stage are drawn with: the boss's pools and the popcorn
// enemies' shared pools, which fire in every stage.
const ShotPicture kPopcornShots[] = {
    {"IMAGE/VAL16241.BMP", {0, 0, 16, 16}},
    {"IMAGE/VALL301.BMP", {0, 0, 30, 30}},
    {"IMAGE/VALL302.BMP", {0, 0, 30, 30}},
};
const ShotPicture kStage1Shots[] = {
    {"IMAGE/VAL201.BMP", {0, 0, 20, 20}},     {"IMAGE/VAL404.BMP", {0, 0, 40, 40}},
    {"IMAGE/VAL405.BMP", {80, 0, 40, 40}},    {"IMAGE/VAL405.BMP", {120, 0, 40, 40}},
    {"IMAGE/VAL405.BMP", {160, 0, 40, 40}},   {"IMAGE/VALL20.BMP", {0, 0, 20, 20}},
    {"IMAGE/VAL20241.BMP", {0, 0, 20, 20}},   {"IMAGE/VAL40L.BMP", {0, 0, 39, 39}},
    {"IMAGE/VALARM11.BMP", {0, 0, 150, 180}}, {"IMAGE/VALARM12.BMP", {0, 0, 150, 180}},
    {"IMAGE/VAL12.BMP", {0, 0, 16, 16}},
};
const ShotPicture kStage2Shots[] = {
    {"IMAGE/VAL402.BMP", {0, 0, 40, 40}},     {"IMAGE/VAL405.BMP", {80, 0, 40, 40}},
    {"IMAGE/VAL405.BMP", {120, 0, 40, 40}},   {"IMAGE/VAL405.BMP", {160, 0, 40, 40}},
    {"IMAGE/VALL20.BMP", {0, 0, 20, 20}},     {"IMAGE/VAL20241.BMP", {0, 0, 20, 20}},
    {"IMAGE/VAL40L2.BMP", {0, 0, 39, 39}},    {"IMAGE/VAL3017A.BMP", {0, 0, 30, 30}},
    {"IMAGE/VAL3015A.BMP", {0, 0, 30, 30}},   {"IMAGE/VAL3018A.BMP", {0, 0, 30, 30}},
    {"IMAGE/VAL3016A.BMP", {0, 0, 30, 30}},   {"IMAGE/VALARM70.BMP", {0, 0, 120, 120}},
    {"IMAGE/VALARM71.BMP", {0, 0, 120, 120}}, {"IMAGE/VALARM72.BMP", {0, 0, 120, 120}},
    {"IMAGE/VALARM73.BMP", {0, 0, 60, 120}},  {"IMAGE/VALARM74.BMP", {0, 0, 60, 60}},
    {"IMAGE/VALARM75.BMP", {0, 0, 60, 60}},   {"IMAGE/VAL12.BMP", {0, 0, 16, 16}},
    {"IMAGE/VAL1.BMP", {0, 0, 16, 16}},
};
const ShotPicture kStage3Shots[] = {
    {"IMAGE/RAY4.BMP", {0, 0, 30, 30}},     {"IMAGE/RAY5.BMP", {0, 0, 40, 40}},
    {"IMAGE/RAY6.BMP", {0, 0, 50, 50}},     {"IMAGE/VALL3011.BMP", {0, 0, 30, 30}},
    {"IMAGE/VAL405.BMP", {120, 0, 40, 40}}, {"IMAGE/VALL20.BMP", {0, 0, 20, 20}},
    {"IMAGE/VAL20241.BMP", {0, 0, 20, 20}}, {"IMAGE/VAL40L1.BMP", {0, 0, 39, 39}},
    {"IMAGE/VAL3017A.BMP", {0, 0, 30, 30}}, {"IMAGE/VAL3015A.BMP", {0, 0, 30, 30}},
    {"IMAGE/VAL3018A.BMP", {0, 0, 30, 30}}, {"IMAGE/VAL3016A.BMP", {0, 0, 30, 30}},
    {"IMAGE/VAL13.BMP", {0, 0, 16, 16}},
};

struct StageShots {
  const char* background;
  std::vector<ShotPicture> shots;
};

std::vector<StageShots> Stages() {
  auto with = [](auto& own) {
    std::vector<ShotPicture> v(std::begin(own), std::end(own));
    v.insert(v.end(), std::begin(kPopcornShots), std::end(kPopcornShots));
    return v;
  };
  return {{"IMAGE/BACK/BBACK1S.BMP", with(kStage1Shots)},
          {"IMAGE/BACK/BBACK2S.BMP", with(kStage2Shots)},
          {"IMAGE/BACK/BBACK3S.BMP", with(kStage3Shots)}};
}

TEST(ShotColours, RimContrastSeesAShotOfTheBackgroundsOwnColour) {
  // The measure itself, on small made-up backgrounds: a violet rim is lost on a violet
  // nebula that covers a tenth of a black sky, stands out on the black sky alone, and a few
  // violet stars (under a twentieth of the sky) do not count against it.
  const Rgb violet{117, 72, 164};
  const Lab black = ToLab({6, 6, 14}), nebula = ToLab({110, 70, 160});
  auto sky = [&](int nebulaPixels) {
    std::vector<Lab> v(1000, black);
    std::fill(v.begin(), v.begin() + nebulaPixels, nebula);
    return v;
  };
  EXPECT_LT(RimContrast(violet, sky(100)), 5);
  EXPECT_GT(RimContrast(violet, sky(0)), kLeastRimContrast);
  EXPECT_GT(RimContrast(violet, sky(40)), kLeastRimContrast);
}

TEST(ShotColours, EveryEnemyShotStandsOutFromItsStagesBackgroundAndTheSparks) {
  const std::vector<Lab> sparks = VisibleLab(kSparks);
  ASSERT_FALSE(sparks.empty());
  for (const StageShots& stage : Stages()) {
    SCOPED_TRACE(stage.background);
    const std::vector<Lab> background = VisibleLab(stage.background);
    ASSERT_FALSE(background.empty());
    for (const ShotPicture& shot : stage.shots) {
      const zv::Picture p = MustLoadPicture(shot.name);
      ASSERT_GE(p.width, shot.rect.x0 + shot.rect.w) << shot.name;
      ASSERT_GE(p.height, shot.rect.y0 + shot.rect.h) << shot.name;
      const Rgb rim = RimColour(p, shot.rect);
      EXPECT_GE(RimContrast(rim, background), kLeastRimContrast)
          << shot.name << " at x " << shot.rect.x0 << ", rim colour " << rim.r << " " << rim.g
          << " " << rim.b;
      EXPECT_GE(RimContrast(rim, sparks), kLeastRimContrast)
          << shot.name << " at x " << shot.rect.x0 << " on the sparks, rim colour " << rim.r << " "
          << rim.g << " " << rim.b;
    }
  }
}

// The pictures a boss fight shows its boss in, every damage state of the three hulls: the
// sparks flash over all of them.
const char* const kBossHulls[] = {
    "IMAGE/BOSS/BOSS11.BMP",   "IMAGE/BOSS/BOSS71.BMP",   "IMAGE/BOSS/BOSS71_1.BMP",
    "IMAGE/BOSS/BOSS71_2.BMP", "IMAGE/BOSS/BOSS71_3.BMP", "IMAGE/BOSS/BOSS41.BMP",
    "IMAGE/BOSS/BOSS41_1.BMP", "IMAGE/BOSS/BOSS41_2.BMP", "IMAGE/BOSS/BOSS41_3.BMP",
};

// The colour a hull reads as from afar: the median of each channel over its visible pixels.
Rgb MedianColour(const zv::Picture& p) {
  std::vector<double> channel[3];
  for (std::uint32_t v : p.pixels) {
    if (v == 0) continue;
    const Rgb c = ColourOf(v);
    channel[0].push_back(c.r);
    channel[1].push_back(c.g);
    channel[2].push_back(c.b);
  }
  if (channel[0].empty()) return {0, 0, 0};
  double m[3];
  for (int i = 0; i < 3; ++i) {
    std::vector<double>& v = channel[i];
    const auto mid = v.begin() + static_cast<std::ptrdiff_t>((v.size() - 1) / 2);
    std::nth_element(v.begin(), mid, v.end());
    m[i] = *mid;
  }
  return {m[0], m[1], m[2]};
}

// What catches the eye in a spark: its pixels at least half as luminous as its brightest.
std::vector<Rgb> CoreColours(const zv::Picture& p) {
  double peak = 0;
  for (std::uint32_t v : p.pixels)
    if (v != 0) peak = std::max(peak, Luminance(ColourOf(v)));
  std::vector<Rgb> core;
  for (std::uint32_t v : p.pixels)
    if (v != 0 && Luminance(ColourOf(v)) >= 0.5 * peak) core.push_back(ColourOf(v));
  return core;
}

TEST(ShotColours, HullMedianAndSparkCoreOnSmallPictures) {
  // The median takes the middle of each channel on its own, so it may be no pixel of the
  // hull; transparent black is no part of the hull.
  zv::Picture hull;
  hull.width = 4;
  hull.height = 1;
  hull.pixels = {0x0ac81e, 0, 0x14645a, 0x1e963c};
  const Rgb m = MedianColour(hull);
  EXPECT_EQ(m.r, 20);
  EXPECT_EQ(m.g, 150);
  EXPECT_EQ(m.b, 60);
  // The core keeps the white pixel and the near-white one, not the dim rim around them.
  zv::Picture spark;
  spark.width = 4;
  spark.height = 1;
  spark.pixels = {0xffffff, 0xf0f8ff, 0x0a8cb4, 0};
  EXPECT_EQ(CoreColours(spark).size(), 2u);
}

TEST(ShotColours, EachSparkIsASmallBrightFlashOnEveryBossHull) {
  // Hundreds of sparks fill the boss while the missiles strike it: each is a few pixels, so
  // that together they do not bury the enemy's shots, and bright, so that each reads as a hit
  // and not as dust.
  const zv::Picture p = MustLoadPicture(kSparks);
  int lit = 0, brightest = 0;
  for (std::uint32_t v : p.pixels) {
    if (v == 0) continue;
    ++lit;
    brightest = std::max({brightest, static_cast<int>(v >> 16 & 0xFF),
                          static_cast<int>(v >> 8 & 0xFF), static_cast<int>(v & 0xFF)});
  }
  EXPECT_GT(lit, 0);
  EXPECT_LE(lit, 16);
  EXPECT_GE(brightest, 220);

  // Its core stands well off the colour of every hull it flashes on, the teal and the slate
  // ones included.
  const std::vector<Rgb> core = CoreColours(p);
  ASSERT_FALSE(core.empty());
  for (const char* name : kBossHulls) {
    const Lab hull = ToLab(MedianColour(MustLoadPicture(name)));
    const Rgb* nearest = &core[0];
    for (const Rgb& c : core)
      if (DeltaE(ToLab(c), hull) < DeltaE(ToLab(*nearest), hull)) nearest = &c;
    EXPECT_GE(DeltaE(ToLab(*nearest), hull), 40)
        << name << ": core pixel " << nearest->r << " " << nearest->g << " " << nearest->b;
  }
}

// The ship's colours: hues from cyan (180) to blue (240), with a little room either side.
// Greys and whites have no hue to speak of and are the ship's too.
bool ShipHue(const Hsv& c) {
  return c.h >= 170 && c.h <= 250;
}

TEST(ShotColours, EverythingTheShipFiresIsBlueCyanOrWhite) {
  // Warm colours, pink, purple and green are the enemies'.
  const char* const pictures[] = {
      "IMAGE/RAY1.BMP",
      "IMAGE/RAY2.BMP",
      "IMAGE/RAY11.BMP",
      "IMAGE/RAY22.BMP",
      "IMAGE/SFLH6.BMP",
      "IMAGE/SFLH7.BMP",
      "IMAGE/SFLH8.BMP",
      "IMAGE/SFLH11.BMP",
      "IMAGE/SFLH22.BMP",
      "IMAGE/SFLH33.BMP",
      "IMAGE/FLW1_3.BMP",
      "IMAGE/FLW2_1.BMP",
      "IMAGE/FLW3_2.BMP",
      "IMAGE/FLW11.BMP",
      "IMAGE/FLW22.BMP",
      "IMAGE/FLW33.BMP",
      "IMAGE/SFLHV1.BMP",
      "IMAGE/SFLHV2.BMP",
      "IMAGE/FLHST12.BMP",
      "IMAGE/FLHST2.BMP",
      "IMAGE/FLHST22.BMP",
      "IMAGE/FLHST3.BMP",
      "IMAGE/FLHST33.BMP",
      "IMAGE/FBOM1.BMP",
      "IMAGE/MYRCL51G.BMP",
      "IMAGE/MYRCL55G.BMP",
      "IMAGE/MYRCL60G.BMP",
      // The sparks fall among the enemy's shots and are never to be taken for them.
      kSparks,
  };
  for (const char* name : pictures) {
    const zv::Picture p = MustLoadPicture(name);
    int coloured = 0, outside = 0;
    for (std::uint32_t v : p.pixels) {
      if (v == 0) continue;
      const Hsv c = ToHsv(ColourOf(v));
      if (c.s < 0.3 || c.v < 0.25) continue;
      ++coloured;
      if (!ShipHue(c)) ++outside;
    }
    EXPECT_GT(coloured, 0) << name;
    EXPECT_EQ(outside, 0) << name << ": " << outside << " of " << coloured
                          << " coloured pixels are not blue, cyan or white";
  }
}

TEST(ShotColours, NoEnemyShotWearsTheShipsColours) {
  // An enemy shot is read by the colour of its rim (its core is near white in every shot):
  // that colour is never the ship's blue or cyan, however light.
  for (const StageShots& stage : Stages())
    for (const ShotPicture& shot : stage.shots) {
      const Hsv rim = ToHsv(RimColour(MustLoadPicture(shot.name), shot.rect));
      EXPECT_FALSE(rim.s >= 0.2 && ShipHue(rim))
          << shot.name << " at x " << shot.rect.x0 << ": rim hue " << rim.h << ", saturation "
          << rim.s;
    }
}

}  // namespace
