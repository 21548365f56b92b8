// The ending played on its own clock back to the title, Space, the ranking board and the
// flight demo at its start.
#include "game/ending.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "game/game_state.h"
#include "game/ranking.h"
#include "platform/draw/zv_draw.h"
#include "platform/media/audio/mci.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/win_messages.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

std::uint32_t DigitColour(int d) {
  return 0x10A040u + 0x140000u * d;
}
constexpr std::uint32_t kHeadingColour = 0xE0E0E0u;

class Ending : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.host().UseEmbeddedResources(false);
    program_.AddAllAssets({"IMAGE/SUJI09_2.BMP", "IMAGE/RANKING1.BMP"});
    // Digit d is the 20 x 25 cell at x = 20 d, each cell a colour of its own.
    program_.AddPicture("IMAGE/SUJI09_2.BMP", 200, 25,
                        [](int x, int) { return DigitColour(x / 20); });
    program_.AddPicture("IMAGE/RANKING1.BMP", 400, 100, [](int, int) { return kHeadingColour; });
    program_.LoadAssets();
    // As the stage-3 defeat leaves it: a run reset, the game's score and modes kept.
    StartNewGameAt(6);
    ResetRunState();
    ResetObjectPools();
    EnterScene(4);
  }

  // The ranking board row r as the screen shows it: the place digit and nine score digits.
  std::string BoardRow(int r) {
    const int y = 225 + 40 * r + 12;
    std::string shown;
    for (int x : {10, 90, 110, 130, 150, 170, 190, 210, 230, 250}) {
      const std::uint32_t p = program_.host().PixelAt(FieldLeft + x + 10, y);
      char digit = '?';
      for (int d = 0; d < 10; ++d)
        if (p == DigitColour(d)) digit = static_cast<char>('0' + d);
      shown += digit;
      if (x == 10) shown += ' ';
    }
    return shown;
  }

  GameProgram program_;
};

TEST_F(Ending, ReturnsToTheTitleWhenItsClockReaches1101) {
  Score = 4321;
  HiScore = 9000;
  LifeCounter = 55;
  // 1/8 s frames advance the ending's clock by 2.25: frame 489 ends at 1100.25, 490 at 1102.5.
  StepFrames(489, kEighth);
  EXPECT_EQ(SceneNumber, 4);
  EXPECT_EQ(StageClock, 1100.25f);
  EXPECT_EQ(Score, 4321);
  EXPECT_EQ(TransitionStep, 0);

  StepFrame(kEighth);
  EXPECT_EQ(SceneNumber, 1);
  EXPECT_EQ(PrevScene, 1) << "the loop has already marked the title as entered";
  EXPECT_EQ(SceneEntered, 1);
  EXPECT_EQ(TransitionType, 3);
  EXPECT_EQ(TransitionSteps, 60);
  EXPECT_EQ(TransitionStep, 60);
  EXPECT_EQ(TransitionDirection, -1);
  // The three resets: a new game's state with the high score kept.
  EXPECT_EQ(StageClock, 0.0f);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(HiScore, 9000);
  EXPECT_EQ(LifeCounter, 999);
  EXPECT_EQ(Level, 0);

  const int presents = program_.host().PresentCount();
  StepFrame(kEighth);
  EXPECT_EQ(program_.host().PresentCount(), presents + 1) << "the title runs next";
  EXPECT_EQ(ShipType, 0);
  EXPECT_EQ(TransitionStep, 59);
}

TEST_F(Ending, SpaceSkipsToTheTitleFromAnySection) {
  // Frames of 1/8 s: the flight, the ranking board, the credits and each closing picture.
  for (int frames : {1, 100, 180, 250, 350, 450}) {
    SCOPED_TRACE(frames);
    StartNewGameAt(6);
    ResetRunState();
    EnterScene(4);
    StepFrames(frames - 1, kEighth);
    ASSERT_EQ(SceneNumber, 4);
    TapKey(VK_SPACE);
    StepFrame(kEighth);
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(TransitionStep, 60);
    EXPECT_EQ(LifeCounter, 999);
    EXPECT_EQ(LastKey, VK_SPACE) << "the title ignores it";
    StepFrame(kEighth);
    EXPECT_EQ(SceneNumber, 1);
  }
}

TEST_F(Ending, RankingBoardShowsFromClock301To500) {
  // Frame 133 ends at clock 299.25, frame 134 at 301.5; frame 222 at 499.5, 223 at 501.75.
  StepFrames(133, kEighth);
  EXPECT_EQ(RankingTable[0], 0) << "not drawn during the flight";
  StepFrame(kEighth);
  EXPECT_EQ(RankingTable[0], 100000000);
  EXPECT_EQ(program_.host().PixelAt(FieldLeft + 5, 110), kHeadingColour);
  StepFrames(88, kEighth);
  EXPECT_EQ(StageClock, 499.5f);
  EXPECT_EQ(BoardRow(6), "7 000050000");
  StepFrame(kEighth);
  EXPECT_NE(program_.host().PixelAt(FieldLeft + 5, 110), kHeadingColour);
  EXPECT_EQ(BoardRow(0), "? ?????????") << "the board is gone";
}

TEST_F(Ending, HighScoreTakesTheFirstRowItReachesWithoutMovingTheOthers) {
  struct Case {
    int hiScore;
    int row;  // the row that shows the high score, or -1
  };
  const Case cases[] = {
      {500, -1},    {49999, -1},   {50000, 6},     {800000, 5},    {700000, 5},
      {1000000, 4}, {25000000, 3}, {100000000, 0}, {999999999, 0},
  };
  const int fixed[] = {100000000, 70000000, 30000000, 20000000, 1000000, 700000, 50000};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hiScore);
    HiScore = c.hiScore;
    zvDraw::ClearScreen();
    DrawRanking();
    zvDraw::Present();
    for (int r = 0; r < 7; ++r) {
      const int want = r == c.row ? c.hiScore : fixed[r];
      EXPECT_EQ(RankingTable[r], want) << r;
      char digits[24];
      std::snprintf(digits, sizeof digits, "%d %09d", r + 1, want);
      EXPECT_EQ(BoardRow(r), digits);
    }
  }
}

TEST_F(Ending, FlightDemoLetsTheShipFlyUntilClock300) {
  program_.host().SetKeyDown(VK_LEFT, true);
  StepFrames(2, kEighth);
  const float afterFirstMove = PlayerX;
  EXPECT_EQ(afterFirstMove, FieldLeft + 130.0f);
  // Frame 133 ends at clock 299.25 with the ship still steered; after it, no more moves.
  StepFrames(131, kEighth);
  EXPECT_EQ(PlayerX, FieldLeft + 0.0f);
  program_.host().SetKeyDown(VK_LEFT, false);
  program_.host().SetKeyDown(VK_RIGHT, true);
  StepFrames(3, kEighth);
  EXPECT_EQ(PlayerX, FieldLeft + 0.0f);
}

TEST_F(Ending, ItsTuneStartsOnTheFirstFrameOnly) {
  ClearMciCommandLog();
  auto opens = [] {
    return std::count_if(MciCommandLog().begin(), MciCommandLog().end(), [](const std::string& c) {
      return c.rfind("open ", 0) == 0 && c.find("MIDI/MBGM19.MID") != std::string::npos;
    });
  };
  StepFrame(kEighth);
  EXPECT_EQ(opens(), 1);
  EXPECT_EQ(MidiLoop, 1);
  StepFrames(20, kEighth);
  EXPECT_EQ(opens(), 1);
}

}  // namespace
