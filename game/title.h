#pragma once
// The title scene: the title picture; M and K choose mouse or key steering, O the invincible
// ship, Enter starts a new game.
void TitleFrame();
