/*
 * Decodes a BMP held in memory into a Picture of 0x00RRGGBB pixels. A quick look at the header
 * first turns away any width or height outside the bounds below, so SDL is never asked to allocate
 * for them. SDL then parses the file and converts it to 32-bit XRGB, and the rows are copied out
 * without their padding. Every failure yields nullopt.
 */
#include "platform/media/bmp_reader.h"

#include <SDL.h>

#include <cstdlib>

namespace zv {
namespace {

// The game's largest picture is a few hundred pixels on a side; refuse headers that would have
// the decoder allocate gigabytes before it notices the file is short.
constexpr long kMaxSide = 8192;
// With each side at most 8192, the area still counts: 4096 x 4096 is exactly this limit and
// passes, while 8192 x 4096 is refused.
constexpr long long kMaxPixels = 16LL * 1024 * 1024;

std::uint32_t ReadU32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool HeaderLooksSane(const std::uint8_t* data, std::size_t size) {
  if (size < 26 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint32_t infoSize = ReadU32(data + 14);
  long w, h;
  // A 12-byte info header stores 16-bit width and height; any other size must be at least 40 bytes
  // and stores signed 32-bit ones.
  if (infoSize == 12) {
    w = ReadU16(data + 18);
    h = ReadU16(data + 20);
  } else {
    if (infoSize < 40 || size < 26 + 4) return false;
    w = static_cast<std::int32_t>(ReadU32(data + 18));
    h = static_cast<std::int32_t>(ReadU32(data + 22));
  }
  // A negative height only flips the row order, so its magnitude is what gets bounded.
  h = std::labs(h);
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide &&
         static_cast<long long>(w) * h <= kMaxPixels;
}

}  // namespace

std::optional<Picture> DecodeBmp(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr || !HeaderLooksSane(data, size)) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (rw == nullptr) return std::nullopt;
  // A non-zero second argument has SDL close `rw` itself, on failure too, so no path here closes
  // it.
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (loaded == nullptr) return std::nullopt;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
  SDL_FreeSurface(loaded);
  if (rgb == nullptr) return std::nullopt;

  Picture pic;
  pic.width = rgb->w;
  pic.height = rgb->h;
  pic.pixels.resize(static_cast<std::size_t>(rgb->w) * rgb->h);
  SDL_LockSurface(rgb);
  // Rows are `pitch` bytes apart, which can exceed width times 4, so each row is addressed on its
  // own; the mask drops the unused top byte.
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::size_t>(y) * rgb->pitch);
    for (int x = 0; x < rgb->w; ++x)
      pic.pixels[static_cast<std::size_t>(y) * rgb->w + x] = row[x] & 0xFFFFFFu;
  }
  SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return pic;
}

}  // namespace zv
