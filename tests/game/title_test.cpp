// The title: its entry flags, the keys Enter, M, K and O, and how they carry into the game.
#include "game/title.h"

#include <gtest/gtest.h>

#include "game/game_keys.h"
#include "game/game_state.h"
#include "platform/platform_state.h"
#include "platform/system/win_messages.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

constexpr std::uint32_t kTitleColour = 0x3060C0u;

class Title : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.host().UseEmbeddedResources(false);
    program_.AddAllAssets({"IMAGE/TITLEC.BMP"});
    program_.AddPicture("IMAGE/TITLEC.BMP", 360, 480, [](int, int) { return kTitleColour; });
    program_.LoadAssets();  // the title is the first scene
  }
  GameProgram program_;
};

TEST_F(Title, EveryVisitStartsWithKeySteeringAndANormalShip) {
  OverlayTranslucent = MouseSteering = Invincible = ShipType = 1;
  KeySteering = ExplosionStyle = 0;
  StepFrame(kEighth);
  EXPECT_EQ(SceneNumber, 1);
  EXPECT_EQ(OverlayTranslucent, 0);
  EXPECT_EQ(MouseSteering, 0);
  EXPECT_EQ(KeySteering, 1);
  EXPECT_EQ(ExplosionStyle, 1);
  EXPECT_EQ(Invincible, 0);
  EXPECT_EQ(ShipType, 0);
  // The title picture fills the screen from y 60 down to 540.
  EXPECT_EQ(program_.host().PixelAt(FieldLeft + 180, 59), 0u);
  EXPECT_EQ(program_.host().PixelAt(FieldLeft + 180, 60), kTitleColour);
  EXPECT_EQ(program_.host().PixelAt(FieldLeft + 180, 539), kTitleColour);
  EXPECT_EQ(program_.host().PixelAt(FieldLeft + 180, 540), 0u);

  // Later frames leave the flags as the keys set them.
  Invincible = 1;
  StepFrame(kEighth);
  EXPECT_EQ(Invincible, 1);
}

TEST_F(Title, KeysChooseSteeringAndTheInvincibleShip) {
  struct Case {
    const char* name;
    int key;
    int mouse, keys, invincible;
    int lastKeyAfter;
  };
  const Case cases[] = {
      {"M", 'M', 1, 0, 0, 0},
      {"K", 'K', 0, 1, 0, 0},
      {"O", 'O', 0, 1, 1, 0},
      {"other letter", 'X', 0, 1, 0, 'X'},
      {"Space", VK_SPACE, 0, 1, 0, VK_SPACE},
      {"Y", 'Y', 0, 1, 0, 'Y'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterScene(1);
    StepFrame(kEighth);
    PressKey(c.key);
    StepFrame(kEighth);
    EXPECT_EQ(SceneNumber, 1);
    EXPECT_EQ(MouseSteering, c.mouse);
    EXPECT_EQ(KeySteering, c.keys);
    EXPECT_EQ(Invincible, c.invincible);
    EXPECT_EQ(LastKey, c.lastKeyAfter);
    ReleaseKey(c.key);
    StepFrame(kEighth);
  }
}

TEST_F(Title, LastOfMAndKWinsAndOCarriesIntoTheGame) {
  StepFrame(kEighth);
  for (int key : {'M', 'O', 'K', 'M'}) {
    TapKey(key);
    StepFrame(kEighth);
  }
  EXPECT_EQ(MouseSteering, 1);
  EXPECT_EQ(KeySteering, 0);
  EXPECT_EQ(Invincible, 1);

  Score = 300;
  LifeCounter = 12;
  Level = 0;
  TapKey(VK_RETURN);
  StepFrame(kEighth);
  EXPECT_EQ(SceneNumber, 2);
  EXPECT_EQ(LastKey, 0);
  EXPECT_EQ(ShipType, 1);
  EXPECT_EQ(Level, 1);
  EXPECT_EQ(DifficultyMode, 1);
  EXPECT_EQ(DoubleSpeedMode, 0);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(LifeCounter, 999);
  EXPECT_EQ(MouseSteering, 1) << "the choices of the title stay for the game";
  EXPECT_EQ(Invincible, 1);
  // The title dissolves over stage 1's first 26 frames.
  EXPECT_EQ(TransitionType, 3);
  EXPECT_EQ(TransitionSteps, 26);
  EXPECT_EQ(TransitionStep, 26);
  EXPECT_EQ(TransitionDirection, -1);
  StepFrames(26, kEighth);
  EXPECT_EQ(SceneNumber, 2);
  EXPECT_EQ(TransitionStep, 0);
  EXPECT_EQ(Invincible, 1);

  // T goes back to the title, where the choices start over.
  TapKey('T');
  StepFrame(kEighth);
  EXPECT_EQ(SceneNumber, 1);
  EXPECT_EQ(Invincible, 0);
  EXPECT_EQ(MouseSteering, 0);
  EXPECT_EQ(KeySteering, 1);
}

TEST_F(Title, EnterCapturesTheTitleForTheDissolve) {
  StepFrame(kEighth);
  TapKey(VK_RETURN);
  StepFrame(kEighth);
  ASSERT_EQ(SceneNumber, 2);
  // Stage 1's first frame shows the captured title on all rows but every 26th.
  StepFrame(kEighth);
  int titleRows = 0;
  for (int y = 60; y < 540; ++y)
    titleRows += program_.host().PixelAt(FieldLeft + 180, y) == kTitleColour;
  EXPECT_GT(titleRows, 400);
}

}  // namespace
