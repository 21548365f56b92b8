// What coins, pickups and the power item draw: the coin picture, the burst frames around it,
// the pickups' own picture, and the power item unless it was just taken.
#include <gtest/gtest.h>

#include "game/coins.h"
#include "game/load_assets.h"
#include "game/power_item.h"
#include "game/stage_pickups.h"
#include "shots/draw_probe.h"

namespace {

class CoinDraw : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    ImgCOIN1 = MakeProbe(1, 30, 30);
    ImgCOIN2 = MakeProbe(2, 30, 30);
    ImgCOINBK1 = MakeProbe(3, 800, 80);
    ImgSPOWER1 = MakeProbe(4, 60, 60);
    ParkCoins();
    ParkStagePickups();
    ParkPowerItem();
  }
};

TEST_F(CoinDraw, ACoinShowsItsPictureThenTwoRunsOfItsBurst) {
  Coin& c = Coins[9];
  c.active = 1;
  c.x = 100.9f;
  c.y = 200.9f;
  DrawCoin(9);
  EXPECT_EQ(At(100, 200), (ProbePixel{1, 0, 0}));
  EXPECT_EQ(At(129, 229), (ProbePixel{1, 29, 29}));
  c.collected = 1;
  for (int call = 0; call < 20; ++call) {
    SCOPED_TRACE(call);
    zvDraw::ClearScreen();
    DrawCoin(9);
    // Frame call % 10 of the strip, centred on the coin.
    EXPECT_EQ(At(75, 175), (ProbePixel{3, 80 * (call % 10), 0}));
    EXPECT_EQ(At(154, 254), (ProbePixel{3, 80 * (call % 10) + 79, 79}));
  }
  EXPECT_EQ(c.active, 0);
  EXPECT_EQ(c.x, -500);
  zvDraw::ClearScreen();
  DrawCoin(9);
  EXPECT_FALSE(AnythingDrawn()) << "an idle coin lies outside the field";
}

TEST_F(CoinDraw, EachStagesPickupsUseTheirOwnPicture) {
  for (Coin* pool : {Stage1Pickups, Stage2Pickups, Stage3Pickups}) {
    pool[0].x = 10;
    pool[0].y = 10;
    pool[29].x = 300;
    pool[29].y = 500;
  }
  for (void (*draw)() : {DrawStage1Pickups, DrawStage2Pickups, DrawStage3Pickups}) {
    zvDraw::ClearScreen();
    draw();
    EXPECT_EQ(At(10, 10), (ProbePixel{2, 0, 0}));
    EXPECT_EQ(At(300, 500), (ProbePixel{2, 0, 0}));
  }
}

TEST_F(CoinDraw, ThePowerItemIsDrawnUnlessItWasJustTaken) {
  PowerItem.active = 1;
  PowerItem.x = -10;  // it may stick out past the field's left edge
  PowerItem.y = 300.5f;
  UpdatePowerItem();
  EXPECT_EQ(At(0, 300), (ProbePixel{4, 10, 0}));
  EXPECT_EQ(At(49, 359), (ProbePixel{4, 59, 59}));
  zvDraw::ClearScreen();
  PowerItem.taken = 1;
  UpdatePowerItem();
  EXPECT_FALSE(AnythingDrawn());
}

}  // namespace
