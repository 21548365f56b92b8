// Text on the back surface through the game's interface, and the formatted strings.
#include "platform/draw/zv_draw_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/draw/draw_surfaces.h"
#include "platform/draw/zv_draw.h"
#include "platform/media/pictures/png_writer.h"
#include "platform/media/text/text_font.h"
#include "platform/system/zv_system.h"
#include "sound/sound_fixture.h"

namespace {

class TextTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    if (FindGothicFontPath().empty()) GTEST_SKIP() << "no Gothic font installed";
    OpenScreen();
    zvDraw::ClearScreen();
    back = GetBackSurface();
    ASSERT_NE(back, nullptr);
  }
  // Counts the pixels of the rectangle [x0, x1) x [y0, y1) that satisfy `test`.
  template <class Test>
  int Count(int x0, int y0, int x1, int y1, Test test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += test(back->GetRgb(x, y));
    }
    return n;
  }
  static bool Blue(std::uint32_t rgb) { return rgb == 0x000080; }
  static bool White(std::uint32_t rgb) { return (rgb & 0xC0C0C0) == 0xC0C0C0; }
  static bool Black(std::uint32_t rgb) { return rgb == 0; }

  zv::Surface* back = nullptr;
};

TEST_F(TextTest, CreditLineIsWhiteOnDarkBlueWhereItWasPut) {
  zvDraw::PutTextLine(60, 180, "(C) 1998 ZORVANT PROJECT");
  // The box is the line's cell: 12 pixels high from y 180, starting at x 60.
  const int blue = Count(60, 180, 360, 192, Blue);
  const int white = Count(60, 180, 360, 192, White);
  EXPECT_GT(blue, 600);
  EXPECT_GT(white, 80);
  EXPECT_TRUE(Blue(back->GetRgb(60, 180)));
  EXPECT_TRUE(Blue(back->GetRgb(60, 191)));
  // Nothing outside it.
  EXPECT_EQ(Count(0, 0, 360, 180, Black), 360 * 180);
  EXPECT_EQ(Count(0, 192, 360, 600, Black), 360 * 408);
  EXPECT_EQ(Count(0, 180, 60, 192, Black), 60 * 12);
  int right = 60;
  while (right < 360 && Blue(back->GetRgb(right, 185)) + White(back->GetRgb(right, 185)) +
                            !Black(back->GetRgb(right, 185))) {
    ++right;
  }
  EXPECT_GT(right, 60 + 24 * 5) << "about six pixels a character";
  EXPECT_EQ(Count(right, 180, 360, 192, Black), (360 - right) * 12);

  // For a person to look at: the seven lines of the ending's credits.
  for (int i = 1; i < 7; ++i) zvDraw::PutTextLine(60, 180 + 20 * i, "標準ゴシック LINE 2 (1996)");
  WritePng(testing::TempDir() + "credit_lines.png", back->Row32(0), 360, 600, back->pitchBytes / 4);
}

TEST_F(TextTest, EmptyLineDrawsNothing) {
  zvDraw::PutTextLine(60, 180, "");
  EXPECT_EQ(Count(0, 0, 360, 600, Black), 360 * 600);
}

TEST_F(TextTest, LineTooWideIsCutAtTheEdge) {
  const std::string wide(200, 'W');
  zvDraw::PutTextLine(300, 594, wide.c_str());
  // Drawn up to the last column and the last row, nowhere else (no wrap to the left side).
  EXPECT_TRUE(!Black(back->GetRgb(359, 594)));
  EXPECT_TRUE(!Black(back->GetRgb(359, 599)));
  EXPECT_EQ(Count(0, 0, 300, 600, Black), 300 * 600);
  EXPECT_EQ(Count(0, 0, 360, 594, Black), 360 * 594);
  // Text put left of or above the picture shows only its part inside.
  zvDraw::PutTextLine(-30, -6, wide.c_str());
  EXPECT_TRUE(!Black(back->GetRgb(0, 0)));
  EXPECT_EQ(Count(0, 6, 300, 594, Black), 300 * 588);
}

TEST_F(TextTest, ColoursAndTransparency) {
  // Blue box behind: transparent red text leaves the box; opaque text brings its own.
  zvDraw::PutTextLine(10, 10, "MMMMMMMMMM");
  zvDraw::BeginText(1, 12, 0, 0, 0, 0);
  zvDraw::SetTextColors(0x0000FF, 0x00FF00, 1);  // red text, (unused) green background
  EXPECT_EQ(TextColor, 0x0000FFu);
  EXPECT_EQ(TextBkColor, 0x00FF00u);
  zvDraw::PutText(10, 10, "IIIIIIIIII");
  zvDraw::EndText();
  EXPECT_EQ(Count(0, 0, 360, 600, [](std::uint32_t p) { return p == 0x00FF00; }), 0);
  EXPECT_GT(Count(10, 10, 360, 22, [](std::uint32_t p) { return (p >> 16) > 0xC0; }), 10);
  EXPECT_GT(Count(10, 10, 360, 22, Blue), 100);

  // A fresh text starts black on white, opaque.
  zvDraw::BeginText(0, 16, 0, 1, 0, 0);
  zvDraw::PutText(10, 100, "Default");
  zvDraw::EndText();
  EXPECT_GT(Count(10, 100, 360, 116, [](std::uint32_t p) { return p == 0xFFFFFF; }), 200);
}

TEST_F(TextTest, BeginTextFillsTheFontBlock) {
  zvDraw::BeginText(0, -20, 45, 1, 1, 1);
  EXPECT_STREQ(LogFontBuffer->faceName, "標準明朝");
  EXPECT_EQ(LogFontBuffer->height, -20);
  EXPECT_EQ(LogFontBuffer->escapement, 450);
  EXPECT_EQ(LogFontBuffer->weight, 700);
  EXPECT_EQ(LogFontBuffer->italic, 1);
  EXPECT_EQ(LogFontBuffer->underline, 1);
  EXPECT_EQ(LogFontBuffer->charSet, kShiftJisCharset);
  EXPECT_EQ(TextDC, GetBackSurface());
  zvDraw::EndText();
  EXPECT_EQ(TextDC, nullptr);

  // Another face number keeps the name; a bold flag other than 0 or 1 is the default weight.
  zvDraw::BeginText(7, 12, 0, 5, 0, 0);
  EXPECT_STREQ(LogFontBuffer->faceName, "標準明朝");
  EXPECT_EQ(LogFontBuffer->weight, 0);
  EXPECT_EQ(LogFontBuffer->escapement, 0);
  zvDraw::EndText();
  zvDraw::BeginText(1, 12, 0, 0, 0, 0);
  EXPECT_STREQ(LogFontBuffer->faceName, "標準ゴシック");
  EXPECT_EQ(LogFontBuffer->weight, 400);
  zvDraw::EndText();
}

TEST_F(TextTest, NoTextOnceTheFontBlockIsFreed) {
  zvDraw::FreeFontBuffer();
  zvDraw::PutTextLine(60, 180, "GONE");
  zvDraw::BeginText(1, 12, 0, 0, 0, 0);
  zvDraw::PutText(0, 0, "GONE");
  zvDraw::EndText();
  EXPECT_EQ(Count(0, 0, 360, 600, Black), 360 * 600);
}

TEST_F(TextTest, SixteenBitScreen) {
  host.SetDesktopBits(16);
  OpenScreen();
  zvDraw::ClearScreen();
  back = GetBackSurface();
  zvDraw::PutTextLine(60, 180, "ZORVANT");
  // 0x000080 survives 5-6-5 as some dark blue; white as near white.
  EXPECT_GT(Count(60, 180, 360, 192, [](std::uint32_t p) { return p >= 0x70 && p <= 0x88; }), 100);
  EXPECT_GT(Count(60, 180, 360, 192, White), 20);
  EXPECT_EQ(Count(0, 0, 360, 180, Black), 360 * 180);
}

TEST(FormatString, NumbersForTheDigitSprites) {
  char shortBuffer[32];
  zvSystem::FormatShortString(shortBuffer, "%09d", 500);
  EXPECT_STREQ(shortBuffer, "000000500");
  zvSystem::FormatShortString(shortBuffer, "%09d", 999999999);
  EXPECT_STREQ(shortBuffer, "999999999");
  zvSystem::FormatShortString(shortBuffer, "%03d", 7);
  EXPECT_STREQ(shortBuffer, "007");
}

TEST(FormatString, NeverWritesPastItsBuffer) {
  // Each buffer sits between guard bytes that must survive a result too long for it.
  struct Guarded {
    char before[16];
    char buffer[256];
    char after[16];
  } g;
  std::memset(&g, 0x5A, sizeof g);
  const std::string longText(400, 'x');
  zvSystem::FormatString(g.buffer, "%s", longText.c_str());
  EXPECT_EQ(std::strlen(g.buffer), 255u);
  zvSystem::FormatShortString(g.buffer, "%s-%09d", longText.c_str(), 5);
  EXPECT_EQ(std::string(g.buffer), std::string(31, 'x'));
  for (char c : g.before) EXPECT_EQ(c, 0x5A);
  for (char c : g.after) EXPECT_EQ(c, 0x5A);
  EXPECT_EQ(g.buffer[32], 'x') << "the short form leaves the rest of a larger buffer alone";
}

}  // namespace
