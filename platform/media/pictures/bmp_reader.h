#pragma once
// Reads a Windows BMP picture from memory: the headers are checked against the file's own
// length and the largest picture of the game before anything is made, then the pixels are
// decoded straight into a surface of the picture's size.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/media/pictures/surface.h"

namespace zv {

// Where a BMP keeps its pixels and how they are stored; only ReadBmpLayout makes one.
struct BmpLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  int compression = 0;  // 0 plain rows, 1 run-length 8-bit, 2 run-length 4-bit, 3 bit masks
  std::size_t pixelOffset = 0;
  std::size_t pixelBytes = 0;   // from pixelOffset: the rows, or the run-length stream
  std::uint32_t masks[3] = {};  // red, green, blue of 16- and 32-bit pixels
  int paletteSize = 0;
  std::uint32_t palette[256] = {};  // 0x00RRGGBB
};

// The layout of a complete, well-formed BMP of at most kMaxPicturePixels; nothing otherwise.
std::optional<BmpLayout> ReadBmpLayout(std::span<const std::uint8_t> file);

// Decodes the pixels into `out`, which must have the layout's size (either pixel format).
// False when the run-length stream is damaged; `out` then holds whatever was decoded.
bool DecodeBmpPixels(const BmpLayout& layout, std::span<const std::uint8_t> file, Surface& out);

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // rows from the top, 0x00RRGGBB
};

// The whole picture as 0x00RRGGBB pixels; nothing for anything ReadBmpLayout or
// DecodeBmpPixels refuses.
std::optional<Picture> DecodeBmp(const std::uint8_t* data, std::size_t size);

}  // namespace zv
