#pragma once
// The look-up tables of the software blend on a 16-bit display: a pixel split into its three
// 5-bit channels, and per channel the clamped sum of two 5-bit values already shifted into place.
#include <cstdint>
#include <vector>

#include "platform/media/pictures/surface.h"

struct SplitPixel {
  std::uint8_t r = 0, g = 0, b = 0;
};

extern std::vector<SplitPixel> PixelSplitTable;  // 65536 entries, by 16-bit pixel value
extern std::uint16_t AddTable[3][32][32];        // [red, green, blue][source][destination]

void BuildBlendTables(const zv::PixelFormatInfo& info);
