// The font list filled at start-up from the installed fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/draw/zv_draw.h"
#include "platform/draw/zv_draw_text.h"

namespace {

// InitFontList fills FontTable from the machine's fonts and leaves LogFontBuffer with a zero
// height and an empty face name; FreeFontBuffer sets it back to null.
TEST(FontList, RecordsInstalledFacesWithTheirCharsetClass) {
  zvDraw::InitFontList();
  ASSERT_NE(LogFontBuffer, nullptr);
  EXPECT_EQ(LogFontBuffer->height, 0);
  EXPECT_EQ(LogFontBuffer->faceName[0], '\0');
  ASSERT_GT(FontCount, 0) << "this machine has fonts installed";
  ASSERT_LE(FontCount, kFontTableSize);
  bool japanese = false;
  for (int i = 0; i < FontCount; ++i) {
    const FontEntry& e = FontTable[i];
    EXPECT_GT(std::strlen(e.faceName), 0u);
    EXPECT_LE(std::strlen(e.faceName), 32u);
    EXPECT_TRUE(e.charsetClass >= 1 && e.charsetClass <= 3);
    // Faces whose names begin with VL must fall in class 1 with the Shift-JIS charset.
    if (std::string(e.faceName).find("VL") == 0) {
      EXPECT_EQ(e.charsetClass, 1) << e.faceName << " has Japanese glyphs";
      EXPECT_EQ(e.charset, kShiftJisCharset);
      japanese = true;
    }
  }
  EXPECT_TRUE(japanese) << "the Gothic font the text uses is among them";
  // Rows past FontCount must keep class -1.
  for (int i = FontCount; i < kFontTableSize; ++i) EXPECT_EQ(FontTable[i].charsetClass, -1);
  zvDraw::FreeFontBuffer();
  EXPECT_EQ(LogFontBuffer, nullptr);
}

TEST(FontList, FillsAtMostTwoHundredEntries) {
  zvDraw::InitFontList();
  // FontCount is zeroed so the callback fills the table from its first row with the made-up faces.
  FontCount = 0;
  int accepted = 0;
  for (int i = 0; i < 250; ++i) {
    const std::string name = "Face " + std::to_string(i);
    // Charsets cycle 128, 2, 0; the checks below show 128 maps to class 1, 2 to class 3 and 0 to
    // class 2.
    accepted += EnumFontCallback(name.c_str(), static_cast<std::uint8_t>(i % 3 == 0   ? 128
                                                                         : i % 3 == 1 ? 2
                                                                                      : 0));
  }
  // Of 250 faces offered, the callback's results sum to kFontTableSize and FontTable[199] holds
  // face 199, so the table stops at 200.
  EXPECT_EQ(accepted, kFontTableSize);
  EXPECT_EQ(FontCount, kFontTableSize);
  EXPECT_STREQ(FontTable[199].faceName, "Face 199");
  EXPECT_EQ(FontTable[0].charsetClass, 1);
  EXPECT_EQ(FontTable[1].charsetClass, 3);
  EXPECT_EQ(FontTable[2].charsetClass, 2);
  EXPECT_EQ(FontTable[2].charset, 0);
  zvDraw::FreeFontBuffer();
}

TEST(FontList, LongFaceNamesAreCutWithoutSplittingACharacter) {
  zvDraw::InitFontList();
  FontCount = 0;
  const std::string ascii(40, 'x');
  // A 40-byte ASCII name is cut to its first 32 bytes.
  EnumFontCallback(ascii.c_str(), 0);
  EXPECT_EQ(std::string(FontTable[0].faceName), std::string(32, 'x'));
  // Eleven three-byte characters are 33 bytes: ten of them fit.
  std::string kana;
  for (int i = 0; i < 11; ++i) kana += "ゴ";
  EnumFontCallback(kana.c_str(), 128);
  // A plain cut at 32 bytes would keep two bytes of the eleventh character; a length of 30 shows
  // that character is dropped whole.
  EXPECT_EQ(std::strlen(FontTable[1].faceName), 30u);
  zvDraw::FreeFontBuffer();
}

}  // namespace
