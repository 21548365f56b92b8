#pragma once
// The title scene: the title picture; M and K choose mouse or key steering, O the invincible
// ship, Enter starts a new game.
void TitleFrame();

// The state a new game starts from, as Enter on the title sets it: the first ship, every
// record reset, level 1 at the normal difficulty and speed.
void ResetForNewGame();

// The flags every visit to the title starts from: key steering, a normal ship, no overlay.
void ResetTitleFlags();
