// The keys the game acts on at once: T back to the title from anywhere, S pause, Esc quit.
#include "game/game_keys.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "platform/media/audio/mci.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

class GameKeys : public ::testing::Test {
 protected:
  void SetUp() override { program_.LoadStandInAssets(); }
  GameProgram program_;
};

TEST_F(GameKeys, TReturnsToTheTitleFromEveryScene) {
  for (int scene : {1, 2, 3, 6, 4}) {
    SCOPED_TRACE(scene);
    StartNewGameAt(scene == 1 || scene == 4 ? 2 : scene);
    StepFrames(3, kSixteenth);
    SceneNumber = scene;
    Score = 5000;
    HiScore = 7000;
    LifeCounter = 20;
    Paused = 1;
    Invincible = 1;
    MouseSteering = 1;
    KeySteering = 0;
    ExplosionStyle = 0;
    Level = 1;

    zvSound::PlayMidi("MIDI/MBGM19.MID", 1);  // the ending's music plays on into the title
    ClearMciCommandLog();
    OnKeyDown('T');
    ASSERT_FALSE(MciCommandLog().empty());
    EXPECT_EQ(MciCommandLog().front(), "stop midi");
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(PrevScene, 0);
    EXPECT_EQ(LastKey, 'T');  // kept until the key is released
    EXPECT_EQ(TransitionStep, 0);
    // A new game's state, the high score kept.
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(HiScore, 7000);
    EXPECT_EQ(LifeCounter, 999);
    EXPECT_EQ(Level, 0);
    EXPECT_EQ(StageClock, 0.0f);
    EXPECT_EQ(Paused, 0);
    // The title's flags.
    EXPECT_EQ(ShipType, 0);
    EXPECT_EQ(KeySteering, 1);
    EXPECT_EQ(MouseSteering, 0);
    EXPECT_EQ(Invincible, 0);
    EXPECT_EQ(ExplosionStyle, 1);
    EXPECT_EQ(OverlayTranslucent, 0);
  }
}

TEST_F(GameKeys, SToggleAnywhereButNotWhileThePromptIsUp) {
  OnKeyDown('S');
  EXPECT_EQ(Paused, 1);  // on the title too, where nothing reads it
  OnKeyDown('S');
  EXPECT_EQ(Paused, 0);
  ContinuePrompt = 1;
  Paused = 1;
  OnKeyDown('S');
  EXPECT_EQ(Paused, 1);
}

TEST_F(GameKeys, SOnTheTitleDoesNotCarryIntoTheNewGame) {
  StepFrames(2, kSixteenth);
  TapKey('S');
  StepFrame(kSixteenth);
  EXPECT_EQ(Paused, 1);
  const int presents = program_.host().PresentCount();
  StepFrame(kSixteenth);
  EXPECT_EQ(program_.host().PresentCount(), presents + 1);  // the title does not read it

  TapKey(VK_RETURN);
  StepFrame(kSixteenth);
  ASSERT_EQ(SceneNumber, 2);
  EXPECT_EQ(Paused, 0);
  StepFrame(kSixteenth);
  EXPECT_EQ(StageClock, 20 * kSixteenth);
}

TEST_F(GameKeys, TOnTheTitleStaysThereAndClearsItsChoices) {
  StepFrames(2, kSixteenth);
  TapKey('O');
  StepFrame(kSixteenth);
  TapKey('M');
  StepFrame(kSixteenth);
  ASSERT_EQ(Invincible, 1);
  ASSERT_EQ(MouseSteering, 1);
  TapKey('T');
  StepFrames(2, kSixteenth);
  EXPECT_EQ(SceneNumber, 1);
  EXPECT_EQ(Invincible, 0);
  EXPECT_EQ(MouseSteering, 0);
  EXPECT_EQ(KeySteering, 1);
  EXPECT_EQ(ShipType, 0);
}

TEST_F(GameKeys, EveryKeyBecomesTheLastKey) {
  for (int vk : {int{'A'}, int{'Y'}, 0x0D, 0x20, 0x25}) {
    OnKeyDown(vk);
    EXPECT_EQ(LastKey, vk);
  }
}

TEST_F(GameKeys, EscShutsDownAndEndsTheProgram) {
  StartNewGameAt(3);
  StepFrame(kSixteenth);
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  ClearMciCommandLog();
  PressKey(0x1B);
  StepFrame(kSixteenth);
  EXPECT_TRUE(program_.QuitTaken());
  ASSERT_FALSE(MciCommandLog().empty());
  EXPECT_EQ(MciCommandLog().front(), "stop midi");
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_EQ(zvSystem::IsWaitOver(1), 0);  // wait 1 set to a second from now
}

}  // namespace
