/*
 * Converts between 0x00RRGGBB and the two native formats, builds surfaces and reads and writes
 * their pixels, fills them, and finds the colour-key runs for the keyed copy. Every write here
 * calls PixelsChanged, which drops the cached runs and advances the version. MakeSpans then
 * rebuilds spans_ from the current pixels and colorKey. Spans() reuses those runs until the pixels
 * or the key change.
 */
#include "platform/media/pictures/surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zv {

PixelFormatInfo AnalysePixelFormat(std::uint32_t redMask, std::uint32_t greenMask,
                                   std::uint32_t blueMask) {
  auto analyse = [](std::uint32_t mask) {
    ChannelInfo c;
    c.mask = mask;
    std::uint32_t m = mask;
    int shift = 0;
    // A zero mask (no such channel) would never reach a set bit.
    while (m != 0 && (m & 1u) == 0) {
      m >>= 1;
      ++shift;
    }
    c.max = m;
    c.shift = shift;
    // shift is the position of the mask's lowest set bit, and max is the mask moved down to bit 0.
    // For 0x07E0 that gives shift 5, max 63 and packShift 6, so a 5-bit value lands in the top
    // five bits of the 6-bit green.
    c.packShift = (m == 63) ? shift + 1 : shift;
    return c;
  };
  return {analyse(redMask), analyse(greenMask), analyse(blueMask)};
}

std::uint32_t RedMask(PixelFormat f) {
  return f == PixelFormat::Rgb888 ? 0xFF0000u : 0xF800u;
}
std::uint32_t GreenMask(PixelFormat f) {
  return f == PixelFormat::Rgb888 ? 0x00FF00u : 0x07E0u;
}
std::uint32_t BlueMask(PixelFormat f) {
  return f == PixelFormat::Rgb888 ? 0x0000FFu : 0x001Fu;
}

std::uint32_t ToNative(PixelFormat f, std::uint32_t rgb) {
  if (f == PixelFormat::Rgb888) return rgb & 0xFFFFFFu;
  const std::uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  // Low bits are dropped: 0xFF8040 gives r 31, g 32 and b 8, so the result is 0xFC08.
  return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
}

namespace {

inline std::uint32_t Widen565(std::uint32_t native) {
  // Widening 0xFC08 gives r5 31 → 255, g6 32 → 130 and b5 8 → 66, so the result is 0xFF8242.
  const std::uint32_t r5 = (native >> 11) & 31, g6 = (native >> 5) & 63, b5 = native & 31;
  // Widen by repeating the top bits, so full intensity stays 255 and black stays 0.
  const std::uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4),
                      b = (b5 << 3) | (b5 >> 2);
  return (r << 16) | (g << 8) | b;
}

}  // namespace

std::uint32_t ToRgb(PixelFormat f, std::uint32_t native) {
  if (f == PixelFormat::Rgb888) return native & 0xFFFFFFu;
  return Widen565(native);
}

void WidenRgb565(const std::uint16_t* src, std::uint32_t* dst, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Widen565(src[i]);
}

std::uint64_t SurfaceId::Next() {
  // Pictures are made on worker threads during the start-up as well.
  static std::atomic<std::uint64_t> last{0};
  // fetch_add returns the old value, so the first id is 1 and no surface gets 0.
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Surface::Surface(int w, int h, PixelFormat f) : width(w), height(h), format(f) {
  const int bpp = BytesPerPixel();
  // Rows are rounded up to whole 32-bit words so that storage holds every row. A 5-6-5 surface 3
  // pixels wide needs 6 bytes and gets 8.
  pitchBytes = (w * bpp + 3) / 4 * 4;
  storage.resize(static_cast<std::size_t>(pitchBytes / 4) * static_cast<std::size_t>(h));
}

std::uint32_t Surface::GetPixel(int x, int y) const {
  return format == PixelFormat::Rgb888 ? Row32(y)[x] : Row16(y)[x];
}

void Surface::SetPixel(int x, int y, std::uint32_t native) {
  PixelsChanged();
  if (format == PixelFormat::Rgb888)
    Row32(y)[x] = native;
  else
    Row16(y)[x] = static_cast<std::uint16_t>(native);
}

void Surface::Fill(std::uint32_t native) {
  PixelsChanged();
  // A 5-6-5 value is repeated in both halves of a word, so each word fill writes two pixels, and
  // the row padding is filled as well.
  const std::uint32_t word =
      format == PixelFormat::Rgb888 ? native : (native & 0xFFFFu) | ((native & 0xFFFFu) << 16);
  // A value of four equal bytes (black, the screen clear) is the library's byte fill, which
  // uses the widest stores the processor has.
  if (word == (word & 0xFFu) * 0x01010101u)
    std::memset(storage.data(), static_cast<int>(word & 0xFFu), storage.size() * sizeof word);
  else
    std::fill(storage.begin(), storage.end(), word);
}

namespace {

template <class Pixel>
void FindRuns(const Surface& s, Pixel key, std::vector<std::uint32_t>& rowStarts,
              std::vector<KeySpans::Run>& runs) {
  // There is one entry per row plus one more, so Rows(y + 1) marks where the runs of row y end,
  // even for the last row.
  rowStarts.assign(static_cast<std::size_t>(s.height) + 1, 0);
  runs.clear();
  for (int y = 0; y < s.height; ++y) {
    rowStarts[y] = static_cast<std::uint32_t>(runs.size());
    const Pixel* row = reinterpret_cast<const Pixel*>(s.RowBytes(y));
    for (int x = 0; x < s.width;) {
      while (x < s.width && row[x] == key) ++x;
      const int first = x;
      while (x < s.width && row[x] != key) ++x;
      if (x > first)
        runs.push_back({static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(x),
                        static_cast<std::uint32_t>(y)});
    }
  }
  rowStarts[s.height] = static_cast<std::uint32_t>(runs.size());
}

}  // namespace

const KeySpans* Surface::MakeSpans() const {
  // Run columns are 16-bit, so a wider picture gets null; spansMade_ stays false, so every Spans()
  // call comes back here.
  if (width > 0xFFFF) return nullptr;
  KeySpans& k = spans_;
  if (format == PixelFormat::Rgb888)
    FindRuns<std::uint32_t>(*this, colorKey, k.rowStarts_, k.runs_);
  else
    FindRuns<std::uint16_t>(*this, static_cast<std::uint16_t>(colorKey), k.rowStarts_, k.runs_);
  // A picture of few runs keeps no spare room.
  k.runs_.shrink_to_fit();
  // Runs are added in row order, so the first and last runs give the top row and the row past the
  // bottom.
  k.top_ = k.runs_.empty() ? 0 : static_cast<int>(k.runs_.front().row);
  k.bottom_ = k.runs_.empty() ? 0 : static_cast<int>(k.runs_.back().row) + 1;
  k.longest_ = 0;
  for (const KeySpans::Run& run : k.runs_) k.longest_ = std::max(k.longest_, run.end - run.first);
  // Recording the key lets Spans() tell when a new colorKey makes these runs stale.
  spansKey_ = colorKey;
  spansMade_ = true;
  return &spans_;
}

}  // namespace zv
