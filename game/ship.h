#pragma once
// The player's ship: drawn every frame, steered with the arrow keys or the mouse, firing
// through the held-key poll, and its death and respawn.

// One polled state per game key, kept from frame to frame so that a key has to be held for
// a second frame before it moves the ship or fires (0 up, 1 pressed, 3 held, 2 released).
// Index order is the poll order of PollGameKeys.
inline constexpr int kGameKeyCount = 11;
extern int GameKeyStates[kGameKeyCount];

// Draws the ship (with its engine flame), follows the mouse in mouse steering, and runs the
// explosion and the respawn guard. Called once per frame before the present.
void UpdatePlayerShip();
// Polls the game keys and moves the ship by the keyboard, clamped to its area. Called after
// the present.
void MovePlayer();
// Reads the eleven game keys, sets the ship's velocity and calls the weapons' cadence
// routines.
void PollGameKeys();
