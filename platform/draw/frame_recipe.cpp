#include "platform/draw/frame_recipe.h"

FrameRecipe gFrameRecipe;

namespace {

// The last frame named, and the names given so far.
struct NamedFrame {
  std::uint64_t backId = 0;
  std::vector<FrameRecipe::Draw> draws;
  std::uint64_t key = 0;
};
NamedFrame gNamed;
std::uint64_t gLastKey = 0;

}  // namespace

std::uint64_t FrameKey(const zv::Surface& back) {
  if (!FrameRecipeHolds(back)) return 0;
  if (gNamed.key == 0 || gNamed.backId != back.Id() || gNamed.draws != gFrameRecipe.draws) {
    gNamed.backId = back.Id();
    gNamed.draws = gFrameRecipe.draws;
    gNamed.key = ++gLastKey;
  }
  return gNamed.key;
}
