// The title picture, the ending's caption and closing pictures, the ranking heading, the
// continue prompt and the HUD's digits and label.
#include <algorithm>

#include "art_kit.h"
#include "bmp_file.h"
#include "painters.h"
#include "pixel_font.h"

namespace art {

namespace {

TextStyle LogoStyle() {
  TextStyle st;
  st.chrome = true;
  st.top = Hex(0xf4fbff);
  st.horizon = Hex(0x1c3c8c);
  st.bottom = Hex(0x8ee0ff);
  st.outline = Hex(0x0a1030);
  st.outlineWidth = 3;
  st.glow = Hex(0x2a6cff);
  st.glowRadius = 12;
  st.glowStrength = 0.6f;
  st.round = 1.6f;
  st.shadow = 3;
  return st;
}

TextStyle Gold(float outline = 2) {
  TextStyle st;
  st.top = Hex(0xfff4c0);
  st.bottom = Hex(0xe08a18);
  st.outline = Hex(0x301000);
  st.outlineWidth = outline;
  st.round = 0.8f;
  return st;
}

// The dark edge of the HUD's small print.
constexpr Rgb kSmallPrintOutline = Hex(0x0c1226);

TextStyle Plain(std::uint32_t colour, float outline = 1.2f) {
  TextStyle st;
  st.top = Hex(colour);
  st.bottom = Hex(colour) * 0.8f;
  st.outline = Hex(0x080810);
  st.outlineWidth = outline;
  return st;
}

// A planet's rim across the bottom of a picture, lit from behind.
void PlanetRim(Canvas& c, float cx, float cy, float r, Rgb land, Rgb air) {
  Fill(
      c, Around({cx, cy}, r, r),
      [&](Vec p) {
        return SdCircle(p, {cx, cy}, r);
      },
      [&](const Sample& s) {
        const float n = Fbm(s.p.x * 0.02f, s.p.y * 0.05f, 4, 91);
        const float lit = Clamp01(1 + s.d / 60);
        return Mix(land * (0.35f + 0.5f * n), air * 0.9f, lit * lit * 0.7f);
      });
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float d = Length(Vec{x + 0.5f, y + 0.5f} - Vec{cx, cy}) - r;
      if (d > 0 && d < 40) c.Add(x, y, air, 0.8f * std::pow(1 - d / 40, 2.2f));
    }
}

void ShipWithFlame(Canvas& c, Vec centre, float scale) {
  const Canvas ship = PlayerShipPicture(scale);
  const Vec corner = centre - Vec{ship.width() / 2.0f, ship.height() / 2.0f};
  for (float x : {24.0f, 36.0f}) {
    const Vec n = corner + Vec{x * scale, 63 * scale};
    GlowEllipse(c, n + Vec{0, 16 * scale}, 7 * scale, 22 * scale, Hex(0x3070ff), 0.7f, 1.6f);
    GlowEllipse(c, n + Vec{0, 8 * scale}, 3 * scale, 11 * scale, {1, 1, 1}, 0.9f, 1.4f);
  }
  c.Paste(ship, static_cast<int>(corner.x), static_cast<int>(corner.y));
}

// The closing pictures are drawn below the black starfield of the ending: their top rows fade
// into it instead of meeting it at a hard edge. Exact black is transparent and an opaque
// pixel has no darker shade than the floor, so the last part of the fade, below the floor,
// is an ordered dither of floor-dark pixels thinning out into the transparent black, through
// which the ending's falling stars show.
constexpr int kFadeRows = 96;
void FadeTopIntoBlack(Canvas& c, int rows) {
  constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr float kFloor = kDarkestOpaque / 255.0f;
  for (int y = 0; y < std::min(rows, c.height()); ++y) {
    const float k = Smooth(0, static_cast<float>(rows), y + 0.5f);
    for (int x = 0; x < c.width(); ++x) {
      Px& p = c.At(x, y);
      const float top = std::max({p.r, p.g, p.b});
      if (top * k >= kFloor) {
        p = {p.r * k, p.g * k, p.b * k, p.a};
        continue;
      }
      // A pixel this dark shows at the floor, as the picture would lift it, as often as its
      // faded brightness asks.
      const float often = std::max(top, kFloor) * k / kFloor;
      if (often > (kBayer[y % 4][x % 4] + 0.5f) / 16) {
        const float toFloor = top > 0 ? kFloor / top : 0;
        p = {p.r * toFloor, p.g * toFloor, p.b * toFloor, 1};
      } else {
        p = {};
      }
    }
  }
}

}  // namespace

void PaintStarrySky(Canvas& c, std::uint32_t seed) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const float n = Fbm(x / 120.0f, y / 120.0f, 5, seed);
      const float m = Fbm(x / 60.0f + 9, y / 60.0f, 4, seed + 1);
      Rgb col = Mix(Hex(0x04060e), Hex(0x1a1440), Smooth(0.45f, 0.8f, n));
      col = col + Hex(0x10304a) * Smooth(0.55f, 0.85f, m);
      c.Over(x, y, col, 1);
    }
  Dice dice(seed);
  for (int i = 0; i < c.width() * c.height() / 700; ++i) {
    const Vec p{dice.Uniform(0, c.width()), dice.Uniform(0, c.height())};
    const float b = dice.Uniform(0.2f, 1.0f);
    Glow(c, p, 1.4f, dice.Chance(0.3f) ? Hex(0xb0c8ff) : Rgb{1, 1, 1}, b, 1.2f);
    if (b > 0.95f) Sparkle(c, p, 7, 4, 0, Hex(0xd0e0ff), 0.6f);
  }
}

void PaintTitle(Canvas& c, int) {
  PaintStarrySky(c, 7);
  PlanetRim(c, 180, 980, 620, Hex(0x1a3a6a), Hex(0x4aa0ff));
  Glow(c, {300, 372}, 90, Hex(0xffa050), 0.5f, 2.2f);
  Sparkle(c, {300, 368}, 60, 6, Rad(8), Hex(0xffe0b0), 0.8f);
  ShipWithFlame(c, {180, 262}, 2.1f);
  DrawTextCentred(c, 180, 44, "ZORVANT", 7, LogoStyle());
  TextStyle sub = Gold(1.5f);
  sub.gap = 2;
  sub.top = Hex(0xffffff);
  sub.bottom = Hex(0xffb040);
  DrawTextCentred(c, 180, 112, "SHOOTING GAME", 2, sub);
  DrawTextCentred(c, 180, 396, "PRESS ENTER", 2, Plain(0xffffff, 1.5f));
  DrawTextCentred(c, 180, 424, "K: KEYBOARD    M: MOUSE", 1, Plain(0xa8c8ff, 1.0f));
  // The keys of play, for a player who has not read the README, in the same small print.
  DrawTextCentred(c, 180, 444, "SHIFT/C: GUN   V: WIDE   B: FAN", 1, Plain(0xa8c8ff, 1.0f));
  DrawTextCentred(c, 180, 458, "N: MISSILES   M: BOMBS   S: PAUSE", 1, Plain(0xa8c8ff, 1.0f));
}

void PaintClosingPicture(Canvas& c, int variant) {
  PaintStarrySky(c, 50 + variant);
  if (variant == 1) {
    // Homeward: the ship heads for a blue world as its sun rises.
    PlanetRim(c, 180, 860, 520, Hex(0x204a80), Hex(0x60c0ff));
    Glow(c, {250, 342}, 120, Hex(0xffc070), 0.6f, 2.0f);
    Sparkle(c, {250, 340}, 90, 8, Rad(12), Hex(0xfff0d0), 0.9f);
    ShipWithFlame(c, {150, 170}, 1.6f);
  } else {
    DrawTextCentred(c, 180, 150, "THE END", 6, Gold(2.5f));
    DrawTextCentred(c, 180, 250, "THANK YOU FOR PLAYING", 2, Plain(0xd8e8ff, 1.5f));
    ShipWithFlame(c, {180, 370}, 0.9f);
  }
  FadeTopIntoBlack(c, kFadeRows);
}

void PaintEndingCaption(Canvas& c, int) {
  DrawTextCentred(c, 150, 18, "MISSION COMPLETE", 3, Gold(2));
  DrawTextCentred(c, 150, 64, "WELL DONE, PILOT!", 2, Plain(0xd0e8ff, 1.5f));
}

void PaintRankingHeading(Canvas& c, int) {
  // Drawn 20 pixels left of the field: everything stays within x 20..380.
  TextStyle st = Gold(2.5f);
  st.glow = Hex(0xff9020);
  st.glowRadius = 8;
  st.glowStrength = 0.5f;
  DrawTextCentred(c, 200, 18, "RANKING", 6, st);
  Fill(
      c, Whole(c),
      [](Vec p) {
        return SdBox(p, {200, 84}, 160, 1.5f);
      },
      [](const Sample& s) {
        return Mix(Hex(0xfff0b0), Hex(0xc07010), Clamp01(std::fabs(s.p.x - 200) / 160));
      });
  for (float x : {40.0f, 360.0f}) Sparkle(c, {x, 84}, 12, 4, 0, Hex(0xffe0a0), 0.9f);
}

void PaintContinuePrompt(Canvas& c, int) {
  Fill(
      c, Whole(c),
      [](Vec p) {
        return SdBox(p, {100, 50}, 99, 49, 8);
      },
      [](const Sample& s) {
        const Rgb panel = Mix(Hex(0x18244a), Hex(0x0c1228), Clamp01(s.p.y / 100));
        return s.d > -2.5f ? Hex(0x50a0ff) : panel;
      });
  DrawTextCentred(c, 100, 14, "CONTINUE?", 3, Gold(2));
  DrawTextCentred(c, 100, 52, "PRESS Y", 2, Plain(0xffffff, 1.5f));
  DrawTextCentred(c, 100, 80, "T: TITLE", 1, Plain(0x90b0e0, 1.0f));
}

void PaintHudSheet(Canvas& c, int) {
  // Only the row y 70..80 is read: small digits 0-9 at x = 7d + 8, seven star streaks at
  // x = 139 + 3k, and the life label at x 200..224. The HUD lies over bosses and explosions
  // as bright as the digits, so the small print has a hard dark outline of one pixel: a
  // 5x7 letter with its outline fills a 7x9 cell.
  TextStyle digit = Plain(0xe8f4ff, 1);
  digit.bottom = Hex(0x90c0ff);
  digit.outline = kSmallPrintOutline;
  digit.crispOutline = true;
  for (int d = 0; d < 10; ++d) {
    const char ch[2] = {static_cast<char>('0' + d), 0};
    DrawText(c, 7 * d + 8 + 1, 71, ch, 1, digit);
  }
  const Rgb streak[7] = {Hex(0xffffff), Hex(0xa0c8ff), Hex(0x80e0ff), Hex(0xfff0a0),
                         Hex(0xffb0e0), Hex(0xc0a0ff), Hex(0x8090c0)};
  for (int k = 0; k < 7; ++k)
    for (int y = 0; y < 10; ++y) {
      const float t = (y + 1) / 10.0f;  // the head of a falling streak is at its bottom
      const float b = (0.35f + 0.65f * t * t) * (k == 6 ? 0.6f : 1.0f);
      c.Over(139 + 3 * k + 1, 70 + y, streak[k] * b, 1);
      c.Over(139 + 3 * k, 70 + y, streak[k] * (b * 0.35f), t);
      c.Over(139 + 3 * k + 2, 70 + y, streak[k] * (b * 0.35f), t);
    }
  // The label's letters are set one pixel apart by their inked columns (the I is narrower),
  // so that the word and its outline fit the 24-pixel cell.
  TextStyle label = Plain(0xffa060, 1);
  label.bottom = Hex(0xff5030);
  label.outline = kSmallPrintOutline;
  label.crispOutline = true;
  const struct {
    char ch;
    int x;
  } letters[] = {{'L', 201}, {'I', 206}, {'F', 211}, {'E', 217}};
  for (const auto& l : letters) {
    const char ch[2] = {l.ch, 0};
    DrawText(c, l.x, 71, ch, 1, label);
  }
}

void PaintBigDigits(Canvas& c, int) {
  // Each 20x25 cell keeps a clear pixel on every side, so that the score's digits, drawn
  // side by side, never run into one another.
  TextStyle st;
  st.top = Hex(0xffffff);
  st.bottom = Hex(0x70c0ff);
  st.outline = Hex(0x081040);
  st.outlineWidth = 1;
  st.crispOutline = true;
  st.round = 0.7f;
  for (int d = 0; d < 10; ++d) {
    Canvas cell(20, 25);
    const char ch[2] = {static_cast<char>('0' + d), 0};
    DrawText(cell, 3, 2, ch, 3, st);
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 20; ++x)
        if (x == 0 || y == 0 || x == 19 || y == 24) cell.At(x, y) = Px{};
    c.Paste(cell, 20 * d, 0);
  }
}

}  // namespace art
