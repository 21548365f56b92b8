#pragma once
// The bosses' defeat sequences. Each runs at the end of its boss's frame (and once more per
// frame during the forced clear) and acts only once the boss has no hit points left: it covers
// the boss with explosions for 7 seconds, then resets the run and every pool, captures the
// screen for the transition and moves on to the next scene.
void Stage1BossDefeat();  // then stage 2
void Stage2BossDefeat();  // then stage 3
void Stage3BossDefeat();  // stops the music for its last 2 seconds, then the ending
