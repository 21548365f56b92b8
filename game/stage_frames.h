#pragma once
// The scene routines of the three stages (scenes 2, 3 and 6) and the stage timeout check.
// Each frame runs a fixed sequence: clock, backgrounds, boss, enemies, items, ship, enemy
// shots, sparks, beams, HUD and the continue check, the present, and only then the ship's move
// and the player's weapons, so what is on screen is always the state before the player's move.
void Stage1Frame();
void Stage2Frame();
void Stage3Frame();

// Ends stages 1 and 2 once wait 1 is over (and, in the countdown mode the game never turns
// on, when the countdown or the lives run out).
void StageTimeoutCheck();

// Stage clock units per second.
constexpr float kStage1ClockRate = 20;
constexpr float kStage2ClockRate = 18;
constexpr float kStage3ClockRate = 16;
