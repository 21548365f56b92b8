#pragma once
// The ending's ranking board: seven fixed scores, one of which the high score takes over.

// Rebuilds RankingTable (game state) from the fixed scores and the high score and draws the board.
void DrawRanking();
