#pragma once
// Reads a Windows BMP picture from memory into 0x00RRGGBB pixels.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zv {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // rows from the top, 0x00RRGGBB
};

// Returns nothing for anything that is not a complete, well-formed BMP of a sane size.
std::optional<Picture> DecodeBmp(const std::uint8_t* data, std::size_t size);

}  // namespace zv
