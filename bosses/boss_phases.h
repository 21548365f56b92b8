#pragma once
// The boss phase of each stage frame: while the stage clock is inside the stage's boss
// window, the boss's script and frame run, and, while its hit points are inside its attack
// gate, its attack clock counts frames and calls the emitters of every window that holds it.
// Near the end of the stage clock a boss that still lives is destroyed.

void Stage1BossPhase();
void Stage2BossPhase();
void Stage3BossPhase();
