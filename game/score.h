#pragma once
// Points for everything the player's side touches.

// The score shows nine digits, so it stops at this value.
constexpr int kScoreCap = 999999999;

// Adds points to the score (only in the modes a game is played in), keeps it within nine
// digits and raises the high score with it.
void AddScore(int points);
