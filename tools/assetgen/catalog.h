#pragma once
// Every picture the game loads, in the game's load order, with the size it is painted at
// and the painter that makes it.
#include <span>

#include "canvas.h"

namespace art {

using Painter = void (*)(Canvas& c, int variant);

struct PictureRecipe {
  const char* path;  // as the game asks for it, e.g. "IMAGE/COIN1.BMP"
  int width, height;
  Painter paint;  // nullptr: a picture the game loads but never draws (a plain placeholder)
  int variant;    // passed to the painter, which paints several related pictures
};

std::span<const PictureRecipe> Pictures();

// Plain placeholder size for the pictures the game never draws.
constexpr int kPlaceholderSize = 32;
void PaintPlaceholder(Canvas& c, int variant);

}  // namespace art
