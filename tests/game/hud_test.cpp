// The HUD, drawn with digit pictures whose cells each have a colour of their own, so the
// screen shows which digit went where.
#include "game/hud.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "platform/draw/zv_draw.h"
#include "support/frame_stepper.h"

namespace {

using zvtest::GameProgram;

std::uint32_t LargeDigitColour(int d) {
  return 0x10A040u + 0x140000u * d;
}
std::uint32_t SmallDigitColour(int d) {
  return 0x4010C0u + 0x001400u * d;
}
constexpr std::uint32_t kLabelColour = 0xF0F0F0u;

class Hud : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.host().UseEmbeddedResources(false);
    program_.AddAllAssets({"IMAGE/SUJI09_2.BMP", "IMAGE/MYMY.BMP"});
    // Large digits: digit d is the 20 x 25 cell at x = 20 d.
    program_.AddPicture("IMAGE/SUJI09_2.BMP", 200, 25,
                        [](int x, int) { return LargeDigitColour(x / 20); });
    // Small digits: digit d is the 7 x 10 cell from x = 7 d + 8 on rows 70 to 80; the life
    // label is the cell from x 200 to 224 on the same rows. Everything else is transparent.
    program_.AddPicture("IMAGE/MYMY.BMP", 240, 80, [](int x, int y) -> std::uint32_t {
      if (y < 70) return 0;
      if (x >= 8 && x < 78) return SmallDigitColour((x - 8) / 7);
      if (x >= 200 && x < 224) return kLabelColour;
      return 0;
    });
    program_.LoadAssets();
  }

  void DrawHudAlone() {
    zvDraw::ClearScreen();
    DrawHud();
    zvDraw::Present();
  }
  std::uint32_t At(int x, int y) { return program_.host().PixelAt(FieldLeft + x, y); }

  GameProgram program_;
};

TEST_F(Hud, ShowsEightScoreDigitsTheFullHighScoreAndTheLives) {
  struct Case {
    int score, hiScore, lives;
    std::string scoreShown;  // the eight digits from x 0 to 160
    std::string hiShown;     // nine small digits from x 160
    std::string livesShown;  // three small digits from x 280, or none
  };
  const Case cases[] = {
      {0, 500, 999, "00000000", "000000500", "999"},
      {1234, 98765, 111, "00001234", "000098765", "111"},
      {999999999, 999999999, 7, "99999999", "999999999", "007"},
      {123456789, 123456789, 0, "23456789", "123456789", "000"},
      {5, 5, -9, "00000005", "000000005", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "score " << c.score << " lives " << c.lives);
    Score = c.score;
    HiScore = c.hiScore;
    LifeCounter = c.lives;
    DrawHudAlone();
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(At(20 * i + 10, 12), LargeDigitColour(c.scoreShown[i] - '0')) << "digit " << i;
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(At(160 + 10 * i + 3, 10), SmallDigitColour(c.hiShown[i] - '0')) << "hi " << i;
    for (int i = 0; i < 3; ++i) {
      const std::uint32_t expected =
          c.livesShown.empty() ? 0u : SmallDigitColour(c.livesShown[i] - '0');
      EXPECT_EQ(At(280 + 10 * i + 3, 10), expected) << "life " << i;
    }
    EXPECT_EQ(At(255, 6), kLabelColour);
    EXPECT_EQ(At(278, 15), kLabelColour);
  }
}

}  // namespace
