#pragma once
// Writes 32-bit 0x00RRGGBB pixels as an RGB PNG file, for screenshots and contact sheets that a
// person looks at.
#include <cstdint>
#include <string>

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              int pitchPixels);
