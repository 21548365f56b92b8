#pragma once
// State of the text output on the back surface and of the font list (the operations are
// zvDraw's, in platform/draw/zv_draw.h).
#include <cstdint>

namespace zv {
struct Surface;
}

// The font description that zvDraw::BeginText fills for every text; the fields it does not set
// stay 0. Allocated zero-filled by zvDraw::InitFontList, freed by zvDraw::FreeFontBuffer.
struct LogFont {
  std::int32_t height;
  std::int32_t width;
  std::int32_t escapement;  // tenths of a degree, counter-clockwise
  std::int32_t orientation;
  std::int32_t weight;  // 700 bold, 400 normal, 0 the default
  std::uint8_t italic;
  std::uint8_t underline;
  std::uint8_t strikeOut;
  std::uint8_t charSet;
  std::uint8_t outPrecision;
  std::uint8_t clipPrecision;
  std::uint8_t quality;
  std::uint8_t pitchAndFamily;
  char faceName[32];
};
static_assert(sizeof(LogFont) == 60);

constexpr std::uint8_t kShiftJisCharset = 128;
constexpr std::uint8_t kSymbolCharset = 2;
constexpr std::uint8_t kAnsiCharset = 0;

extern LogFont* LogFontBuffer;

// The picture text is drawn on between zvDraw::BeginText and zvDraw::EndText (the back
// surface), or null; and whether a font is ready for it.
extern zv::Surface* TextDC;
extern int TextFont;
// The colours last given to zvDraw::SetTextColors (0x00BBGGRR).
extern std::uint32_t TextColor, TextBkColor;

// Reads the font file that text is drawn with (done once, at start-up, so the first text of
// the game does not wait for it).
void LoadTextFont();

// Sets going, once in the program and on worker threads, the font set-up that touches no state
// of the game: reading the font (LoadTextFont) and asking the system for its installed faces,
// so that it runs beside the rest of the start-up. The text waits for the font
// (FinishFontRead) before it uses it, and the font list for the faces.
void StartFontSetUp();
void FinishFontRead();

// One installed font face as the font list records it.
struct FontEntry {
  char faceName[33];
  int charsetClass;  // 1 Shift-JIS, 3 symbol, 2 any other; -1 for an empty entry
  std::uint8_t charset;
};
constexpr int kFontTableSize = 200;
extern FontEntry FontTable[kFontTableSize];
extern int FontCount;

// Records one installed face (face name, charset byte); 0 to stop the listing once the table
// is full, else 1.
int EnumFontCallback(const char* faceName, std::uint8_t charset);
