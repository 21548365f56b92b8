// The enemy-shot drawers: each of the five ways of picking a sprite, the records a drawer
// skips, where a record is drawn (truncated toward zero), the animation counters that step on
// every call, and the shared popcorn pools' styles.
#include <gtest/gtest.h>

#include "game/load_assets.h"
#include "shots/draw_probe.h"
#include "shots/pool_routines.h"
#include "shots/pools.h"
#include "shots/shot_drawers.h"

namespace {

class ShotDrawerTest : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    ParkEnemyShotPools();
    ParkSharedShotPools();
  }
  static void Place(LineShot& r, float x, float y) {
    r.x = x;
    r.y = y;
  }
};

TEST_F(ShotDrawerTest, ParkedPoolsDrawNothing) {
  ImgVALL20 = MakeProbe(1, 20, 20);
  ImgVAL20241 = MakeProbe(2, 480, 20);
  ImgRAY4 = MakeProbe(3, 30, 30);
  ImgVALARM11 = MakeProbe(4, 150, 180);
  for (int i = 0; i < kPoolCount; ++i) {
    if (kPools[i].stage != 0) DrawShotPool(static_cast<PoolId>(i));
  }
  EXPECT_FALSE(AnythingDrawn());
}

TEST_F(ShotDrawerTest, StaticPicturesAtTruncatedPositions) {
  ImgVALL301 = MakeProbe(1, 30, 30);
  ImgVAL405 = MakeProbe(2, 200, 40);
  Place(Stage1AimedLineB[0], 100.7f, 50.2f);
  Place(Stage1AimedLineB[1], -0.7f, 200);  // drawn at x 0
  Place(Stage1AimedLineB[2], -1.5f, 300);  // drawn at x -1
  DrawStage1AimedLineB();
  EXPECT_EQ(At(100, 50), (ProbePixel{1, 0, 0}));
  EXPECT_EQ(At(129, 79), (ProbePixel{1, 29, 29}));
  EXPECT_EQ(At(130, 50), std::nullopt);
  EXPECT_EQ(At(0, 200), (ProbePixel{1, 0, 0}));
  EXPECT_EQ(At(0, 300), (ProbePixel{1, 1, 0}));

  Stage1DropA[4].x = 10;
  Stage1DropA[4].y = 20;
  DrawStage1DropA();  // the straight drop is one cell of a sheet
  EXPECT_EQ(At(10, 20), (ProbePixel{2, 120, 0}));
  EXPECT_EQ(At(49, 59), (ProbePixel{2, 159, 39}));
  EXPECT_EQ(At(50, 20), std::nullopt);
}

TEST_F(ShotDrawerTest, FrameByRecordIndex) {
  ImgVAL404 = MakeProbe(1, 280, 40);
  ImgVAL402 = MakeProbe(2, 200, 40);
  Stage1FanA[7].x = 0, Stage1FanA[7].y = 0;
  Stage1FanA[13].x = 100, Stage1FanA[13].y = 0;
  Stage2FanG[5].x = 200, Stage2FanG[5].y = 100;
  Stage2FanG[49].x = 300, Stage2FanG[49].y = 100;
  DrawStage1FanA();
  DrawStage2FanG();
  EXPECT_EQ(At(0, 0), (ProbePixel{1, 0, 0}));
  EXPECT_EQ(At(100, 0), (ProbePixel{1, 240, 0}));
  EXPECT_EQ(At(200, 100), (ProbePixel{2, 0, 0}));
  EXPECT_EQ(At(300, 100), (ProbePixel{2, 160, 0}));
}

TEST_F(ShotDrawerTest, PairFramesAlternate) {
  ImgVAL405 = MakeProbe(1, 200, 40);
  for (int i = 0; i < 20; ++i) {
    Stage2PairA[i].x = static_cast<float>(i % 8 * 45);
    Stage2PairA[i].y = static_cast<float>(i / 8 * 45);
  }
  DrawStage2PairA();
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(At(i % 8 * 45, i / 8 * 45), (ProbePixel{1, i % 2 == 0 ? 80 : 160, 0})) << i;
  }
}

// Every record's counter steps on every call, parked records included, and wraps after the
// strip's last frame. A counter beyond the strip (the reset can leave one there for a strip
// of fewer than ten frames) names no frame: that record shows nothing and its counter wraps.
TEST_F(ShotDrawerTest, StripCountersStepForEveryRecord) {
  ImgVAL201 = MakeProbe(1, 140, 20);
  Place(Stage1AimedLineA[0], 10, 10);
  Place(Stage1AimedLineA[1], 50, 10);
  Place(Stage1AimedLineA[2], 90, 10);
  Stage1AimedLineA[0].anim = 3;
  Stage1AimedLineA[1].anim = 6;  // the last of the strip's 7 frames
  Stage1AimedLineA[2].anim = 9;  // beyond the strip
  Stage1AimedLineA[3].anim = 8;  // parked
  Stage1AimedLineA[4].anim = 0;  // parked
  DrawStage1AimedLineA();
  EXPECT_EQ(At(10, 10), (ProbePixel{1, 60, 0}));
  EXPECT_EQ(At(50, 10), (ProbePixel{1, 120, 0}));
  EXPECT_EQ(At(90, 10), std::nullopt);
  const int after[] = {4, 0, 0, 0, 1};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(Stage1AimedLineA[k].anim, after[k]) << k;
}

TEST_F(ShotDrawerTest, LongStripWrapsAfterItsLastFrame) {
  ImgVAL1 = MakeProbe(1, 256, 16);
  Stage2BurstP[0].anim = 15;
  Stage2BurstP[0].x = 40;
  Stage2BurstP[0].y = 40;
  DrawStage2BurstP();
  EXPECT_EQ(At(40, 40), (ProbePixel{1, 240, 0}));
  EXPECT_EQ(Stage2BurstP[0].anim, 0);
}

TEST_F(ShotDrawerTest, CurvePairSkipsIdleRecords) {
  ImgVAL3017A = MakeProbe(1, 30, 30);
  ImgVAL3015A = MakeProbe(2, 30, 30);
  for (int i = 0; i < 7; ++i) {
    Stage3CurveC[i].x = static_cast<float>(40 * i);
    Stage3CurveC[i].y = 100;
    Stage3CurveC[i].active = i == 2 ? 0 : 1;
  }
  DrawStage3CurveC();
  EXPECT_EQ(At(0, 100), (ProbePixel{1, 0, 0}));
  EXPECT_EQ(At(200, 100), (ProbePixel{1, 0, 0}));
  EXPECT_EQ(At(240, 100), (ProbePixel{2, 0, 0}));  // the seventh shot
  EXPECT_EQ(At(80, 100), std::nullopt);            // idle, though inside the field
}

TEST_F(ShotDrawerTest, CurlAndAngledDrawOnlyShotsInFlight) {
  ImgRAY6 = MakeProbe(1, 50, 50);
  ImgVALL20 = MakeProbe(2, 20, 20);
  Stage3CurlF[0] = {100, 100, 0, 20, 0, 1};
  Stage3CurlF[1] = {200, 100, 0, 20, 0, 0};
  Stage1AngledA[3].x = 10;
  Stage1AngledA[3].y = 300;
  Stage1AngledA[3].active = 0;
  DrawStage3CurlF();
  DrawStage1AngledA();
  EXPECT_EQ(At(100, 100), (ProbePixel{1, 0, 0}));
  EXPECT_EQ(At(200, 100), std::nullopt);
  EXPECT_EQ(At(10, 300), std::nullopt);
  Stage1AngledA[3].active = 1;
  DrawStage1AngledA();
  EXPECT_EQ(At(10, 300), (ProbePixel{2, 0, 0}));
}

// The popcorn enemies' shots are drawn only in flight; the small animated shot steps its
// counter only when it is drawn, so it goes on from the same frame when the shot is fired
// again.
TEST_F(ShotDrawerTest, SharedSingleShotStyles) {
  ImgVAL16241 = MakeProbe(1, 384, 16);
  ImgVALL302 = MakeProbe(2, 30, 30);
  LineShot& r = SharedAimedA[4];
  r.x = 100.5f;
  r.y = 100;
  r.anim = 23;
  DrawSharedAimedA(4, 0);  // idle: nothing, and the counter stays
  EXPECT_FALSE(AnythingDrawn());
  EXPECT_EQ(r.anim, 23);
  r.active = 1;
  DrawSharedAimedA(4, 0);
  EXPECT_EQ(At(100, 100), (ProbePixel{1, 368, 0}));
  EXPECT_EQ(r.anim, 0);
  DrawSharedAimedA(4, 1);
  EXPECT_EQ(At(95, 95), (ProbePixel{2, 0, 0}));
  EXPECT_EQ(r.anim, 0);
  zvDraw::ClearScreen();
  DrawSharedAimedA(4, 2);
  EXPECT_FALSE(AnythingDrawn());
}

TEST_F(ShotDrawerTest, SharedLineGroupStyles) {
  ImgVAL16241 = MakeProbe(1, 384, 16);
  ImgVALL301 = MakeProbe(2, 30, 30);
  ImgVALL302 = MakeProbe(3, 30, 30);
  LineShot* group = &SharedAimedLineA[5 * 7];
  for (int k = 0; k < 5; ++k) {
    group[k].x = static_cast<float>(20 + 60 * k);
    group[k].y = 200;
    group[k].anim = k;
    group[k].active = k == 4 ? 0 : 1;
  }
  DrawSharedAimedLineA(7, 0);
  EXPECT_EQ(At(22, 202), (ProbePixel{1, 0, 0}));
  EXPECT_EQ(At(142, 202), (ProbePixel{1, 32, 0}));
  EXPECT_EQ(At(262, 202), std::nullopt);
  EXPECT_EQ(group[2].anim, 3);
  EXPECT_EQ(group[4].anim, 4);
  DrawSharedAimedLineA(7, 1);
  EXPECT_EQ(At(15, 195), (ProbePixel{2, 0, 0}));
  DrawSharedAimedLineA(7, 2);
  EXPECT_EQ(At(75, 195), (ProbePixel{3, 0, 0}));
  zvDraw::ClearScreen();
  DrawSharedAimedLineA(7, 3);
  EXPECT_FALSE(AnythingDrawn());
}

}  // namespace
