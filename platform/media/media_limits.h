#pragma once
// The largest files the program reads from beside itself, one for each kind. Anything larger
// is not one of the game's files and is refused, before any of it is read: like a missing one,
// except that a tune is said to be too large.
#include <cstddef>

namespace zv {

// No picture of the game holds more pixels than 640 x 600, the largest screen it was made
// for; the widest pictures are strips of animation frames (800 x 80), so it is the pixel
// count that is bounded, and a side fits the slot's 16-bit width and height.
constexpr long kMaxPicturePixels = 640L * 600;
constexpr long kMaxPictureSide = 65535;

// No surface is made wider or taller than this (nothing in the game comes close), whatever
// picture a file holds: the list of a frame's draws keeps a place on a picture in a few bits
// (frame_recipe.h), and a side must fit the slot's 16-bit width and height.
constexpr int kMaxSurfaceSide = 8192;
static_assert(kMaxSurfaceSide <= kMaxPictureSide);

// A BMP holding such a picture: no row takes more than 4 bytes a pixel (32-bit pixels, or
// the padding of a one-pixel-wide row), run-length rows never need more than that either,
// and its headers, colour masks and 256-colour palette fit in the 4 KB beside them.
constexpr std::size_t kMaxBmpFileBytes = 4 * kMaxPicturePixels + 4096;

// A sound effect is held whole in memory and played from there: 16 MB is more than a minute
// and a half of 44.1 kHz 16-bit stereo, far longer than any effect.
constexpr std::size_t kMaxWaveFileBytes = 16u << 20;

// A tune file: the game's are a few kilobytes, and each of its events takes two bytes at
// least, so 4 MB already means millions of notes for the sequencer to hold.
constexpr std::size_t kMaxMidiFileBytes = 4u << 20;

// A font with Japanese glyphs holds its thousands of them in a few megabytes; a font file of
// more than 64 MB is not one.
constexpr std::size_t kMaxFontFileBytes = 64u << 20;

}  // namespace zv
