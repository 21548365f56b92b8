#pragma once
// The power beams: while the ship is powered up, a tall beam plays beside it on the left, then
// one on the right, in an 81-frame cycle, and hits the popcorn enemies at the end of each.

// Draws the beam panel above the ship, advances the beam cycle, moves the following anchors
// with the ship, draws this frame's beam picture and runs the beam hit test. Does nothing
// unless the ship is in play and powered up.
void UpdatePowerBeams();
