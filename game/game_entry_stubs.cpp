// Entry points the platform calls; they become the real routines as the game is written.
#include "platform/game_entry.h"

void TitleFrame() {}
void EndingFrame() {}
