#pragma once
// The generator's own 5x7 pixel font, for every word and digit painted on a picture.
#include <string_view>

#include "canvas.h"

namespace art {

constexpr int kGlyphW = 5;
constexpr int kGlyphH = 7;

// Whether font pixel (col, row) of the glyph for ch is set; unknown characters are blank.
bool GlyphPixel(char ch, int col, int row);

// Width in font pixels of a text with one font pixel between glyphs.
int TextWidth(std::string_view text, int gap = 1);

// A text as a coverage layer, each font pixel a scale x scale block, with `pad` empty pixels
// around it. With `round` > 0 the block corners are softened (for large lettering).
Layer TextLayer(std::string_view text, int scale, int pad, int gap = 1, float round = 0);

struct TextStyle {
  Rgb top{1, 1, 1};     // fill at the top of the letters
  Rgb bottom{1, 1, 1};  // fill at the bottom
  Rgb outline{0.08f, 0.08f, 0.12f};
  float outlineWidth = 0;  // pixels; 0 for none
  // A hard outline: the letters grown by whole pixels (outlineWidth of them, rounded), with no
  // soft edge, for small print that must stay sharp and keep inside a tight cell.
  bool crispOutline = false;
  Rgb glow{0, 0, 0};
  float glowRadius = 0;  // 0 for none
  float glowStrength = 0.8f;
  int shadow = 0;  // drop shadow offset in pixels, down and right; 0 for none
  float round = 0;
  int gap = 1;
  // Chrome: the fill runs from `top` to `top` * 0.6 down to a sharp horizon at mid height,
  // then from `horizon` up to `bottom`, like polished metal reflecting the sky.
  bool chrome = false;
  Rgb horizon{0, 0, 0};
};

// Paints text with its top-left font pixel at (x, y).
void DrawText(Canvas& c, int x, int y, std::string_view text, int scale, const TextStyle& style);
// Paints text centred on the vertical line cx.
void DrawTextCentred(Canvas& c, int cx, int y, std::string_view text, int scale,
                     const TextStyle& style);

}  // namespace art
