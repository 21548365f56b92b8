// Each stage played headless from just before its boss window: the boss comes down, settles
// at the top of the field and, once it has lost enough hit points to open fire, sends its
// aimed lines at the ship. Set ZV_SHOT_DIR to a folder to keep a picture of each fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "platform/platform_state.h"
#include "shots/pools.h"
#include "support/frame_stepper.h"

namespace {

struct FightCase {
  const char* name;
  int scene;
  float clockBefore;  // the stage clock a little before the boss window opens
  Boss* boss;
  float hpToFire;  // hit points inside the attack gate
  int framesToArrive, framesToFire;
  float x;          // where the boss settles
  PoolId lines[2];  // two of the lines it fires first
};

class BossFightRun : public ::testing::TestWithParam<FightCase> {
 protected:
  void SetUp() override {
    program_.LoadAssets();
    zvtest::StartNewGameAt(GetParam().scene);
  }
  static void Frames(int n) { zvtest::StepFrames(n, zvtest::kSixteenth); }

  zvtest::GameProgram program_;
};

TEST_P(BossFightRun, BossArrivesAndFiresItsLines) {
  const FightCase& c = GetParam();
  Frames(1);
  StageClock = c.clockBefore;
  PlayerX = FieldLeft + 150;
  PlayerY = 520;

  Frames(c.framesToArrive);
  EXPECT_EQ(c.boss->X, FieldLeft + c.x);
  EXPECT_EQ(c.boss->Y, 0);
  EXPECT_EQ(c.boss->AttackCounter, 0);  // full hit points: holding fire

  c.boss->Hp = c.hpToFire;
  Frames(c.framesToFire);
  EXPECT_GT(c.boss->AttackCounter, 0);
  for (PoolId id : c.lines) {
    SCOPED_TRACE(Pool(id).name);
    const LineShot* line = PoolRecords<LineShot>(id);
    EXPECT_EQ(line[0].active, 1);
    EXPECT_GT(line[0].y, 100);  // left the muzzle, heading down towards the ship
    EXPECT_LT(line[0].y, 600);
    EXPECT_GT(line[Pool(id).records - 1].y, line[0].y);  // strung out, fastest ahead
  }
  EXPECT_EQ(SceneNumber, c.scene);

  if (const char* dir = std::getenv("ZV_SHOT_DIR")) {
    program_.host().WriteLastFramePng(std::string(dir) + "/" + c.name + ".png");
  }
}

void PrintTo(const FightCase& c, std::ostream* os) {
  *os << c.name;
}

// Stage 1: the window opens at clock 1460 (20 a second), the boss arrives 13.5 s later and
// fires its two straight lines from h = 100. Stage 2: window 350 (18 a second), twelve lines
// in two fans from h = 350. Stage 3: window 600 (16 a second), arrival after 7.5 s, the two
// swerving lines from h = 100.
// clang-format off
const FightCase kFights[] = {
    {"stage1_boss", 2, 1459, &Stage1Boss, 1000, 216, 110, -40,
     {PoolId::Stage1AimedLineB, PoolId::Stage1AimedLineJ}},
    {"stage2_boss", 3, 349, &Stage2Boss, 970, 216, 362, -70,
     {PoolId::Stage2AimedLineD, PoolId::Stage2AimedLineA}},
    {"stage3_boss", 6, 599.5f, &Stage3Boss, 770, 120, 112, -40,
     {PoolId::Stage3SwerveA, PoolId::Stage3SwerveB}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Stages, BossFightRun, ::testing::ValuesIn(kFights),
                         [](const ::testing::TestParamInfo<FightCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// A boss still alive when the stage clock reaches 10000 is destroyed there; from then on its
// defeat runs twice a frame (from the boss frame and from the clear), so its 7 seconds of
// explosions take 3.5, and stage 2 begins well before the boss window closes at 10100.
TEST(ForcedClearRun, Stage1EndsInsideItsClearWindow) {
  zvtest::GameProgram program;
  program.LoadAssets();
  zvtest::StartNewGameAt(2);
  zvtest::StepFrame(zvtest::kSixteenth);
  StageClock = 9990;
  Stage1Boss.ScriptTime = 140;
  int frames = 0;
  while (SceneNumber == 2 && frames < 200) {
    zvtest::StepFrame(zvtest::kSixteenth);
    ++frames;
  }
  // Frame 8 brings the clock to 10000; 56 more frames of two defeat steps (1.25 a frame)
  // carry the defeat clock past 70.
  EXPECT_EQ(frames, 64);
  EXPECT_EQ(SceneNumber, 3);
  EXPECT_EQ(Stage1Boss.Hp, 1020);  // reset for the next run
}

}  // namespace
