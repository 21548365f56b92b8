#include "game/power_beams.h"

#include "game/beam_anchors.h"
#include "game/game_state.h"
#include "game/hits.h"
#include "game/load_assets.h"
#include "platform/crt_math.h"
#include "platform/draw/zv_draw.h"

namespace {

// The sixteen frames of the beam animation, each 240 x 280: the left beam shows their left
// halves, the right beam their right halves.
const int* const kBeamFrames[] = {
    &ImgMYRCL51G, &ImgMYRCL52G, &ImgMYRCL53G, &ImgMYRCL54G, &ImgMYRCL55G, &ImgMYRCL56G,
    &ImgMYRCL57G, &ImgMYRCL58G, &ImgMYRCL59G, &ImgMYRCL60G, &ImgMYRCL61G, &ImgMYRCL62G,
    &ImgMYRCL63G, &ImgMYRCL64G, &ImgMYRCL65G, &ImgMYRCL66G,
};
constexpr int kBeamFrameCount = 16;
constexpr int kBeamHalfWidth = 120, kBeamHeight = 280;

struct BeamSide {
  int firstAnchor;  // anchors firstAnchor to firstAnchor + 15 belong to this side
  int firstCount;   // cycle positions firstCount to firstCount + 15 show its frames
  int anchorX;      // a following anchor sits this far right of the ship's corner
  int sourceLeft;   // the half of the beam picture this side shows
};
constexpr BeamSide kBeamSides[] = {{0, 1, -90, 0}, {16, 41, 30, kBeamHalfWidth}};

// The beams' top edge lies 170 pixels above the ship.
constexpr int kAnchorY = -170;
// The panel the beams come out of sits above the ship.
constexpr int kPanelY = -160;
constexpr int kPanelWidth = 60, kPanelHeight = 50;
// The cycle starts again after this position.
constexpr int kBeamCycleEnd = 81;

}  // namespace

void UpdatePowerBeams() {
  if (ShipType != 1 || PowerUp != 1) return;
  const int px = Px(PlayerX);
  const int py = Px(PlayerY);
  zvDraw::DrawObject(px, py + kPanelY, ImgRPANEL3R, 0, 0, kPanelWidth, kPanelHeight);

  BeamCounter += 1;
  const int n = BeamCounter;

  for (const BeamSide& side : kBeamSides) {
    for (int i = side.firstAnchor; i < side.firstAnchor + kBeamFrameCount; ++i) {
      BeamAnchor& a = BeamAnchors[i];
      if (a.follow != 1) continue;
      a.x = px + side.anchorX;
      a.y = py + kAnchorY;
    }
  }

  for (const BeamSide& side : kBeamSides) {
    const int frame = n - side.firstCount;  // 0 to 15 while this side plays
    if (frame < 0 || frame >= kBeamFrameCount) continue;
    const BeamAnchor& a = BeamAnchors[side.firstAnchor + frame];
    zvDraw::DrawObject(a.x, a.y, *kBeamFrames[frame], side.sourceLeft, 0,
                       side.sourceLeft + kBeamHalfWidth, kBeamHeight);
  }

  if (n >= kBeamCycleEnd) BeamCounter = 0;
  TestBeamHits(n);
}
