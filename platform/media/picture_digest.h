#pragma once

#include <cstdint>

namespace zv {

// A 64-bit digest of a picture's pixels: `height` rows of `rowBytes` bytes, `pitchBytes` apart
// (what lies between the end of a row and the next is left out). Two different pictures of one
// size share a digest only by a chance of about one in 2^64, wherever they differ, so a frame
// the window already shows can be told from a new one without a copy of the old.
std::uint64_t PictureDigest(const std::uint8_t* pixels, int pitchBytes, int rowBytes, int height);

// The digest with the build's own vectors, and with 32-byte vectors (built where the processor
// has them; see blit_wide.cpp). Both give the same digest; PictureDigest uses the wider where
// the processor running it has them.
std::uint64_t PictureDigestNarrow(const std::uint8_t* pixels, int pitchBytes, int rowBytes,
                                  int height);
std::uint64_t PictureDigestWide(const std::uint8_t* pixels, int pitchBytes, int rowBytes,
                                int height);

}  // namespace zv
