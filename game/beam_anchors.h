#pragma once
// The power beams' anchors: where each of the 32 beam frames is drawn and where its hit point
// lies. Records 0 to 15 belong to the left beam, 16 to 31 to the right beam. A record keeps
// its parked place until the main shot fires while powered; from then on it follows the ship.
#include <cstdint>

struct BeamAnchor {
  std::int32_t x, y;
  std::int32_t follow;  // 1 once the record follows the ship
  std::int32_t spare[2];
};
static_assert(sizeof(BeamAnchor) == 5 * 4);

constexpr int kBeamAnchorCount = 32;
extern BeamAnchor BeamAnchors[kBeamAnchorCount];
extern int BeamCounter;  // position in the 81-frame beam cycle

// Parks every anchor, clears the follow flags and restarts the beam cycle (start of every
// run).
void ParkBeamAnchors();
