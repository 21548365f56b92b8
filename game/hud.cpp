#include "game/hud.h"

#include "game/game_state.h"
#include "game/load_assets.h"
#include "platform/draw/zv_draw.h"
#include "platform/system/zv_system.h"

namespace {

// Large digits: digit d is the 20 x 25 cell at x = 20 d of the digit strip.
void DrawLargeDigit(int x, int y, int digit) {
  zvDraw::DrawObject(x, y, ImgSUJI09_2, 20 * digit, 0, 20 * digit + 20, 25);
}

// Small digits: digit d is the 7 x 10 cell from x = 7 d + 8 on the row y 70 to 80.
void DrawSmallDigit(int x, int y, int digit) {
  zvDraw::DrawObject(x, y, ImgMYMY, 7 * digit + 8, 70, 7 * digit + 15, 80);
}

template <class DrawDigit>
void DrawNumber(const char* format, int value, int x, int y, int pitch, DrawDigit drawDigit) {
  char text[32];
  zvSystem::FormatShortString(text, format, value);
  for (int i = 0; text[i] != '\0'; ++i) drawDigit(x + pitch * i, y, text[i] - '0');
}

}  // namespace

void DrawHud() {
  // The score's first digit lies left of the field and is clipped away: eight digits show.
  DrawNumber("%09d", Score, FieldLeft - 20, 0, 20, DrawLargeDigit);
  DrawNumber("%09d", HiScore, FieldLeft + 160, 6, 10, DrawSmallDigit);
  // A negative life counter (the last explosion can take it below 0) shows no digits.
  if (LifeCounter >= 0) DrawNumber("%03d", LifeCounter, FieldLeft + 280, 6, 10, DrawSmallDigit);
  zvDraw::DrawObject(FieldLeft + 255, 6, ImgMYMY, 200, 70, 224, 80);
}
