// The stage frames: their clocks, pause, the continue prompt and the continue, the stage
// timeout and the clock windows.
#include "game/stage_frames.h"

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/player_weapons.h"
#include "game/stage_layouts.h"
#include "platform/media/audio/mci.h"
#include "platform/platform_state.h"
#include "platform/system/zv_system.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

struct StageCase {
  const char* name;
  int scene;
  float clockRate;
};
// Stage 1 after 40 frames: 20 * 40 / 16 = 50. Stage 2 gives 45 and stage 3 gives 40. Each rate
// over 16 is exact in binary (1.25, 1.125, 1), so the exact float checks below can hold.
const StageCase kStages[] = {
    {"stage 1", 2, 20},
    {"stage 2", 3, 18},
    {"stage 3", 6, 16},
};

class StageFrames : public ::testing::Test {
 protected:
  void SetUp() override { program_.LoadStandInAssets(); }
  // Counts the frames the host has shown. A frame that draws nothing leaves the count unchanged.
  int Presents() { return program_.host().PresentCount(); }
  GameProgram program_;
};

TEST_F(StageFrames, ClockAdvancesByTheStageRateAndEveryFramePresents) {
  for (const StageCase& stage : kStages) {
    SCOPED_TRACE(stage.name);
    StartNewGameAt(stage.scene);
    const int before = Presents();
    StepFrames(40, kSixteenth);
    EXPECT_EQ(StageClock, stage.clockRate * 40 / 16);
    EXPECT_EQ(Presents() - before, 40);
    EXPECT_EQ(SceneNumber, stage.scene);
  }
}

TEST_F(StageFrames, PausedFrameDrawsMovesAndPresentsNothing) {
  for (const StageCase& stage : kStages) {
    SCOPED_TRACE(stage.name);
    StartNewGameAt(stage.scene);
    StepFrames(4, kSixteenth);
    const float clock = StageClock;
    // The checksum of the last picture shown. A paused frame must not replace it.
    const std::uint64_t lastPicture = program_.host().Presents().back().checksum;

    // The first S frame toggles the pause. The count is taken after that frame, so whether that
    // frame presents is not checked.
    TapKey('S');
    StepFrame(kSixteenth);
    EXPECT_EQ(Paused, 1);
    const int before = Presents();
    StepFrames(10, kSixteenth);
    EXPECT_EQ(Presents(), before);
    EXPECT_EQ(StageClock, clock);
    EXPECT_EQ(program_.host().Presents().back().checksum, lastPicture);

    // Y without the continue prompt does nothing.
    TapKey('Y');
    StepFrames(3, kSixteenth);
    EXPECT_EQ(Paused, 1);
    EXPECT_EQ(Presents(), before);

    // The second S unpauses, and that same frame runs normally: it presents once and moves the
    // clock on by exactly one frame's worth.
    TapKey('S');
    StepFrame(kSixteenth);
    EXPECT_EQ(Paused, 0);
    EXPECT_EQ(Presents(), before + 1);
    EXPECT_EQ(StageClock, clock + stage.clockRate / 16);
  }
}

// The first frame of a fresh stage 1 clears a pause, prompt and countdown set before it. It counts
// itself as the stage's frame 1 and is the only picture the host has shown since the fixture was
// built.
TEST_F(StageFrames, AFreshStageOneNeverStartsPaused) {
  StartNewGameAt(2);
  Paused = 1;
  ContinuePrompt = 1;
  CountdownMode = 1;
  StepFrame(kSixteenth);
  EXPECT_EQ(Paused, 0);
  EXPECT_EQ(ContinuePrompt, 0);
  EXPECT_EQ(CountdownMode, 0);
  EXPECT_EQ(StageFrameCount, 1);
  EXPECT_EQ(Presents(), 1);
}

// Counts the log entries that contain part. An entry counts once, however often part occurs in it.
int CountCommands(const std::string& part) {
  int n = 0;
  for (const std::string& c : MciCommandLog()) n += c.find(part) != std::string::npos ? 1 : 0;
  return n;
}

// The stage music starts on stage 1's first frame after a run reset and loops on through
// stages 2 and 3, which start none.
TEST_F(StageFrames, OnlyAFreshStageOneStartsTheMusic) {
  for (const StageCase& stage : kStages) {
    SCOPED_TRACE(stage.name);
    StartNewGameAt(stage.scene);
    // Cleared after the game starts, so only commands sent by the stage frames are counted.
    ClearMciCommandLog();
    StepFrames(30, kSixteenth);
    EXPECT_EQ(CountCommands("MIDI/MBGM15.MID"), stage.scene == 2 ? 1 : 0);
    EXPECT_EQ(CountCommands("play midi"), stage.scene == 2 ? 1 : 0);
  }
}

TEST_F(StageFrames, ContinuePromptThenYContinuesWithAFreshScore) {
  for (const StageCase& stage : kStages) {
    SCOPED_TRACE(stage.name);
    StartNewGameAt(stage.scene);
    StepFrames(2, kSixteenth);
    // Every main shot is made active at (100, 100), so that the prompt frame's clearing of shots
    // can be seen.
    for (PlayerShot& s : MainShots) s = {100, 100, 0, 10, 1};
    Score = 4200;
    HiScore = 9000;
    PlayerVX = 160;
    LifeCounter = 0;

    // The frame in which the counter is at 0 shows the prompt and is still presented.
    int before = Presents();
    StepFrame(kSixteenth);
    EXPECT_EQ(Presents(), before + 1);
    EXPECT_EQ(ContinuePrompt, 1);
    EXPECT_EQ(Paused, 1);
    EXPECT_EQ(PlayerAlive, 0);
    EXPECT_EQ(PlayerVX, 0.0f);
    // Of the 78 main shots, only records 0 to 38 are parked inactive at (-500, 500). Records 39 to
    // 77 keep x 100 and stay active.
    for (int i = 0; i < 78; ++i) {
      SCOPED_TRACE(i);
      const bool cleared = i < 39;
      EXPECT_EQ(MainShots[i].active, cleared ? 0 : 1);
      EXPECT_EQ(MainShots[i].x, cleared ? -500 : 100);
      if (cleared) {
        EXPECT_EQ(MainShots[i].y, 500);
      }
    }
    // The clock as it stood at the prompt. The prompt frames and the continue frame must not move
    // it.
    const float clock = StageClock;

    // The prompt stays; S does nothing while it is up.
    before = Presents();
    TapKey('S');
    StepFrames(5, kSixteenth);
    EXPECT_EQ(Paused, 1);
    EXPECT_EQ(Presents(), before);

    TapKey('Y');
    StepFrame(kSixteenth);
    EXPECT_EQ(Presents(), before);  // the continue itself presents nothing
    EXPECT_EQ(Paused, 0);
    EXPECT_EQ(ContinuePrompt, 0);
    // The continue restores the lives to 111 and zeroes the score but keeps the high score. It
    // brings the ship back alive and respawning.
    EXPECT_EQ(LifeCounter, 111);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(HiScore, 9000);
    EXPECT_EQ(PlayerAlive, 1);
    EXPECT_EQ(PlayerRespawning, 1);

    StepFrame(kSixteenth);
    EXPECT_EQ(Presents(), before + 1);
    EXPECT_EQ(StageClock, clock + stage.clockRate / 16);  // the stage goes on where it stood
    EXPECT_EQ(ContinuePrompt, 0);
  }
}

TEST_F(StageFrames, NegativeLifeCounterAlsoBringsThePrompt) {
  StartNewGameAt(3);
  LifeCounter = -9;
  StepFrame(kSixteenth);
  EXPECT_EQ(ContinuePrompt, 1);
}

TEST_F(StageFrames, WaitOneOverEndsStagesOneAndTwoButNotThree) {
  for (const StageCase& stage : kStages) {
    SCOPED_TRACE(stage.name);
    StartNewGameAt(stage.scene);
    // The wait is set only after the stage's first frame has run.
    StepFrame(kSixteenth);
    // With wait 1 set to 0, one more frame sends stages 1 and 2 back to the title (scene 1). Stage
    // 3 stays at scene 6.
    zvSystem::SetWait(1, 0);
    StepFrame(kSixteenth);
    if (stage.scene == 6) {
      EXPECT_EQ(SceneNumber, 6);
    } else {
      EXPECT_EQ(SceneNumber, 1);
    }
  }
}

TEST_F(StageFrames, NeverSetWaitKeepsTheStageRunning) {
  StartNewGameAt(2);
  // 200 frames pass without wait 1 ever being set, and the stage is never left.
  StepFrames(200, kEighth);
  EXPECT_EQ(SceneNumber, 2);
}

TEST_F(StageFrames, CountdownModeLocksTheKeysWhenTheLivesRunOut) {
  StartNewGameAt(3);
  StepFrame(kSixteenth);
  CountdownMode = 1;
  LifeCounter = 0;
  // Called directly, outside a frame. With the countdown on and no lives left, it locks the input
  // and adds one frame's time to the accumulator.
  StageTimeoutCheck();
  EXPECT_EQ(InputLock, 1);
  EXPECT_EQ(TimeoutAccumulator, kSixteenth);
  EXPECT_EQ(zvSystem::IsWaitOver(1), 0);  // armed for 9 seconds
  // A large accumulator makes the next check leave for the title and reset the accumulator to 0.
  TimeoutAccumulator = 30;
  StageTimeoutCheck();
  EXPECT_EQ(SceneNumber, 1);
  EXPECT_EQ(TimeoutAccumulator, 0.0f);
}

// Spawn windows are open at both ends, power windows closed at both ends.
TEST(StageWindows, SpawnWindowsAreOpenAndPowerWindowsClosed) {
  // stage counts from 1. spawnSlots lists the open spawn rows' slots in layout order. power tells
  // whether any of the stage's power windows holds the clock.
  struct Case {
    int stage;
    float clock;
    std::vector<int> spawnSlots;
    bool power;
  };
  // Stage 1 shows both ends. At 120 no row is open, but one sixteenth later slots 9 and 10 are, so
  // that window excludes its start. Power is open at 500 and at 550 but shut at 550.0625, so it
  // includes its end.
  const Case cases[] = {
      {1, 120.0f, {}, false},
      {1, 120.0625f, {9, 10}, false},
      {1, 250.0f, {9, 10}, false},
      {1, 300.0f, {9, 10, 0}, false},
      {1, 500.0f, {9, 10, 1, 2}, true},
      {1, 550.0f, {9, 10, 1, 2}, true},
      {1, 550.0625f, {9, 10, 1, 2}, false},
      {1, 1240.0f, {6, 9}, false},
      {1, 1300.0f, {}, false},
      {1, 1499.9375f, {13, 14}, false},
      {1, 1500.0f, {}, false},
      {2, 80.0f, {}, false},
      {2, 180.0f, {9, 10}, false},
      {2, 300.0f, {19}, true},
      {2, 300.0625f, {19, 0, 1}, true},
      {2, 1050.0f, {}, true},
      {3, 100.0f, {5, 6}, true},
      {3, 450.0f, {17, 18, 19, 20, 0, 1, 5, 6, 7, 8, 9, 10}, false},
      {3, 649.9375f, {9, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " at " << c.clock);
    // kStageLayouts is indexed from 0, hence stage - 1.
    const StageLayout& layout = kStageLayouts[c.stage - 1];
    std::vector<int> open;
    // Slots are collected in the order of layout.spawns, which is why the expected lists are not
    // sorted (for example {9, 10, 0}).
    for (const SpawnWindowRow& w : layout.spawns)
      if (SpawnWindowOpen(w, c.clock)) open.push_back(w.slot);
    EXPECT_EQ(open, c.spawnSlots);
    bool power = false;
    for (const PowerWindow& w : layout.powerWindows) power = power || PowerWindowOpen(w, c.clock);
    EXPECT_EQ(power, c.power);
  }
}

}  // namespace
