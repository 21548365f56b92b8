/*
 * Holds the 32 beam anchors and the beam-cycle counter, and parks both at each run start.
 */
#include "game/beam_anchors.h"

BeamAnchor BeamAnchors[kBeamAnchorCount];
int BeamCounter;

void ParkBeamAnchors() {
  BeamCounter = 0;
  for (BeamAnchor& a : BeamAnchors) a = BeamAnchor{-500, 500, 0, {0, 0}};
}
