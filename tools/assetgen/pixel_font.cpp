/*
 * Renders text with a built-in 5x7 bitmap font and paints it on a canvas with optional glow,
 * outline, drop shadow and gradient fill. Find looks up a glyph and GlyphPixel reads one font
 * pixel from it. TextLayer expands each lit font pixel into a scale x scale coverage block inside
 * a padded Layer. DrawText builds that layer once and derives glow, outline and shadow from it. It
 * then composites glow, shadow, outline and fill in that order. Each glyph advances kGlyphW + gap
 * font pixels, so TextWidth and TextLayer agree on layout.
 */
#include "pixel_font.h"

#include <algorithm>
#include <cmath>

#include "shapes.h"

namespace art {

namespace {

// Each of the kGlyphH rows is a kGlyphW-character string; GlyphPixel indexes rows[row][col]
// directly, so every row must have that length.
struct Glyph {
  char ch;
  const char* rows[kGlyphH];
};

// '#' marks a lit font pixel.
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'&', {".##..", "#..#.", "#.#..", ".#...", "#.#.#", "#..#.", ".##.#"}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
};

// Lowercase folds to uppercase so both cases share a glyph; a character missing from the table
// gives nullptr, which GlyphPixel treats as blank.
const Glyph* Find(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  for (const Glyph& g : kGlyphs)
    if (g.ch == ch) return &g;
  return nullptr;
}

}  // namespace

bool GlyphPixel(char ch, int col, int row) {
  // The range check runs before the lookup, so rows[row][col] never leaves the glyph.
  if (col < 0 || row < 0 || col >= kGlyphW || row >= kGlyphH) return false;
  const Glyph* g = Find(ch);
  return g != nullptr && g->rows[row][col] == '#';
}

int TextWidth(std::string_view text, int gap) {
  if (text.empty()) return 0;
  // The trailing gap is dropped: "AB" with gap 1 is 2 * 6 - 1 = 11 font pixels.
  return static_cast<int>(text.size()) * (kGlyphW + gap) - gap;
}

Layer TextLayer(std::string_view text, int scale, int pad, int gap, float round) {
  // Text size is scaled, then pad is added on each side: "AB" at scale 3 with pad 4 gives 11*3+8 =
  // 41 by 7*3+8 = 29.
  Layer l(TextWidth(text, gap) * scale + 2 * pad, kGlyphH * scale + 2 * pad);
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < kGlyphH; ++row)
      for (int col = 0; col < kGlyphW; ++col) {
        if (!GlyphPixel(text[i], col, row)) continue;
        // Gaps between glyphs stay empty because only lit font pixels are written.
        const int x0 = pad + (static_cast<int>(i) * (kGlyphW + gap) + col) * scale;
        const int y0 = pad + row * scale;
        for (int y = 0; y < scale; ++y)
          for (int x = 0; x < scale; ++x) l.At(x0 + x, y0 + y) = 1;
      }
  if (round > 0) {
    // Blur and re-threshold: joined blocks stay joined, outer corners turn round.
    Blur(l, static_cast<int>(round * 2));
    // Coverage below 0.38 becomes 0 and above 0.62 becomes 1, so the edge sits near half coverage
    // with a short anti-aliased ramp.
    for (float& v : l.v) v = Smooth(0.38f, 0.62f, v);
  }
  return l;
}

void DrawText(Canvas& c, int x, int y, std::string_view text, int scale, const TextStyle& st) {
  // The pad must hold the outline and glow spread plus the shadow offset, or they would be cut off
  // at the layer's edge.
  const int pad = static_cast<int>(std::ceil(st.outlineWidth + st.glowRadius)) + 2 + st.shadow;
  const Layer body = TextLayer(text, scale, pad, st.gap, st.round);
  // Shifting by pad puts the first font pixel at (x, y).
  const int ox = x - pad, oy = y - pad;
  if (st.glowRadius > 0) {
    Layer glow = body;
    Blur(glow, static_cast<int>(st.glowRadius));
    // Glow is added rather than composited over, at twice glowStrength, so it brightens what lies
    // beneath.
    AddLayer(c, glow, st.glow, st.glowStrength * 2, ox, oy);
  }
  Layer outline;
  if (st.outlineWidth > 0 && st.crispOutline) {
    outline = body;
    // Each step is a 3x3 max dilation read from a copy of the previous pass, growing the shape by
    // one pixel; an outlineWidth of 1.6 rounds to 2 steps.
    for (int step = 0; step < static_cast<int>(std::lround(st.outlineWidth)); ++step) {
      const Layer before = outline;
      for (int yy = 0; yy < outline.h; ++yy)
        for (int xx = 0; xx < outline.w; ++xx)
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
              outline.At(xx, yy) = std::max(outline.At(xx, yy), before.Get(xx + dx, yy + dy));
    }
  } else if (st.outlineWidth > 0) {
    outline = body;
    // Blurring wide and thresholding low (0.02 to 0.12) turns faint blurred coverage solid, which
    // spreads the shape outward with a soft edge.
    Blur(outline, static_cast<int>(std::ceil(st.outlineWidth * 1.5f)));
    for (float& v : outline.v) v = Smooth(0.02f, 0.12f, v);
  }
  if (st.shadow > 0) {
    // When an outline exists the shadow uses its silhouette, so the shadow matches the outermost
    // shape.
    const Layer& s = st.outlineWidth > 0 ? outline : body;
    for (int yy = 0; yy < s.h; ++yy)
      for (int xx = 0; xx < s.w; ++xx)
        c.Over(ox + xx + st.shadow, oy + yy + st.shadow, {0.03f, 0.03f, 0.05f}, s.At(xx, yy));
  }
  if (st.outlineWidth > 0)
    for (int yy = 0; yy < outline.h; ++yy)
      for (int xx = 0; xx < outline.w; ++xx)
        c.Over(ox + xx, oy + yy, st.outline, outline.At(xx, yy));
  const float h = static_cast<float>(kGlyphH * scale);
  for (int yy = 0; yy < body.h; ++yy) {
    // t is 0 at the first font row and 1 at the last, and pad rows clamp. At scale 3, h is 21, so
    // row pad + 10 gets t = 10/20 = 0.5.
    const float t = Clamp01((yy - pad) / std::max(h - 1, 1.0f));
    Rgb fill = Mix(st.top, st.bottom, t);
    // The fill breaks at t = 0.5. The top half dims from top to 62% of top, and the bottom half
    // restarts at horizon, which gives a hard line.
    if (st.chrome)
      fill = t < 0.5f ? Mix(st.top, st.top * 0.62f, t / 0.5f)
                      : Mix(st.horizon, st.bottom, (t - 0.5f) / 0.5f);
    for (int xx = 0; xx < body.w; ++xx) c.Over(ox + xx, oy + yy, fill, body.At(xx, yy));
  }
}

void DrawTextCentred(Canvas& c, int cx, int y, std::string_view text, int scale,
                     const TextStyle& style) {
  // Integer division rounds the half-width down.
  DrawText(c, cx - TextWidth(text, style.gap) * scale / 2, y, text, scale, style);
}

}  // namespace art
