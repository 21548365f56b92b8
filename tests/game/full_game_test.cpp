// Whole games played headless from the title. One player holds every fire key and shoots each
// boss down; each defeat blasts for 7 seconds, dissolves into the next stage, and the ending
// goes back to the title keeping the high score. Another player only presses O and Enter and
// lets every stage end by its forced clear. Set ZV_SHOT_DIR to a folder to keep a picture of
// the last boss exploding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/win_messages.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

struct StageRun {
  const char* name;
  int scene;
  Boss* boss;
  float forcedClearFrom;
  int nextScene;
  int transitionSteps;
};

const StageRun kStages[] = {
    {"stage 1", 2, &Stage1Boss, 10000, 3, 30},
    {"stage 2", 3, &Stage2Boss, 11000, 6, 60},
    {"stage 3", 6, &Stage3Boss, 11000, 4, 60},
};

class FullGame : public ::testing::Test {
 protected:
  // The program's own pictures, so that a kept picture looks like the game.
  void LoadOwnPictures() { program_.LoadAssets(); }
  // Small stand-ins, for long runs where nothing is looked at.
  void LoadSmallPictures() { program_.LoadStandInAssets(); }

  // From the title: O (invincible), then Enter.
  void StartInvincibleGame() {
    StepFrames(2, kSixteenth);
    ASSERT_EQ(SceneNumber, 1);
    TapKey('O');
    StepFrame(kSixteenth);
    ASSERT_EQ(Invincible, 1);
    TapKey(VK_RETURN);
    StepFrame(kSixteenth);
    ASSERT_EQ(SceneNumber, 2);
    ASSERT_EQ(TransitionSteps, 26);
  }

  // Steps frames until the scene changes; the number of frames, or -1 after maxFrames.
  static int FramesUntilSceneLeaves(int scene, float seconds, int maxFrames,
                                    void (*each)(int frame) = nullptr) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      StepFrame(seconds);
      if (each != nullptr) each(frame);
      if (SceneNumber != scene) return frame;
    }
    return -1;
  }

  GameProgram program_;
};

void KeepPictureOfTheLastDefeat(int frame) {
  if (frame != 10) return;
  if (const char* dir = std::getenv("ZV_SHOT_DIR")) {
    static_cast<zv::ScriptHost&>(zv::CurrentHost())
        .WriteLastFramePng(std::string(dir) + "/stage3_boss_defeat.png");
  }
}

TEST_F(FullGame, ShootingDownEveryBossLeadsThroughTheEndingBackToTheTitle) {
  LoadOwnPictures();
  StartInvincibleGame();
  // Both main-shot keys, the wide shot, both fan keys.
  for (int key : {int{VK_SHIFT}, int{'C'}, int{'V'}, int{'B'}, int{VK_CONTROL}}) PressKey(key);

  int score = 0;
  for (const StageRun& stage : kStages) {
    SCOPED_TRACE(stage.name);
    ASSERT_EQ(SceneNumber, stage.scene);
    Boss& boss = *stage.boss;
    // The boss comes down and is shot to pieces well before its stage would clear it.
    const bool shotDown = StepUntil([&] { return boss.Hp <= 0; }, kSixteenth, 4000);
    ASSERT_TRUE(shotDown);
    EXPECT_EQ(SceneNumber, stage.scene);
    EXPECT_LT(StageClock, stage.forcedClearFrom);
    EXPECT_GT(Score, score);
    score = Score;
    EXPECT_EQ(HiScore, Score);

    // 7 seconds of explosions: the defeat clock (10 a second) passes 70 in the 113th frame.
    const int frames = FramesUntilSceneLeaves(
        stage.scene, kSixteenth, 200, stage.scene == 6 ? KeepPictureOfTheLastDefeat : nullptr);
    EXPECT_EQ(frames, 113);
    EXPECT_EQ(SceneNumber, stage.nextScene);
    EXPECT_EQ(TransitionType, 3);
    EXPECT_EQ(TransitionSteps, stage.transitionSteps);
    EXPECT_EQ(TransitionDirection, -1);
    EXPECT_EQ(StageClock, 0);
    EXPECT_EQ(boss.X, -500);  // every boss parked for the next run
    EXPECT_GE(Score, score);
    score = Score;
  }
  // The last boss's final two seconds of explosions played without music.
  EXPECT_EQ(MidiOpen, 0);

  // The ending plays on its own clock (18 a second) to 1101, then the title.
  const int ending = FramesUntilSceneLeaves(4, kSixteenth, 1200);
  EXPECT_EQ(ending, 979);
  EXPECT_EQ(SceneNumber, 1);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(HiScore, score);
  EXPECT_GT(HiScore, 500);
}

TEST_F(FullGame, WithoutFiringEveryStageEndsByItsForcedClear) {
  LoadSmallPictures();
  StartInvincibleGame();
  int lastScore = 0;
  for (const StageRun& stage : kStages) {
    SCOPED_TRACE(stage.name);
    ASSERT_EQ(SceneNumber, stage.scene);
    Boss& boss = *stage.boss;
    // The boss keeps every hit point until the clear takes them.
    const bool cleared =
        StepUntil([&] { return StageClock >= stage.forcedClearFrom; }, kEighth, 6000);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(boss.Hp, 0);
    // Without firing no enemy is hit, so the only points are the power items (2555 each)
    // that fall onto the ship where it waits.
    EXPECT_EQ(Score % 2555, 0);
    // Two defeat steps a frame from here on: 2.5 of the defeat clock every eighth of a second.
    lastScore = Score;
    const int frames = FramesUntilSceneLeaves(stage.scene, kEighth, 100);
    EXPECT_EQ(frames, 28);
    EXPECT_EQ(SceneNumber, stage.nextScene);
    EXPECT_EQ(TransitionSteps, stage.transitionSteps);
  }
  const int ending = FramesUntilSceneLeaves(4, kEighth, 600);
  EXPECT_GT(ending, 0);
  EXPECT_EQ(SceneNumber, 1);
  EXPECT_EQ(HiScore, std::max(500, lastScore));
}

}  // namespace
