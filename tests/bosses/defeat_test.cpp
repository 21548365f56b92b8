// The bosses' defeat sequences: they wait for the last hit point, blast the hull for 7 seconds
// of frame time, silence the music at the end of the last fight, and then reset the run and
// hand over to the next scene with a screen transition.
#include "bosses/defeat.h"

#include <gtest/gtest.h>

#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "platform/crt_random.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

struct DefeatCase {
  const char* name;
  int scene;
  void (*defeat)();
  Boss* boss;
  BossBlast* big;
  BossBlast* small;
  int spreadX, bigDepth, smallDepth;
  int transitionSteps;
  int nextScene;
  float startHp;
  bool stopsMusic;
};

// clang-format off
const DefeatCase kDefeats[] = {
    {"stage 1", 2, Stage1BossDefeat, &Stage1Boss, BossBlasts, Stage1DefeatSmallBlasts,
     440, 360, 360, 30, 3, 1020, false},
    {"stage 2", 3, Stage2BossDefeat, &Stage2Boss, Stage2DefeatBlasts, Stage2DefeatSmallBlasts,
     500, 350, 350, 60, 6, 1000, false},
    {"stage 3", 6, Stage3BossDefeat, &Stage3Boss, Stage3DefeatBlasts, Stage3DefeatSmallBlasts,
     440, 320, 310, 60, 4, 1000, true},
};
// clang-format on

class Defeat : public ::testing::TestWithParam<DefeatCase> {
 protected:
  void SetUp() override {
    program_.LoadStandInAssets();
    StartNewGameAt(GetParam().scene);
    StepFrame(kSixteenth);
    FrameSeconds = kSixteenth;
    boss().X = -40;
    boss().Y = 8;
  }
  Boss& boss() { return *GetParam().boss; }
  GameProgram program_;
};

TEST_P(Defeat, WaitsForTheLastHitPoint) {
  const DefeatCase& c = GetParam();
  boss().Hp = 0.0625f;
  c.defeat();
  EXPECT_EQ(boss().DefeatTime, 0);
  EXPECT_EQ(c.big[0].X, -500);
  boss().Hp = 0;
  c.defeat();
  EXPECT_EQ(boss().DefeatTime, 0.625f);
  EXPECT_NE(c.big[0].X, -500);
}

TEST_P(Defeat, BlastsJumpAcrossTheHullEveryCall) {
  const DefeatCase& c = GetParam();
  boss().Hp = -3;
  for (int call = 1; call <= 12; ++call) {
    SCOPED_TRACE(call);
    SeedRand(1000 + call);
    c.defeat();
    SeedRand(1000 + call);
    for (int i = 0; i < kBigBlastCount; ++i) {
      const int rx = Rand(), ry = Rand();
      EXPECT_EQ(c.big[i].X, -40 + static_cast<float>(rx % c.spreadX) - 100);
      EXPECT_EQ(c.big[i].Y, 8 + static_cast<float>(ry % c.bigDepth));
      EXPECT_EQ(c.big[i].Frame, call % 4);
    }
    for (int i = 0; i < kSmallBlastCount; ++i) {
      const int rx = Rand(), ry = Rand();
      EXPECT_EQ(c.small[i].X, -40 + static_cast<float>(rx % c.spreadX) - 40);
      EXPECT_EQ(c.small[i].Y, 8 + static_cast<float>(ry % c.smallDepth));
      EXPECT_EQ(c.small[i].Frame, call % 10);
    }
  }
}

// At 10 a second the defeat clock passes 70 on the 113th sixteenth of a second: exactly 70 is
// not yet the end.
TEST_P(Defeat, SevenSecondsThenTheNextSceneDissolvesIn) {
  const DefeatCase& c = GetParam();
  boss().Hp = 0;
  StageClock = 5000;
  Score = 1234;
  PlayerX = 77;
  for (int call = 1; call <= 112; ++call) c.defeat();
  EXPECT_EQ(boss().DefeatTime, 70);
  EXPECT_EQ(SceneNumber, c.scene);
  EXPECT_EQ(TransitionDirection, 0);

  c.defeat();
  EXPECT_EQ(SceneNumber, c.nextScene);
  EXPECT_EQ(PrevScene, 0);
  EXPECT_EQ(TransitionType, 3);
  EXPECT_EQ(TransitionSteps, c.transitionSteps);
  EXPECT_EQ(TransitionStep, c.transitionSteps);
  EXPECT_EQ(TransitionDirection, -1);
  // The run and every pool start again; the score and the ship carry over.
  EXPECT_EQ(StageClock, 0);
  EXPECT_EQ(boss().Hp, c.startHp);
  EXPECT_EQ(boss().DefeatTime, 0);
  EXPECT_EQ(boss().X, -500);
  EXPECT_EQ(c.big[0].X, -500);
  EXPECT_EQ(Score, 1234);
  EXPECT_EQ(PlayerX, 77);
}

TEST_P(Defeat, OnlyTheLastBossSilencesTheMusicForItsLastTwoSeconds) {
  const DefeatCase& c = GetParam();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  ASSERT_EQ(MidiOpen, 1);
  boss().Hp = 0;
  // 80 calls bring the clock to 50 exactly: not past it.
  for (int call = 1; call <= 80; ++call) c.defeat();
  EXPECT_EQ(MidiOpen, 1);
  c.defeat();
  EXPECT_EQ(MidiOpen, c.stopsMusic ? 0 : 1);
  for (int call = 82; call <= 113; ++call) c.defeat();
  EXPECT_EQ(SceneNumber, c.nextScene);
  EXPECT_EQ(MidiOpen, c.stopsMusic ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Bosses, Defeat, ::testing::ValuesIn(kDefeats),
                         [](const ::testing::TestParamInfo<DefeatCase>& info) {
                           return std::string(info.param.name).replace(5, 1, "");
                         });

}  // namespace
