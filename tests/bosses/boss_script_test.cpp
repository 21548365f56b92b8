// The movement scripts: when each boss arrives and where, and the interpreter's rules at the
// segment boundaries (closed and open ends, shared ends, the loop). Frame times are exact in
// binary, so the script clock runs through exact values: 1/16 s is 0.625 script units.
#include <gtest/gtest.h>

#include "bosses/boss_records.h"
#include "bosses/boss_scripts.h"
#include "game/game_state.h"
#include "platform/platform_state.h"
#include "shots/draw_probe.h"

namespace {

class BossScriptTest : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    ScreenWidth = 360;
    ScreenHeight = 600;
    FrameSeconds = 1.0f / 16;
    ParkBossRecords();
    ParkBossIntros();
  }
};

struct ScriptCase {
  const char* name;
  void (*script)();
  Boss* boss;
  int frames;  // of 1/16 s from the stage's reset
  float x, y;
};

// Each boss comes down from above the screen and settles at the top of the field: stage 1
// and 2 after their entrance silhouette, stage 3 straight away. The place row at 135 (75 for
// stage 3) catches the descent, so the arrival frame is exact whatever the descent's rounding.
TEST_F(BossScriptTest, EachBossArrivesOnTime) {
  const ScriptCase cases[] = {
      {"stage 1 still parked at 60", Stage1BossScript, &Stage1Boss, 96, -500, 2550},
      {"stage 1 placed above the screen", Stage1BossScript, &Stage1Boss, 97, FieldLeft - 40, -360},
      {"stage 1 one frame before arrival", Stage1BossScript, &Stage1Boss, 215, FieldLeft - 40, -10},
      {"stage 1 arrived at 13.5 s", Stage1BossScript, &Stage1Boss, 216, FieldLeft - 40, 0},
      {"stage 1 holds its place", Stage1BossScript, &Stage1Boss, 2000, FieldLeft - 40, 0},
      {"stage 2 placed above the screen", Stage2BossScript, &Stage2Boss, 97, FieldLeft - 70, -400},
      // Stage 2 descends 93 px/s for 71 frames and overshoots before its place row.
      {"stage 2 overshoots", Stage2BossScript, &Stage2Boss, 215, FieldLeft - 70, 6.875f},
      {"stage 2 arrived at 13.5 s", Stage2BossScript, &Stage2Boss, 216, FieldLeft - 70, 0},
      {"stage 2 sways right", Stage2BossScript, &Stage2Boss, 270, FieldLeft - 15, 0},
      {"stage 3 placed at once", Stage3BossScript, &Stage3Boss, 1, FieldLeft - 40, -480},
      {"stage 3 one frame before arrival", Stage3BossScript, &Stage3Boss, 119, FieldLeft - 40, -25},
      {"stage 3 arrived at 7.5 s", Stage3BossScript, &Stage3Boss, 120, FieldLeft - 40, 0},
      {"stage 3 dips down", Stage3BossScript, &Stage3Boss, 184, FieldLeft - 40, 146.25f},
      {"stage 3 back up", Stage3BossScript, &Stage3Boss, 224, FieldLeft - 40, 0},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParkBossRecords();
    ParkBossIntros();
    for (int i = 0; i < c.frames; ++i) c.script();
    EXPECT_EQ(c.boss->X, c.x);
    EXPECT_EQ(c.boss->Y, c.y);
  }
}

struct StepCase {
  const char* name;
  void (*script)();
  Boss* boss;
  float startTime;  // the script clock before the step
  float seconds;    // the step's frame time
  float startX, startY;
  float x, y;       // after the step
  float timeAfter;  // the script clock after the step
};

TEST_F(BossScriptTest, SegmentBoundaries) {
  const float dt = 1.0f / 16;
  const StepCase cases[] = {
      // (60, 90]: the place row is open at 60.
      {"stage 1 exactly 60", Stage1BossScript, &Stage1Boss, 59.375f, dt, 1, 2, 1, 2, 60},
      {"stage 1 just past 60", Stage1BossScript, &Stage1Boss, 59.5f, dt, 1, 2, -40, -360, 60.125f},
      // Between 90 and 91 no row applies.
      {"stage 1 between rows", Stage1BossScript, &Stage1Boss, 90, dt, 1, 2, 1, 2, 90.625f},
      {"stage 1 move starts at 91", Stage1BossScript, &Stage1Boss, 90.375f, dt, 1, 2, 1, 7, 91},
      // At 135 both the descent and the place apply; the place comes later and wins.
      {"stage 2 at 135", Stage2BossScript, &Stage2Boss, 134.375f, dt, 9, 9, -70, 0, 135},
      {"stage 3 at 240", Stage3BossScript, &Stage3Boss, 239.375f, dt, 9, 9, -40, 0, 240},
      // The stage-1 loop at 160 lies inside its place row: the boss stays put.
      {"stage 1 loop", Stage1BossScript, &Stage1Boss, 159.5f, dt, 3, 4, -40, 0, 138},
      // Only a frame long enough to carry the clock past 162 reaches a sway row, and then
      // the loop brings it straight back.
      {"stage 1 long frame", Stage1BossScript, &Stage1Boss, 159.5f, 0.25f, 3, 4, -20, 0, 138},
      {"stage 2 loop", Stage2BossScript, &Stage2Boss, 330.5f, dt, 7, 0, 7, 0, 145},
      {"stage 2 last sway", Stage2BossScript, &Stage2Boss, 329.375f, dt, 7, 0, 13.25f, 0, 330},
      {"stage 3 loop", Stage3BossScript, &Stage3Boss, 330.5f, dt, 7, 0, 7, 0, 80},
      {"stage 3 diagonal", Stage3BossScript, &Stage3Boss, 300.375f, dt, 0, 0, -12.5f, -6.25f, 301},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameSeconds = c.seconds;
    c.boss->ScriptTime = c.startTime;
    c.boss->X = c.startX;
    c.boss->Y = c.startY;
    c.script();
    EXPECT_EQ(c.boss->X, c.x);
    EXPECT_EQ(c.boss->Y, c.y);
    EXPECT_EQ(c.boss->ScriptTime, c.timeAfter);
  }
}

// The stage-1 silhouette waits just below the screen during its hold, then climbs 400 px/s
// from ScriptTime 21 until it is out of sight above the screen, where it is parked again.
TEST_F(BossScriptTest, Stage1EntranceRisesAndIsParked) {
  Stage1BossScript();
  EXPECT_EQ(Stage1BossIntro.X, FieldLeft - 60);
  EXPECT_EQ(Stage1BossIntro.Y, 600);
  EXPECT_EQ(Stage1BossIntro.Speed, 400);
  for (int i = 1; i < 33; ++i) Stage1BossScript();  // up to ScriptTime 20.625
  EXPECT_EQ(Stage1BossIntro.Y, 600);
  Stage1BossScript();  // 21.25: rising
  EXPECT_EQ(Stage1BossIntro.Y, 575);
  for (int i = 35; i < 77; ++i) Stage1BossScript();
  EXPECT_EQ(Stage1BossIntro.Y, -475);
  Stage1BossScript();  // below -480: gone
  EXPECT_EQ(Stage1BossIntro.X, -500);
  EXPECT_EQ(Stage1BossIntro.Y, 2550);
  EXPECT_EQ(Stage1BossIntro.Speed, 0);
  Stage1BossScript();  // stays parked
  EXPECT_EQ(Stage1BossIntro.Y, 2550);
}

TEST_F(BossScriptTest, Stage2EntranceRisesFaster) {
  for (int i = 0; i < 21; ++i) Stage2BossScript();  // ScriptTime 13.125: between the rows
  EXPECT_EQ(Stage2BossIntro.Y, 600);
  EXPECT_EQ(Stage2BossIntro.Speed, 500);
  for (int i = 21; i < 23; ++i) Stage2BossScript();  // 14.375: rising
  EXPECT_EQ(Stage2BossIntro.X, FieldLeft - 70);
  EXPECT_EQ(Stage2BossIntro.Y, 600 - 31.25f);
}

}  // namespace
