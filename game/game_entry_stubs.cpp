// Entry points the platform calls; they become the real routines as the game is written.
#include "platform/game_entry.h"

void LoadAssets() {}
void OnKeyDown(int) {}
void TitleFrame() {}
void Stage1Frame() {}
void Stage2Frame() {}
void Stage3Frame() {}
void EndingFrame() {}
