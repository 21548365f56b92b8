/*
 * One shared recipe follows the back surface: a clear seeds it, each taken draw mixes its words
 * into the key and notes the version, and a key is given only while id and version match.
 */
#include "platform/frame_recipe.h"

namespace {

struct FrameRecipe {
  std::uint64_t backId = 0;  // none: no surface has id 0
  std::uint64_t backVersion = 0;
  std::uint64_t key = 0;
};
FrameRecipe gRecipe;

std::uint64_t MixIntoKey(std::uint64_t key, std::uint64_t value) {
  key = (key ^ value) * 0x9E3779B185EBCA87ull;
  return key ^ (key >> 31);
}

}  // namespace

void StartFrameRecipe(const zv::Surface& back) {
  gRecipe = {back.Id(), back.Version(), MixIntoKey(0, back.Id())};
}

bool FrameRecipeHolds(const zv::Surface& back) {
  return gRecipe.backId == back.Id() && gRecipe.backVersion == back.Version();
}

void TakeDrawIntoFrameRecipe(const zv::Surface& back, std::initializer_list<std::uint64_t> draw) {
  for (const std::uint64_t value : draw) gRecipe.key = MixIntoKey(gRecipe.key, value);
  gRecipe.backVersion = back.Version();
}

std::uint64_t FrameKey(const zv::Surface& back) {
  // Or-ing in 1 keeps a key that holds from ever being 0.
  return FrameRecipeHolds(back) ? gRecipe.key | 1 : 0;
}
