#pragma once
// What the back surface holds, as the list of draws that made it since it was last cleared
// whole. Two frames made by the same draws from the same pictures (each named by its id and
// version) hold the same pixels, so the host can tell a frame it already shows without reading
// it: the title shows one still picture for as long as the player waits, and a paused stage
// draws the same frame again and again. The recipe holds while every change of the back
// surface since the clear is a draw it took in: any other write (text, a single pixel) moves
// the surface's version past the one noted here, and the frame then has no name.
//
// Every sprite of every frame is taken in, so a draw only notes its values; the present
// compares the whole list with the last one named.
#include <cstdint>
#include <vector>

#include "platform/media/media_limits.h"
#include "platform/media/pictures/surface.h"

// The kinds of draw the recipe takes in.
enum class FrameDraw : std::uint8_t { kOpaque = 1, kKeyed, kAdditive };

struct FrameRecipe {
  // One draw, its values packed without loss: a place on a picture or a side of one lies
  // between 0 and kMaxSurfaceSide, which kSideBits hold, and ids and versions stay far below
  // 2^32.
  static constexpr int kSideBits = 14;
  static_assert(zv::kMaxSurfaceSide < 1 << kSideBits, "a draw's fields must hold every side");
  struct Draw {
    std::uint64_t picture;  // id, version
    std::uint64_t look;     // colour key, whether keyed, kind, source left and top
    std::uint64_t place;    // x, y, width, height
    bool operator==(const Draw&) const = default;
  };
  // A frame of more draws than this is not named (the game draws far fewer).
  static constexpr std::size_t kMostDraws = 1 << 16;

  std::uint64_t backId = 0;  // none: no surface has id 0
  std::uint64_t backVersion = 0;
  std::vector<Draw> draws;
};
extern FrameRecipe gFrameRecipe;

// The back surface was just cleared whole: the recipe starts again from it.
inline void StartFrameRecipe(const zv::Surface& back) {
  gFrameRecipe.backId = back.Id();
  gFrameRecipe.backVersion = back.Version();
  gFrameRecipe.draws.clear();
}

// The back surface was cleared for a host that does not use the frames' keys: no list is kept.
inline void EndFrameRecipe() {
  gFrameRecipe.backId = 0;
}

// Whether the recipe still lists what the back surface holds. A draw asks before it writes.
inline bool FrameRecipeHolds(const zv::Surface& back) {
  return gFrameRecipe.backId == back.Id() && gFrameRecipe.backVersion == back.Version();
}

// Takes in a draw that was made onto the back surface while the recipe held: its kind, its
// source picture (at its present version and colour key) and its rectangles, clipped, which
// lie inside both pictures.
inline void TakeDrawIntoFrameRecipe(const zv::Surface& back, FrameDraw kind, const zv::Surface& src,
                                    int x, int y, int srcLeft, int srcTop, int w, int h) {
  if (gFrameRecipe.draws.size() == FrameRecipe::kMostDraws) {
    gFrameRecipe.backId = 0;
    return;
  }
  constexpr int kSide = FrameRecipe::kSideBits;
  const auto side = [](int v) { return static_cast<std::uint64_t>(v) & ((1u << kSide) - 1); };
  // look: the colour key (32 bits), whether keyed (1), the kind (2), source left and top.
  static_assert(35 + 2 * kSide <= 64);
  // place: x, y, width and height, 16 bits each.
  static_assert(kSide <= 16);
  gFrameRecipe.draws.push_back({src.Id() | src.Version() << 32,
                                std::uint64_t{src.colorKey} | std::uint64_t{src.hasColorKey} << 32 |
                                    static_cast<std::uint64_t>(kind) << 33 | side(srcLeft) << 35 |
                                    side(srcTop) << (35 + kSide),
                                side(x) | side(y) << 16 | side(w) << 32 | side(h) << 48});
  gFrameRecipe.backVersion = back.Version();
}

// The name of what the back surface holds, for the present: the name of the last frame named
// when this one was made by the same draws, a new one otherwise, and 0 when the recipe no
// longer holds.
std::uint64_t FrameKey(const zv::Surface& back);
