// The power beams: the 81-frame cycle of the left and right beams, the anchors that follow the
// ship once a powered main volley has gone out, and the cycle's life across the power-up.
#include "game/power_beams.h"

#include <gtest/gtest.h>

#include "game/beam_anchors.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "shots/draw_probe.h"

namespace {

int* const kBeamFrames[] = {
    &ImgMYRCL51G, &ImgMYRCL52G, &ImgMYRCL53G, &ImgMYRCL54G, &ImgMYRCL55G, &ImgMYRCL56G,
    &ImgMYRCL57G, &ImgMYRCL58G, &ImgMYRCL59G, &ImgMYRCL60G, &ImgMYRCL61G, &ImgMYRCL62G,
    &ImgMYRCL63G, &ImgMYRCL64G, &ImgMYRCL65G, &ImgMYRCL66G,
};

// Probe numbers run 1 to 15: frame f (1 to 16) draws probe (f - 1) % 14 + 1, and the panel 15,
// so that any two frames a test tells apart differ.
int FrameProbe(int frame) {
  return (frame - 1) % 14 + 1;
}

class PowerBeams : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    ParkBeamAnchors();
    ShipType = 1;
    PowerUp = PowerLevel = 1;
    PlayerX = 150.5f;
    PlayerY = 520.5f;
    for (int f = 1; f <= 16; ++f) *kBeamFrames[f - 1] = MakeProbe(FrameProbe(f), 240, 280);
    ImgRPANEL3R = MakeProbe(15, 60, 50);
  }
};

// Anchors that never followed stay where the test puts them: one place per anchor, so the
// picture shows which anchor a frame was drawn at.
void SpreadAnchors() {
  for (int i = 0; i < kBeamAnchorCount; ++i) BeamAnchors[i] = {(i % 8) * 40, (i / 8) * 100, 0, {}};
}

TEST_F(PowerBeams, LeftBeamThenRightBeamOverAnEightyOneFrameCycle) {
  SpreadAnchors();
  for (int n = 1; n <= 81; ++n) {
    SCOPED_TRACE(n);
    zvDraw::ClearScreen();
    UpdatePowerBeams();
    EXPECT_EQ(BeamCounter, n == 81 ? 0 : n);

    int anchor = -1, frame = 0, half = 0;
    if (n >= 1 && n <= 16) anchor = n - 1, frame = n, half = 0;
    if (n >= 41 && n <= 56) anchor = n - 25, frame = n - 40, half = 120;
    for (int i = 0; i < kBeamAnchorCount; ++i) {
      const BeamAnchor& a = BeamAnchors[i];
      const auto got = At(a.x + 1, a.y + 1);
      if (i == anchor) {
        EXPECT_EQ(got, (ProbePixel{FrameProbe(frame), half + 1, 1})) << "anchor " << i;
      } else if (got) {
        // Another anchor's spot may lie under this frame's 120 x 280 picture.
        EXPECT_EQ(got->picture, FrameProbe(frame)) << "anchor " << i;
      }
    }
    if (anchor < 0) {
      EXPECT_EQ(At(1, 1), std::nullopt);
      EXPECT_EQ(At(121, 301), std::nullopt);
    }
  }
}

TEST_F(PowerBeams, FollowingAnchorsStandBesideTheShip) {
  for (BeamAnchor& a : BeamAnchors) a.follow = 1;
  BeamAnchors[3].follow = 0;
  UpdatePowerBeams();
  for (int i = 0; i < kBeamAnchorCount; ++i) {
    SCOPED_TRACE(i);
    if (i == 3) {
      EXPECT_EQ(BeamAnchors[i].x, -500);
      continue;
    }
    EXPECT_EQ(BeamAnchors[i].x, i < 16 ? 60 : 180);
    EXPECT_EQ(BeamAnchors[i].y, 350);
  }
  // The first frame of the left beam, its top edge 170 above the ship.
  EXPECT_EQ(At(62, 352), (ProbePixel{FrameProbe(1), 2, 2}));
}

// A powered ship that has not fired its main shot while powered shows the beam panel, but draws
// its beams at the parked anchors, off the field.
TEST_F(PowerBeams, ParkedAnchorsShowNoBeam) {
  for (int n = 1; n <= 81; ++n) {
    zvDraw::ClearScreen();
    UpdatePowerBeams();
    ASSERT_EQ(At(152, 362), (ProbePixel{15, 2, 2}));  // the panel, 160 above the ship
    ASSERT_EQ(At(62, 352), std::nullopt);
    ASSERT_EQ(At(182, 352), std::nullopt);
  }
}

TEST_F(PowerBeams, CycleHoldsWhileUnpoweredAndGoesOnWhenPoweredAgain) {
  for (int n = 0; n < 20; ++n) UpdatePowerBeams();
  PowerUp = PowerLevel = 0;
  zvDraw::ClearScreen();
  for (int n = 0; n < 10; ++n) UpdatePowerBeams();
  EXPECT_EQ(BeamCounter, 20);
  EXPECT_FALSE(AnythingDrawn());
  PowerUp = PowerLevel = 1;
  UpdatePowerBeams();
  EXPECT_EQ(BeamCounter, 21);
  // Off the ship nothing happens either.
  ShipType = 0;
  UpdatePowerBeams();
  EXPECT_EQ(BeamCounter, 21);
}

}  // namespace
