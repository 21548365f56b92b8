// A game played headless from the title: O and Enter start an invincible game, the title
// dissolves into stage 1 over 26 frames, and the stage runs for minutes of stage time with
// the ship steered by the arrow keys.
#include <gtest/gtest.h>

#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "platform/platform_state.h"
#include "platform/system/win_messages.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

TEST(Playthrough, FromTheTitleIntoMinutesOfStageOne) {
  GameProgram program;
  program.LoadStandInAssets();

  StepFrames(5, kSixteenth);
  ASSERT_EQ(SceneNumber, 1);
  EXPECT_EQ(ShipType, 0);
  EXPECT_EQ(KeySteering, 1);

  TapKey('O');
  StepFrame(kSixteenth);
  EXPECT_EQ(Invincible, 1);

  TapKey(VK_RETURN);
  StepFrame(kSixteenth);
  ASSERT_EQ(SceneNumber, 2);
  EXPECT_EQ(ShipType, 1);
  EXPECT_EQ(Level, 1);
  EXPECT_EQ(DifficultyMode, 1);
  EXPECT_EQ(DoubleSpeedMode, 0);
  EXPECT_EQ(Invincible, 1);  // O holds for the game that follows
  EXPECT_EQ(TransitionStep, 26);
  EXPECT_EQ(TransitionDirection, -1);

  // The title dissolves over the first 26 frames of stage 1, one step per present.
  for (int frame = 1; frame <= 26; ++frame) {
    StepFrame(kSixteenth);
    EXPECT_EQ(TransitionStep, frame < 26 ? 26 - frame : 0) << frame;
  }
  EXPECT_EQ(TransitionDirection, 0);
  EXPECT_EQ(StageClock, 26 * 20 / 16.0f);
  EXPECT_EQ(StageFrameCount, 26);

  // Before stage clock 150 (frame 120 at 1/16 s) the ship does not answer the keys.
  PressKey(VK_RIGHT);
  StepFrames(120 - 26 - 1, kSixteenth);
  EXPECT_EQ(PlayerX, FieldLeft + 150.0f);
  StepFrame(kSixteenth);
  ASSERT_EQ(StageClock, 150.0f);
  // From clock 150 on it moves right at 160 px/s once the key reads as held, up to x 300.
  const float x = PlayerX;
  StepFrame(kSixteenth);
  EXPECT_EQ(PlayerX, x + 10);
  StepFrames(40, kSixteenth);
  EXPECT_EQ(PlayerX, FieldLeft + 300.0f);
  ReleaseKey(VK_RIGHT);
  PressKey(VK_UP);
  StepFrames(60, kSixteenth);
  EXPECT_EQ(PlayerY, 220.0f);
  ReleaseKey(VK_UP);

  // The boss window opens after clock 1460: the boss comes into the field.
  ASSERT_TRUE(StepUntil([] { return StageClock > 1460; }, kSixteenth, 2000));
  StepFrames(16 * 20, kSixteenth);
  EXPECT_GT(Stage1Boss.Y, -400.0f);
  EXPECT_LT(Stage1Boss.Y, 600.0f);

  // Three minutes of stage time in all; the invincible ship never loses a life.
  ASSERT_TRUE(StepUntil([] { return StageClock >= 3600; }, kSixteenth, 3000));
  EXPECT_EQ(StageClock, 3600.0f);
  EXPECT_EQ(SceneNumber, 2);
  EXPECT_EQ(LifeCounter, 999);
  EXPECT_EQ(ContinuePrompt, 0);
  EXPECT_EQ(HiScore, 500);
}

}  // namespace
