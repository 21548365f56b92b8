#pragma once
// How the player's shots, missiles, bombs and muzzle flashes are drawn.

// Draws the ring's 40 bombs, idle ones included (they wait outside the field). Called right
// after the backgrounds, so bombs lie under everything else. The argument is ignored.
void DrawBombShots(int);

// Draws the missiles, the main, wide and fan shots in flight and their muzzle flashes, in the
// picture set of the level; clears the flash flags.
void DrawPlayerShots();
