// The scrolling strips, stage 1's backdrop and the ending's starfield.
#include <gtest/gtest.h>

#include "game/backgrounds.h"
#include "game/game_state.h"
#include "platform/crt_random.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

// A strip picture whose every pixel tells where in the picture it lies.
std::uint32_t StripPixel(int x, int y) {
  return 0x010000u + static_cast<std::uint32_t>(x) * 0x200u + static_cast<std::uint32_t>(y);
}

class Backgrounds : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.host().UseEmbeddedResources(false);
    program_.AddAllAssets({"IMAGE/BACK/BBACK1S.BMP"});
    program_.AddPicture("IMAGE/BACK/BBACK1S.BMP", 360, 480, StripPixel);
    program_.LoadAssets();
    StartNewGameAt(2);
    FrameSeconds = kEighth;
  }
  GameProgram program_;
};

struct StripCase {
  const char* name;
  void (*scroll)();
  BackgroundTile* tiles;
};
const StripCase kStrips[] = {
    {"stage 1", ScrollStage1Background, Stage1Strip},
    {"stage 2", ScrollStage2Background, Stage2Strip},
    {"stage 3", ScrollStage3Background, Stage3Strip},
    {"overlay", ScrollOverlayLayer, OverlayStrip},
};

TEST_F(Backgrounds, NewGameStacksTheTilesUpwardsFromY120) {
  for (const StripCase& strip : kStrips) {
    SCOPED_TRACE(strip.name);
    const float x = strip.tiles == OverlayStrip ? -500.0f : FieldLeft - 40.0f;
    for (int i : {0, 1, 2, 4999}) {
      EXPECT_EQ(strip.tiles[i].x, x);
      EXPECT_EQ(strip.tiles[i].y, static_cast<float>(120 - 480 * i));
    }
  }
  EXPECT_EQ(Stage1Backdrop.x, FieldLeft - 40.0f);
  EXPECT_EQ(Stage1Backdrop.y, 240.0f);
}

TEST_F(Backgrounds, StripSpeedsFollowTheirScheduleWindows) {
  struct Case {
    float clock;
    float stage1, stage2, stage3, overlay;  // pixels per second
  };
  // Windows include both ends, so on a shared end two speeds add up.
  const Case cases[] = {
      {0, 130, 100, 140, 150},      {250, 130, 100, 140, 150},  {500, 130, 100, 290, 350},
      {500.5f, 130, 100, 150, 200}, {530, 130, 100, 400, 500},  {545, 130, 100, 250, 300},
      {600, 130, 100, 450, 300},    {1000, 130, 100, 950, 450}, {1100, 130, 100, 300, 200},
      {1150, 130, 100, 450, 350},   {5000, 130, 100, 150, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    const float speeds[] = {c.stage1, c.stage2, c.stage3, c.overlay};
    for (int s = 0; s < 4; ++s) {
      SCOPED_TRACE(kStrips[s].name);
      ResetGameState();
      StageClock = c.clock;
      kStrips[s].scroll();
      // Every tile moves by the same step, and lands at the field's left edge.
      for (int i : {0, 7, 4999}) {
        EXPECT_EQ(kStrips[s].tiles[i].y, static_cast<float>(120 - 480 * i) + speeds[s] / 8);
        EXPECT_EQ(kStrips[s].tiles[i].x, static_cast<float>(FieldLeft));
      }
    }
  }
}

TEST_F(Backgrounds, TileIsDrawnBeforeItMoves) {
  // The first frame after a new game still draws at the laid-out x, 40 pixels left of the
  // field; from the second frame on the strip lines up with the field.
  zvDraw::ClearScreen();
  ScrollStage1Background();
  zvDraw::Present();
  EXPECT_EQ(program_.host().PixelAt(0, 130), StripPixel(40, 10));
  EXPECT_EQ(program_.host().PixelAt(0, 110), StripPixel(40, 470)) << "tile 1 above tile 0";

  zvDraw::ClearScreen();
  ScrollStage1Background();  // drawn at y 120 + 16.25, truncated to 136
  zvDraw::Present();
  EXPECT_EQ(program_.host().PixelAt(0, 146), StripPixel(0, 10));
  EXPECT_EQ(program_.host().PixelAt(359, 599), StripPixel(359, 463));
}

TEST_F(Backgrounds, BackdropMovesOnlyBetweenClock140And1000ThenParks) {
  struct Case {
    float clock;
    float startY;
    float wantY;
  };
  const Case cases[] = {
      {0, 240, 240},        {139.9f, 240, 240},  {140, 240, 258.75f},
      {1000, 300, 318.75f}, {1000.1f, 300, 300}, {500, 640, 2550},  // past 650: parked for good
      {500, 630, 648.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    Stage1Backdrop = {FieldLeft - 40.0f, c.startY};
    StageClock = c.clock;
    ScrollStage1Backdrop();
    EXPECT_EQ(Stage1Backdrop.y, c.wantY);
    EXPECT_EQ(Stage1Backdrop.x, c.wantY == 2550 ? -100.0f : FieldLeft);
  }
  // Once parked it stays parked whatever the clock.
  Stage1Backdrop = {-100, 2550};
  StageClock = 500;
  ScrollStage1Backdrop();
  EXPECT_EQ(Stage1Backdrop.y, 2550.0f);
  EXPECT_EQ(Stage1Backdrop.x, -100.0f);
}

TEST_F(Backgrounds, StarfieldFallsAndRestartsStarsThatLeaveTheBottom) {
  SeedRand(42);
  for (int i = 0; i < kStarCount; ++i) {
    // Half the stars land exactly on the bottom edge (they stay), half pass it.
    Stars[i] = {3, 100.0f + i, i % 2 == 0 ? 587.5f : 590.0f, 8.0f, 100.0f};
  }
  UpdateStarfield(80, 80);
  for (int i = 0; i < kStarCount; ++i) {
    SCOPED_TRACE(i);
    const Star& s = Stars[i];
    EXPECT_EQ(s.vx, 0.0f) << "the sideways speed is used once";
    if (i % 2 == 0) {
      EXPECT_EQ(s.y, 600.0f);
      EXPECT_EQ(s.x, 101.0f + i);
      EXPECT_EQ(s.kind, 3);
    } else {
      EXPECT_GE(s.kind, 0);
      EXPECT_LE(s.kind, 6);
      EXPECT_GE(s.x, 0.0f);
      EXPECT_LE(s.x, 639.0f);
      EXPECT_GE(s.y, -49.0f);
      EXPECT_LE(s.y, 0.0f);
      EXPECT_GE(s.vy, 80.0f);
      EXPECT_LE(s.vy, 159.0f);
    }
  }
}

TEST_F(Backgrounds, RunResetScattersStarsOverABandWiderThanTheField) {
  bool leftOfField = false, rightOfField = false;
  for (const Star& s : Stars) {
    EXPECT_GE(s.kind, 0);
    EXPECT_LE(s.kind, 6);
    EXPECT_GE(s.x, -400.0f);
    EXPECT_LE(s.x, 839.0f);
    EXPECT_GE(s.y, 0.0f);
    EXPECT_LE(s.y, 479.0f);
    EXPECT_GE(s.vy, 100.0f);
    EXPECT_LE(s.vy, 199.0f);
    EXPECT_EQ(s.vx, 0.0f);
    leftOfField |= s.x < 0;
    rightOfField |= s.x >= 360;
  }
  EXPECT_TRUE(leftOfField && rightOfField);
}

}  // namespace
