#pragma once
// Builds every file of the asset tree in memory: the pictures, the sounds and the tunes.
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace art {

struct AssetFile {
  std::string path;          // relative, as the game names it: "IMAGE/COIN1.BMP"
  const char* resourceType;  // "BITMAP" or "WAVE"; nullptr for files that are not embedded
  std::vector<std::uint8_t> bytes;
};

struct PaintedPicture {
  std::string path;
  bool drawn;  // false for the placeholders of pictures the game never draws
  Canvas canvas;
};

// Paints every picture (on up to `threads` threads; the result does not depend on it).
std::vector<PaintedPicture> PaintAll(int threads);

// The whole tree: pictures in load order, then sounds, then tunes.
std::vector<AssetFile> BuildTree(const std::vector<PaintedPicture>& pictures);

}  // namespace art
