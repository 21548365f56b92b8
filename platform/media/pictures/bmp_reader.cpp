#include "platform/media/pictures/bmp_reader.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/media/media_limits.h"

namespace zv {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kCoreHeader = 12;  // the oldest header: 16-bit sizes, 3-byte palette
constexpr std::uint32_t kInfoHeader = 40;
constexpr int kRle8 = 1, kRle4 = 2, kBitMasks = 3;  // and 0, plain rows

std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::size_t RowStride(const BmpLayout& l) {
  return (static_cast<std::size_t>(l.width) * l.bitsPerPixel + 31) / 32 * 4;
}

// One channel of a 16- or 32-bit pixel, widened to 8 bits by repeating its top bits, so that
// a full channel is 255 and an empty one 0.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = 32 - std::countl_zero(mask >> shift);
  const std::uint32_t v = (pixel & mask) >> shift;
  if (bits >= 8) return (v >> (bits - 8)) & 0xFF;
  std::uint32_t wide = v << (8 - bits);
  for (int have = bits; have < 8; have *= 2) wide |= wide >> have;
  return wide & 0xFF;
}

std::uint32_t MaskedRgb(std::uint32_t pixel, const std::uint32_t* masks) {
  return Channel(pixel, masks[0]) << 16 | Channel(pixel, masks[1]) << 8 | Channel(pixel, masks[2]);
}

// One stored row of plain pixels into 0x00RRGGBB.
void DecodeRow(const BmpLayout& l, const std::uint8_t* s, std::uint32_t* d) {
  const int w = l.width;
  switch (l.bitsPerPixel) {
    case 24: {
      // Four bytes are read at each pixel and the fourth dropped: one read a pixel where three
      // would be the price of reading byte by byte, and most of a start-up's pictures are
      // stored so. The row's last pixel is read byte by byte, as the byte after it may lie
      // past the end of the file.
      int x = 0;
      for (; x + 1 < w; ++x, s += 3) d[x] = U32(s) & 0xFFFFFFu;
      if (x < w)
        d[x] =
            static_cast<std::uint32_t>(s[2]) << 16 | static_cast<std::uint32_t>(s[1]) << 8 | s[0];
      break;
    }
    case 32:
      if (l.compression == kBitMasks) {
        for (int x = 0; x < w; ++x) d[x] = MaskedRgb(U32(s + 4 * x), l.masks);
      } else {
        for (int x = 0; x < w; ++x) d[x] = U32(s + 4 * x) & 0xFFFFFFu;
      }
      break;
    case 16:
      for (int x = 0; x < w; ++x) d[x] = MaskedRgb(U16(s + 2 * x), l.masks);
      break;
    default: {
      // 1, 4 or 8 bits of palette index, the leftmost pixel in the highest bits.
      const int bpp = l.bitsPerPixel;
      const int perByte = 8 / bpp;
      const unsigned indexMask = (1u << bpp) - 1;
      for (int x = 0; x < w; ++x) {
        const int shift = 8 - bpp * (x % perByte + 1);
        d[x] = l.palette[(s[x / perByte] >> shift) & indexMask];
      }
    }
  }
}

// Writes one row of 0x00RRGGBB pixels into the surface's row y.
class RowWriter {
 public:
  RowWriter(Surface& out) : out_(out) {
    if (out.format != PixelFormat::Rgb888) scratch_.resize(static_cast<std::size_t>(out.width));
  }
  // Where row y's colours go before Finish(y).
  std::uint32_t* Row(int y) { return scratch_.empty() ? out_.Row32(y) : scratch_.data(); }
  void Finish(int y) {
    if (scratch_.empty()) return;
    std::uint16_t* d = out_.Row16(y);
    for (int x = 0; x < out_.width; ++x)
      d[x] = static_cast<std::uint16_t>(ToNative(out_.format, scratch_[x]));
  }

 private:
  Surface& out_;
  std::vector<std::uint32_t> scratch_;
};

// A run-length stream into palette indices, file rows from the bottom. Pixels the stream
// skips (end of line, delta) keep index 0. False when the stream ends before its end mark.
bool DecodeRunLength(const BmpLayout& l, const std::uint8_t* d, std::size_t n,
                     std::vector<std::uint8_t>& indices) {
  const long w = l.width, h = l.height;
  const bool four = l.compression == kRle4;
  long x = 0, y = 0;
  auto put = [&](std::uint8_t index) {
    if (x < w) indices[static_cast<std::size_t>(y) * w + x] = index;
    x = std::min(x + 1, w);
  };
  std::size_t at = 0;
  while (y < h) {
    if (n - at < 2) return false;
    const std::uint8_t count = d[at], value = d[at + 1];
    at += 2;
    if (count > 0) {
      // A run: one index repeated, or two alternating in a 4-bit stream.
      const int runs = static_cast<int>(std::min<long>(count, w - x));
      for (int i = 0; i < runs; ++i)
        put(four ? static_cast<std::uint8_t>(i % 2 == 0 ? value >> 4 : value & 15) : value);
      x = std::min<long>(x + (count - runs), w);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of picture
      return true;
    } else if (value == 2) {  // delta: move right and up
      if (n - at < 2) return false;
      x = std::min<long>(x + d[at], w);
      y += d[at + 1];
      at += 2;
    } else {  // a literal run of `value` indices, padded to a 16-bit boundary
      const std::size_t bytes = four ? (value + 1u) / 2 : value;
      const std::size_t padded = bytes + (bytes & 1);
      if (n - at < padded) return false;
      for (int i = 0; i < value; ++i) {
        const std::uint8_t b = d[at + (four ? i / 2 : i)];
        put(four ? static_cast<std::uint8_t>(i % 2 == 0 ? b >> 4 : b & 15) : b);
      }
      at += padded;
    }
  }
  // The picture is full; whatever follows is not needed.
  return true;
}

}  // namespace

std::optional<BmpLayout> ReadBmpLayout(std::span<const std::uint8_t> file) {
  const std::uint8_t* f = file.data();
  const std::size_t size = file.size();
  if (f == nullptr || size < kFileHeader + 4 || f[0] != 'B' || f[1] != 'M') return std::nullopt;
  const std::uint32_t infoSize = U32(f + kFileHeader);
  if ((infoSize != kCoreHeader && infoSize < kInfoHeader) || infoSize > size - kFileHeader)
    return std::nullopt;

  BmpLayout l;
  long width, height;
  std::uint32_t coloursUsed = 0;
  if (infoSize == kCoreHeader) {
    width = U16(f + 18);
    height = U16(f + 20);
    l.bitsPerPixel = U16(f + 24);
  } else {
    width = static_cast<std::int32_t>(U32(f + 18));
    height = static_cast<std::int32_t>(U32(f + 22));
    l.bitsPerPixel = U16(f + 28);
    const std::uint32_t compression = U32(f + 30);
    if (compression > kBitMasks) return std::nullopt;
    l.compression = static_cast<int>(compression);
    coloursUsed = U32(f + 46);
  }
  if (height < 0) {
    l.topDown = true;
    height = -height;
  }
  // Checked before anything is sized by them.
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      width * height > kMaxPicturePixels)
    return std::nullopt;
  l.width = static_cast<int>(width);
  l.height = static_cast<int>(height);

  const int bpp = l.bitsPerPixel;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;
  // Run-length rows are stored from the bottom only; masks describe 16- and 32-bit pixels.
  if ((l.compression == kRle8 && (bpp != 8 || l.topDown)) ||
      (l.compression == kRle4 && (bpp != 4 || l.topDown)) ||
      (l.compression == kBitMasks && bpp != 16 && bpp != 32))
    return std::nullopt;

  std::size_t tables = kFileHeader + infoSize;
  if (bpp == 16) {
    l.masks[0] = 0x7C00;
    l.masks[1] = 0x03E0;
    l.masks[2] = 0x001F;
  } else {
    l.masks[0] = 0xFF0000;
    l.masks[1] = 0x00FF00;
    l.masks[2] = 0x0000FF;
  }
  if (l.compression == kBitMasks) {
    // The masks follow a 40-byte header, and are part of every longer one.
    const std::size_t at = kFileHeader + kInfoHeader;
    if (size < at + 12) return std::nullopt;
    for (int i = 0; i < 3; ++i) l.masks[i] = U32(f + at + 4 * i);
    tables = std::max(tables, at + 12);
  }
  if (bpp <= 8) {
    const std::uint32_t full = 1u << bpp;
    l.paletteSize = static_cast<int>(coloursUsed == 0 || coloursUsed > full ? full : coloursUsed);
    const std::size_t entry = infoSize == kCoreHeader ? 3 : 4;
    if (size - tables < l.paletteSize * entry) return std::nullopt;
    for (int i = 0; i < l.paletteSize; ++i) {
      const std::uint8_t* p = f + tables + i * entry;
      l.palette[i] =
          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
    }
  }

  l.pixelOffset = U32(f + 10);
  if (l.pixelOffset < kFileHeader + infoSize || l.pixelOffset > size) return std::nullopt;
  const std::size_t left = size - l.pixelOffset;
  if (l.compression == kRle8 || l.compression == kRle4) {
    l.pixelBytes = left;
  } else {
    l.pixelBytes = RowStride(l) * static_cast<std::size_t>(l.height);
    if (l.pixelBytes > left) return std::nullopt;
  }
  return l;
}

bool DecodeBmpPixels(const BmpLayout& l, std::span<const std::uint8_t> file, Surface& out) {
  if (out.width != l.width || out.height != l.height || file.size() < l.pixelOffset + l.pixelBytes)
    return false;
  const std::uint8_t* pixels = file.data() + l.pixelOffset;
  out.PixelsChanged();
  RowWriter writer(out);
  if (l.compression == kRle8 || l.compression == kRle4) {
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(l.width) * l.height, 0);
    const bool whole = DecodeRunLength(l, pixels, l.pixelBytes, indices);
    for (int y = 0; y < l.height; ++y) {
      const std::uint8_t* s = &indices[static_cast<std::size_t>(l.height - 1 - y) * l.width];
      std::uint32_t* d = writer.Row(y);
      for (int x = 0; x < l.width; ++x) d[x] = l.palette[s[x]];
      writer.Finish(y);
    }
    return whole;
  }
  const std::size_t stride = RowStride(l);
  for (int y = 0; y < l.height; ++y) {
    const int stored = l.topDown ? y : l.height - 1 - y;
    DecodeRow(l, pixels + static_cast<std::size_t>(stored) * stride, writer.Row(y));
    writer.Finish(y);
  }
  return true;
}

std::optional<Picture> DecodeBmp(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return std::nullopt;
  const std::span<const std::uint8_t> file(data, size);
  const std::optional<BmpLayout> layout = ReadBmpLayout(file);
  if (!layout) return std::nullopt;
  Surface surface(layout->width, layout->height, PixelFormat::Rgb888);
  if (!DecodeBmpPixels(*layout, file, surface)) return std::nullopt;
  // A 32-bit surface's rows are exactly its width long: its storage is the picture.
  return Picture{layout->width, layout->height, {surface.storage.begin(), surface.storage.end()}};
}

}  // namespace zv
