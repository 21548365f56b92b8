/*
 * Points count only in difficulty modes 1 or 2 with double-speed mode 0 or 1.
 */
#include "game/score.h"

#include "game/game_state.h"

void AddScore(int points) {
  if ((DifficultyMode == 1 || DifficultyMode == 2) &&
      (DoubleSpeedMode == 0 || DoubleSpeedMode == 1))
    Score += points;
  if (Score > kScoreCap) Score = kScoreCap;
  if (HiScore < Score) HiScore = Score;
}
