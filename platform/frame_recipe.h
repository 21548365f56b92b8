#pragma once
// What the back surface holds, named by the draws that made it since it was last cleared
// whole. Two frames made by the same draws from the same pictures (each named by its id and
// version) hold the same pixels, so the host can tell a frame it already shows without reading
// it: the title shows one still picture for as long as the player waits, and a paused stage
// draws the same frame again and again. The recipe holds while every change of the back
// surface since the clear is a draw it took in: any other write (text, a single pixel) moves
// the surface's version past the one noted here, and the frame then has no name.
#include <cstdint>
#include <initializer_list>

#include "platform/media/surface.h"

// The kinds of draw the recipe takes in, each followed by every value it drew from; a draw's
// coordinates go in as recipe words.
enum FrameDraw : std::uint64_t { kOpaqueDraw = 1, kKeyedDraw, kAdditiveDraw };
inline std::uint64_t RecipeWord(int value) {
  return static_cast<std::uint64_t>(value);
}

// The back surface was just cleared whole: the recipe starts again from it.
void StartFrameRecipe(const zv::Surface& back);
// Whether the recipe still names what the back surface holds. A draw asks before it writes.
bool FrameRecipeHolds(const zv::Surface& back);
// Takes in a draw that was made onto the back surface while the recipe held (its kind, then
// its values).
void TakeDrawIntoFrameRecipe(const zv::Surface& back, std::initializer_list<std::uint64_t> draw);
// The name of what the back surface holds (never 0), or 0 when the recipe no longer holds.
std::uint64_t FrameKey(const zv::Surface& back);
