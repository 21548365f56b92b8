// The screen transitions: the old picture, captured into sprite slot 1, drawn over the new frame
// in one of thirteen ways that fade it out step by step.
#include "platform/draw/screen_transition.h"

#include "platform/crt_random.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"

namespace {

constexpr int kOldPictureSlot = 1;

enum class Form {
  Tiles,      // a fixed grid of 64 x 48 tiles from a tile strip, for counting up
  Rows,       // every row whose number is not a multiple of the step
  Bands,      // a band of step + 1 rows every N rows
  Slide,      // the whole picture moved k steps
  Split,      // the two halves moved apart
  WipeRight,  // the left part, shrinking
  WipeLeft,   // the right part, shrinking
};

struct TransitionForm {
  Form form;
  bool shake;  // each row or band shifted sideways by a random amount
  int dx, dy;  // direction of a slide or split
};

constexpr TransitionForm kTransitions[] = {
    {Form::Tiles, false, 0, 0},      // 0
    {Form::Rows, false, 0, 0},       // 1
    {Form::Bands, false, 0, 0},      // 2
    {Form::Rows, true, 0, 0},        // 3: the game's own transition
    {Form::Bands, true, 0, 0},       // 4
    {Form::Slide, false, 0, -1},     // 5: slides up
    {Form::Slide, false, 0, 1},      // 6: slides down
    {Form::Slide, false, -1, 0},     // 7: slides left
    {Form::Slide, false, 1, 0},      // 8: slides right
    {Form::Split, false, 0, 1},      // 9: opens vertically
    {Form::Split, false, 1, 0},      // 10: opens sideways
    {Form::WipeRight, false, 0, 0},  // 11
    {Form::WipeLeft, false, 0, 0},   // 12
};
constexpr int kTransitionCount = sizeof kTransitions / sizeof kTransitions[0];

void Opaque(int x, int y, int l, int t, int r, int b) {
  zvDraw::DrawObjectOpaque(x, y, kOldPictureSlot, l, t, r, b);
}

// A sideways offset in -(N - s + 1) ... (N - s) that grows as the transition proceeds.
int Shake(int n, int s) {
  return (Rand() % (2 * (n - s) + 2)) - (n - s) - 1;
}

}  // namespace

void DrawScreenTransition() {
  const int type = TransitionType;
  if (type < 0 || type >= kTransitionCount) return;
  const TransitionForm& f = kTransitions[type];
  const int n = TransitionSteps, s = TransitionStep;
  const int w = ScreenWidth, h = ScreenHeight;

  if (f.form == Form::Tiles) {
    for (int i = 0; i < 10; ++i)
      for (int j = 0; j < 10; ++j)
        zvDraw::DrawObject(64 * i, 48 * j, TransitionTileSlot, 64 * s - 64, 0, 64 * s, 48);
    return;
  }
  // A step count of 0 or a step outside 1..N has no picture to show (and would divide by 0).
  if (n <= 0 || s < 1 || s > n) return;
  const int k = n - s + 1;

  switch (f.form) {
    case Form::Rows:
      for (int y = 0; y < h; ++y) {
        if (y % s == 0) continue;
        const int x = f.shake ? Shake(n, s) : 0;
        Opaque(x, y, 0, y, w, y + 1);
      }
      break;
    case Form::Bands:
      for (int y = 0; y < h; y += n) {
        const int x = f.shake ? Shake(n, s) : 0;
        Opaque(x, y, 0, y, w, y + s + 1);
      }
      break;
    case Form::Slide:
      Opaque(f.dx * k * (w / n), f.dy * k * (h / n), 0, 0, w, h);
      break;
    case Form::Split:
      if (f.dy != 0) {
        Opaque(0, (-(h / 2) / n) * k, 0, 0, w, h / 2);
        Opaque(0, h / 2 + k * ((h / 2) / n), 0, h / 2, w, h);
      } else {
        Opaque((-(w / 2) / n) * k, 0, 0, 0, w / 2, h);
        Opaque(w / 2 + k * ((w / 2) / n), 0, w / 2, 0, w, h);
      }
      break;
    case Form::WipeRight:
      Opaque(0, 0, 0, 0, (w / n) * s, h);
      break;
    case Form::WipeLeft:
      Opaque(k * (w / n), 0, k * (w / n), 0, w, h);
      break;
    case Form::Tiles:
      break;
  }
}
