#pragma once
// Turns a painted picture into the game's pixels and a 24-bit BMP file.
#include <cstdint>
#include <vector>

#include "canvas.h"

namespace art {

// The game keys every picture on exact black, so a pixel is either transparent black or
// has at least one channel of 16 or more. Dim pixels of mostly empty coverage (the tail of
// a glow, the faint rim of an edge) drop out; dark pixels of solid coverage are lifted to
// the darkest visible grey.
std::uint32_t GamePixel(const Px& p);
// The least value of an opaque pixel's brightest channel.
constexpr int kDarkestOpaque = 16;

// Uncompressed bottom-up 24-bit BMP with a 40-byte info header.
std::vector<std::uint8_t> EncodeBmp(const Canvas& c);

// The game pixels (0x00RRGGBB) of a picture, row by row.
std::vector<std::uint32_t> GamePixels(const Canvas& c);

}  // namespace art
