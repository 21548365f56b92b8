#pragma once
// The score, the high score and the life counter, drawn over everything else of the frame.
void DrawHud();
