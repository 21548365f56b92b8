#pragma once
// The per-frame draw of each boss: damage storms, the hull sprite picked by hit points, the
// engine flames, and then the stage's defeat routine (which does nothing while the boss still
// has hit points).

void Stage1BossFrame();
void Stage2BossFrame();
void Stage3BossFrame();
