// Text on the back surface: a font of the requested height, colours, and the credits' line.
#include "platform/draw/zv_draw_text.h"

#include <cstring>

#include "platform/draw/draw_surfaces.h"
#include "platform/draw/zv_draw.h"
#include "platform/media/text/text_font.h"

zv::Surface* TextDC = nullptr;
int TextFont = 0;
std::uint32_t TextColor = 0, TextBkColor = 0;

namespace {

// Both of the game's face names map to the installed Gothic font.
constexpr const char* kFaceNames[] = {"標準明朝", "標準ゴシック"};

// The font, which the start-up may be reading on a worker thread (StartFontSetUp). It lives
// as long as the program: a read still running when the program ends has it to finish into.
TextFontCache& FontCache() {
  static TextFontCache* fonts = new TextFontCache;
  return *fonts;
}

// The font for the main thread's text, once any reading of it has finished.
TextFontCache& Fonts() {
  FinishFontRead();
  return FontCache();
}

// The colours of the text being drawn: a fresh surface context draws black on white, opaque.
struct TextColours {
  std::uint32_t text = 0x000000;
  std::uint32_t background = 0xFFFFFF;
  bool transparent = false;
};
TextColours gColours;

// Colours come as 0x00BBGGRR; pictures hold 0x00RRGGBB.
std::uint32_t ToRgb(std::uint32_t bgr) {
  return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

}  // namespace

void LoadTextFont() {
  if (!FontCache().Loaded()) FontCache().Load(FindGothicFontPath());
}

void zvDraw::BeginText(int face, int height, int angle, int bold, int italic, int underline) {
  // Without the font block (the screen set-up never ran) the text stays undrawn.
  if (!LogFontBuffer) return;
  LogFont& f = *LogFontBuffer;
  if (face == 0 || face == 1) {
    std::memset(f.faceName, 0, sizeof f.faceName);
    std::strncpy(f.faceName, kFaceNames[face], sizeof f.faceName - 1);
  }
  f.height = height;
  f.width = 0;
  f.escapement = angle * 10;
  f.weight = bold == 1 ? 700 : bold == 0 ? 400 : 0;
  f.italic = static_cast<std::uint8_t>(italic);
  f.underline = static_cast<std::uint8_t>(underline);
  f.charSet = kShiftJisCharset;
  TextFont = Fonts().Loaded() ? 1 : 0;
  TextDC = GetBackSurface();
  gColours = TextColours{};
}

void zvDraw::SetTextColors(std::uint32_t text, std::uint32_t background, int transparent) {
  TextColor = text;
  TextBkColor = background;
  gColours = {ToRgb(text), ToRgb(background), transparent != 0};
}

void zvDraw::PutText(int x, int y, const char* text) {
  if (!TextDC || !TextFont || !LogFontBuffer || !text) return;
  const LogFont& f = *LogFontBuffer;
  const TextStyle style{f.height, f.weight, f.italic != 0, f.underline != 0};
  TextImage image;
  if (!Fonts().Render(style, text, gColours.text, gColours.background, !gColours.transparent,
                      image)) {
    return;
  }
  DrawTextImage(*TextDC, image, x, y, f.escapement);
}

void zvDraw::EndText() {
  TextDC = nullptr;
  TextFont = 0;
}

void zvDraw::PutTextLine(int x, int y, const char* text) {
  // The credits' style: the Gothic face 12 pixels high, white on a dark-blue box.
  BeginText(1, 12, 0, 0, 0, 0);
  SetTextColors(0xFFFFFF, 0x800000, 0);
  PutText(x, y, text);
  EndText();
}
