// Text rendered with the installed Gothic font and laid onto a picture.
#include "platform/media/text/text_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/unreadable_files.h"

namespace {

// A 0x00RRGGBB picture that DrawTextImage writes through GetRgb and SetRgb; any access outside it
// is reported as a test failure with its coordinates.
struct Canvas {
  Canvas(int w, int h, std::uint32_t fill) : width(w), height(h), pixels(w * h, fill) {}
  std::uint32_t GetRgb(int x, int y) const {
    EXPECT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << x << "," << y;
    return pixels[y * width + x];
  }
  void SetRgb(int x, int y, std::uint32_t rgb) {
    ASSERT_TRUE(x >= 0 && y >= 0 && x < width && y < height) << x << "," << y;
    pixels[y * width + x] = rgb;
  }
  int width, height;
  std::vector<std::uint32_t> pixels;
};

class TextFontTest : public testing::Test {
 protected:
  // Every test of the fixture is skipped when no Gothic font is found, but a found font that fails
  // to load is a failure.
  void SetUp() override {
    const std::string path = FindGothicFontPath();
    if (path.empty()) GTEST_SKIP() << "no Gothic font installed";
    ASSERT_TRUE(fonts.Load(path));
  }
  TextFontCache fonts;
};

TEST_F(TextFontTest, OpaqueTextFillsItsCellBox) {
  TextImage image;
  // Opaque white text on 0x000080 at height 12 and weight 400 must give a box exactly the line
  // height tall.
  ASSERT_TRUE(fonts.Render({12, 400}, "Zorvant 1998", 0xFFFFFF, 0x000080, true, image));
  EXPECT_EQ(image.height, 12);
  EXPECT_GT(image.width, 50);
  int bright = 0, blue = 0;
  for (std::uint32_t p : image.argb) {
    // The top byte of each argb value is its alpha, so opaque output must have 255 everywhere.
    ASSERT_EQ(p >> 24, 255u) << "every pixel of the box is drawn";
    // Smoothed glyphs: the strokes are near-white, their edges mix towards the blue.
    bright += (p & 0xFF0000) >= 0xC00000 && (p & 0xFF00) >= 0xC000;
    blue += (p & 0xFFFFFF) == 0x000080;
  }
  EXPECT_GT(bright, 40);
  // Thin strokes leave most of the box as pure background, so over half of it must be exactly
  // 0x000080.
  EXPECT_GT(blue, image.width * image.height / 2);
}

TEST_F(TextFontTest, TransparentTextLeavesTheBackgroundAlone) {
  TextImage image;
  ASSERT_TRUE(fonts.Render({12, 400}, "ABC", 0xFF0000, 0x000080, false, image));
  int clear = 0, strong = 0;
  for (std::uint32_t p : image.argb) {
    // Transparent text keeps the text colour in every pixel and carries the glyph coverage only in
    // alpha.
    ASSERT_EQ(p & 0xFFFFFF, 0xFF0000u);
    clear += (p >> 24) == 0;
    strong += (p >> 24) >= 0xC0;
  }
  // At least a quarter of the box must stay fully clear, with some near-opaque stroke pixels.
  EXPECT_GT(clear, image.width * image.height / 4);
  EXPECT_GT(strong, 10);
}

TEST_F(TextFontTest, JapaneseGlyphsAreDrawn) {
  TextImage latin, japanese;
  ASSERT_TRUE(fonts.Render({12, 400}, "..", 0xFFFFFF, 0, false, latin));
  ASSERT_TRUE(fonts.Render({12, 400}, "標準ゴシック", 0xFFFFFF, 0, false, japanese));
  auto ink = [](const TextImage& im) {
    int n = 0;
    for (std::uint32_t p : im.argb) n += (p >> 24) > 128;
    return n;
  };
  // Six full-width characters of 12 pixels, each well inked (no empty boxes).
  EXPECT_GE(japanese.width, 6 * 11);
  EXPECT_GT(ink(japanese), 6 * 20);
}

TEST_F(TextFontTest, HeightsAndStyles) {
  TextImage small, large, bold, regular;
  ASSERT_TRUE(fonts.Render({12}, "W", 0xFFFFFF, 0, true, small));
  ASSERT_TRUE(fonts.Render({24}, "W", 0xFFFFFF, 0, true, large));
  EXPECT_EQ(small.height, 12);
  EXPECT_EQ(large.height, 24);
  EXPECT_GT(large.width, small.width);
  TextImage em;
  ASSERT_TRUE(fonts.Render({-20}, "W", 0xFFFFFF, 0, true, em));
  EXPECT_GE(em.height, 20) << "a character height leaves room for the line";

  ASSERT_TRUE(fonts.Render({16, 400}, "Bold", 0xFFFFFF, 0, false, regular));
  ASSERT_TRUE(fonts.Render({16, 700}, "Bold", 0xFFFFFF, 0, false, bold));
  long inkRegular = 0, inkBold = 0;
  for (std::uint32_t p : regular.argb) inkRegular += p >> 24;
  for (std::uint32_t p : bold.argb) inkBold += p >> 24;
  // Alpha summed over the picture measures the ink; weight 700 must give more than 10 percent more
  // than weight 400.
  EXPECT_GT(inkBold, inkRegular * 11 / 10);
}

TEST_F(TextFontTest, EmptyTextRendersNothing) {
  TextImage image;
  // Empty and null text both make Render return false and leave the image width at 0.
  EXPECT_FALSE(fonts.Render({12}, "", 0xFFFFFF, 0x000080, true, image));
  EXPECT_FALSE(fonts.Render({12}, nullptr, 0xFFFFFF, 0x000080, true, image));
  EXPECT_EQ(image.width, 0);
}

TEST(TextFont, NoFontFileRendersNothing) {
  TextFontCache fonts;
  // Load fails on a path with no file, and Render then refuses even non-empty text.
  EXPECT_FALSE(fonts.Load(testing::TempDir() + "missing.ttf"));
  TextImage image;
  EXPECT_FALSE(fonts.Render({12}, "A", 0xFFFFFF, 0, true, image));
}

TEST(TextFont, AFontThatCannotBeReadIsTakenForAMissingOne) {
  // Each unreadable kind is made in turn at the same path and removed afterwards, so the next case
  // starts from nothing there.
  for (const zvtest::UnreadableCase& c : zvtest::kUnreadableCases) {
    SCOPED_TRACE(c.what);
    const std::string path = testing::TempDir() + "zv-unreadable-font.ttf";
    ASSERT_TRUE(zvtest::MakeUnreadable(path, c.kind));
    TextFontCache fonts;
    EXPECT_FALSE(fonts.Load(path));
    // A failed Load leaves the cache reporting itself unloaded.
    EXPECT_FALSE(fonts.Loaded());
    std::filesystem::remove_all(path);
  }
}

// An image of one ARGB value throughout; 0xFF00FF00 is opaque green.
TextImage Box(int w, int h, std::uint32_t argb) {
  return {w, h, std::vector<std::uint32_t>(w * h, argb)};
}

TEST(DrawTextImage, CutAtThePictureEdges) {
  Canvas canvas(20, 10, 0x123456);
  const TextImage box = Box(8, 4, 0xFF00FF00);
  // At (15, 8) the 8 x 4 box keeps columns 15 to 19 and rows 8 and 9 of the 20 x 10 canvas: 5 x 2
  // pixels.
  DrawTextImage(canvas, box, 15, 8, 0);   // runs off the right and bottom
  // At (-5, -2) the box keeps columns 0 to 2 and rows 0 and 1: 3 x 2 pixels.
  DrawTextImage(canvas, box, -5, -2, 0);  // runs off the left and top
  // Wholly outside, this call adds nothing, so the green count stays 10 + 6.
  DrawTextImage(canvas, box, 30, 30, 0);  // wholly outside
  int green = 0;
  for (std::uint32_t p : canvas.pixels) green += p == 0x00FF00;
  EXPECT_EQ(green, 5 * 2 + 3 * 2);
  EXPECT_EQ(canvas.GetRgb(19, 9), 0x00FF00u);
  EXPECT_EQ(canvas.GetRgb(0, 0), 0x00FF00u);
  // Column 3 lies between the two kept parts, which end at column 2 and start at column 15.
  EXPECT_EQ(canvas.GetRgb(3, 0), 0x123456u);
}

TEST(DrawTextImage, PartialCoverageBlends) {
  Canvas canvas(2, 1, 0x000000);
  // Alpha 0x80 blends white over black to 0x80 in each channel; alpha 0 leaves the pixel
  // untouched.
  TextImage half{2, 1, {0x80FFFFFF, 0x00FFFFFF}};
  DrawTextImage(canvas, half, 0, 0, 0);
  EXPECT_EQ(canvas.GetRgb(0, 0), 0x808080u);
  EXPECT_EQ(canvas.GetRgb(1, 0), 0x000000u);
}

TEST(DrawTextImage, EscapementTurnsTheTextCounterClockwise) {
  // A 10x2 bar turned by 90 degrees runs upwards from its corner; by 180 to the left.
  Canvas up(40, 40, 0);
  // Escapement is in tenths of a degree, so 900 turns the bar by 90 degrees.
  DrawTextImage(up, Box(10, 2, 0xFFFFFFFF), 20, 20, 900);
  // Turned upwards, the bar's length runs up column 20 from its corner at row 20; rows 11 to 19
  // are checked.
  for (int y = 11; y < 20; ++y) EXPECT_EQ(up.GetRgb(20, y), 0xFFFFFFu) << y;
  EXPECT_EQ(up.GetRgb(25, 20), 0u);
  EXPECT_EQ(up.GetRgb(20, 25), 0u);

  Canvas left(40, 40, 0);
  DrawTextImage(left, Box(10, 2, 0xFFFFFFFF), 20, 20, 1800);
  // Turned by 180 degrees the bar runs left from x 20 and its thickness lies above row 20, on rows
  // 18 and 19.
  for (int x = 11; x < 20; ++x) EXPECT_EQ(left.GetRgb(x, 18), 0xFFFFFFu) << x;
  EXPECT_EQ(left.GetRgb(25, 19), 0u);
}

}  // namespace
