// The digest that tells the presenter whether a frame is the one the window already shows:
// any change of a pixel, anywhere, must change it; bytes between rows must not.
#include "platform/media/picture_digest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "platform/media/pictures/blit_rect.h"

namespace {

struct Picture {
  int rowBytes, height, pitch;
  std::vector<std::uint8_t> bytes;
  Picture(int rowBytes_, int height_, int padding) : rowBytes(rowBytes_), height(height_) {
    pitch = rowBytes + padding;
    bytes.resize(static_cast<std::size_t>(pitch) * height);
    std::mt19937 rng(static_cast<unsigned>(rowBytes * 131 + height));
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(rng());
  }
  std::uint8_t& At(int x, int y) { return bytes[static_cast<std::size_t>(y) * pitch + x]; }
};

// Both builds of the digest where this processor runs both, and the one it uses.
std::vector<std::uint64_t> Digests(const Picture& p) {
  std::vector<std::uint64_t> out = {
      zv::PictureDigest(p.bytes.data(), p.pitch, p.rowBytes, p.height),
      zv::PictureDigestNarrow(p.bytes.data(), p.pitch, p.rowBytes, p.height)};
  if (zv::blit::kHasWideVectors)
    out.push_back(zv::PictureDigestWide(p.bytes.data(), p.pitch, p.rowBytes, p.height));
  return out;
}

std::uint64_t Digest(const Picture& p) {
  const std::vector<std::uint64_t> all = Digests(p);
  for (std::uint64_t d : all) EXPECT_EQ(d, all[0]) << "the builds of the digest disagree";
  return all[0];
}

// Row lengths around the 64 bytes a round takes, and the window sizes the game uses.
constexpr int kRowBytes[] = {1, 3, 63, 64, 65, 127, 128, 130, 1440, 2560, 3200};

TEST(PictureDigestTest, EveryByteOfEveryRowCountsAndThePaddingDoesNot) {
  for (const int rowBytes : kRowBytes) {
    SCOPED_TRACE(rowBytes);
    Picture p(rowBytes, 5, 12);
    const std::uint64_t before = Digest(p);
    // Each byte of the first, a middle and the last row, one bit flipped in turn.
    std::set<std::uint64_t> seen = {before};
    for (const int y : {0, 2, 4}) {
      for (int x = 0; x < rowBytes; ++x) {
        for (const std::uint8_t bit : {std::uint8_t{0x01}, std::uint8_t{0x80}}) {
          p.At(x, y) ^= bit;
          seen.insert(Digest(p));
          p.At(x, y) ^= bit;
        }
      }
    }
    EXPECT_EQ(seen.size(), 1u + 3u * 2u * static_cast<unsigned>(rowBytes));
    EXPECT_EQ(Digest(p), before);
    for (int y = 0; y < p.height; ++y)
      for (int x = rowBytes; x < p.pitch; ++x) p.At(x, y) ^= 0xFF;
    EXPECT_EQ(Digest(p), before);
  }
}

TEST(PictureDigestTest, PixelsMovedOrRowsSwappedMakeAnotherDigest) {
  Picture p(3200, 4, 0);
  const std::uint64_t before = Digest(p);
  // Two pairs of 32-bit pixels a round's width apart, swapped: the same words in the same
  // lanes, only at other places along the row.
  std::swap_ranges(p.bytes.begin(), p.bytes.begin() + 8, p.bytes.begin() + 64);
  const std::uint64_t moved = Digest(p);
  EXPECT_NE(moved, before);
  // Two whole rows swapped.
  std::swap_ranges(p.bytes.begin(), p.bytes.begin() + 3200, p.bytes.begin() + 3200);
  EXPECT_NE(Digest(p), moved);
  // A black picture and a picture of one colour, and the same bytes seen as another size.
  Picture black(3200, 4, 0);
  std::fill(black.bytes.begin(), black.bytes.end(), 0);
  const std::uint64_t blackDigest = Digest(black);
  std::fill(black.bytes.begin(), black.bytes.end(), 0x10);
  EXPECT_NE(Digest(black), blackDigest);
  EXPECT_NE(zv::PictureDigest(black.bytes.data(), 1600, 1600, 8), Digest(black));
}

}  // namespace
