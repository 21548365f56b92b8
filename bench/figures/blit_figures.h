#pragma once
// Our blits against SDL_BlitSurface's, drawn as a frame draws them: a batch of draws of one of
// the game's own pictures at seeded places, the same places and the same clipping on both
// sides, each batch on a freshly laid frame. The two sides must leave the same pixels.
#include <string>
#include <vector>

namespace zvbench {

struct BlitResult {
  std::string name;
  double oursNs, sdlNs, ratio;  // a draw's time on each side, and ours over SDL's
  bool pixelsMatch;             // both sides left the same pixels (else said on standard error)
};

// Every kind of blit of the pictures loaded at that desktop depth, inside the view and
// clipped: keyed, keyed-rle, opaque and additive at 32 bits; keyed16, keyed16-rle and opaque16
// at 16. `only` names a single case to run (empty: all of them).
std::vector<BlitResult> TimeBlits(int desktopBits, int rounds, const std::string& only);

}  // namespace zvbench
