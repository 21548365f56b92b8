#pragma once
// A picture in memory: the back surface and every sprite slot's picture. Pixels are either
// 32-bit 0x00RRGGBB or 16-bit 5-6-5, whichever the desktop runs at; the drawing code works on
// the native values and converts only where colours come in (BMP loads, colour keys) or go out
// (the present).
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace zv {

enum class PixelFormat { Rgb888, Rgb565 };

// One channel of a pixel format: its mask, the mask shifted down to bit 0 (31 for a 5-bit
// channel, 63 for a 6-bit one), the position of its lowest bit, and where a 5-bit value of
// that channel goes (one bit higher in a 6-bit channel).
struct ChannelInfo {
  std::uint32_t mask = 0;
  std::uint32_t max = 0;
  int shift = 0;
  int packShift = 0;
};

struct PixelFormatInfo {
  ChannelInfo red, green, blue;
};

PixelFormatInfo AnalysePixelFormat(std::uint32_t redMask, std::uint32_t greenMask,
                                   std::uint32_t blueMask);
std::uint32_t RedMask(PixelFormat f);
std::uint32_t GreenMask(PixelFormat f);
std::uint32_t BlueMask(PixelFormat f);

// Colour conversion between 0x00RRGGBB and the native pixel value.
std::uint32_t ToNative(PixelFormat f, std::uint32_t rgb);
std::uint32_t ToRgb(PixelFormat f, std::uint32_t native);
// A row of 5-6-5 pixels as 0x00RRGGBB, each as ToRgb gives it.
void WidenRgb565(const std::uint16_t* src, std::uint32_t* dst, int count);

// The runs of pixels other than the colour key in each row of a picture, row by row. The keyed
// copy copies the runs whole and never compares a pixel with the key.
class KeySpans {
 public:
  struct Run {
    std::uint16_t first, end;  // the run's first column and the column after its last
    std::uint32_t row;
  };
  // The runs of rows y and below: the runs of rows y0 to y1 - 1 are Rows(y0) up to Rows(y1).
  const Run* Rows(int y) const { return runs_.data() + rowStarts_[y]; }
  // The first row with runs and the row after the last: none from Top() to Bottom() when
  // the picture is all key.
  int Top() const { return top_; }
  int Bottom() const { return bottom_; }
  // The length of the longest run, in pixels.
  int Longest() const { return longest_; }

 private:
  friend struct Surface;
  std::vector<std::uint32_t> rowStarts_;  // one a row, and one more for the end
  std::vector<Run> runs_;
  int top_ = 0, bottom_ = 0, longest_ = 0;
};

// The memory of a surface's pixels, which comes from the system already zeroed: a new
// surface's pages are not written until something is drawn there, so the pictures the game
// never draws into hold no memory, and a picture being decoded is written once, not twice.
// An element made without a value is left as the memory holds it, so a vector of it must be
// sized once, when it is made.
template <class T>
struct ZeroedAllocator {
  using value_type = T;
  ZeroedAllocator() = default;
  template <class U>
  ZeroedAllocator(const ZeroedAllocator<U>&) {}
  T* allocate(std::size_t n) {
    void* p = std::calloc(n, sizeof(T));
    if (p == nullptr) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) { std::free(p); }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0)
      ::new (static_cast<void*>(p)) U;
    else
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  template <class U>
  bool operator==(const ZeroedAllocator<U>&) const {
    return true;
  }
};

// A number that no other surface of this run of the program has had: a copy or a move of a
// surface is given a new one, as it is a picture of its own from then on.
class SurfaceId {
 public:
  SurfaceId() : value_(Next()) {}
  SurfaceId(const SurfaceId&) : value_(Next()) {}
  SurfaceId& operator=(const SurfaceId&) {
    value_ = Next();
    return *this;
  }
  std::uint64_t Value() const { return value_; }

 private:
  static std::uint64_t Next();
  std::uint64_t value_;
};

struct Surface {
  int width = 0;
  int height = 0;
  PixelFormat format = PixelFormat::Rgb888;
  int pitchBytes = 0;
  // Set when the display threw the contents away; blits from or onto it fail until restored.
  bool lost = false;
  bool hasColorKey = false;
  std::uint32_t colorKey = 0;  // native pixel value drawn as transparent
  std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>> storage;  // sized by the constructor

  Surface() = default;
  Surface(int w, int h, PixelFormat f);

  int BytesPerPixel() const { return format == PixelFormat::Rgb888 ? 4 : 2; }
  std::uint8_t* RowBytes(int y) {
    return reinterpret_cast<std::uint8_t*>(storage.data()) +
           static_cast<std::size_t>(y) * pitchBytes;
  }
  const std::uint8_t* RowBytes(int y) const {
    return reinterpret_cast<const std::uint8_t*>(storage.data()) +
           static_cast<std::size_t>(y) * pitchBytes;
  }
  std::uint32_t* Row32(int y) { return reinterpret_cast<std::uint32_t*>(RowBytes(y)); }
  std::uint16_t* Row16(int y) { return reinterpret_cast<std::uint16_t*>(RowBytes(y)); }
  const std::uint32_t* Row32(int y) const {
    return reinterpret_cast<const std::uint32_t*>(RowBytes(y));
  }
  const std::uint16_t* Row16(int y) const {
    return reinterpret_cast<const std::uint16_t*>(RowBytes(y));
  }

  // Native pixel access; (x, y) must lie inside the surface.
  std::uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t native);
  // Colour access in 0x00RRGGBB.
  std::uint32_t GetRgb(int x, int y) const { return ToRgb(format, GetPixel(x, y)); }
  void SetRgb(int x, int y, std::uint32_t rgb) { SetPixel(x, y, ToNative(format, rgb)); }

  void Fill(std::uint32_t native);

  // The picture's runs for its colour key, made on the first keyed copy after the picture or
  // its key changed (a picture never drawn keyed costs nothing); null for a picture too wide
  // for them (more than 65535 columns), which the keyed copy takes pixel by pixel.
  __attribute__((always_inline)) const KeySpans* Spans() const {
    if (spansMade_ && spansKey_ == colorKey) return &spans_;
    return MakeSpans();
  }
  // Drops the runs and counts a change of the pixels. SetPixel, Fill, a copy onto the picture,
  // the additive blend and the picture decoder call it; other code that writes pixels through
  // Row*() or storage must call it too.
  void PixelsChanged() {
    spansMade_ = false;
    ++version_;
  }
  // The picture's id and the count of its changes: together they name what it holds, so a
  // frame drawn from the same pictures at the same versions is the same frame.
  std::uint64_t Id() const { return id_.Value(); }
  std::uint64_t Version() const { return version_; }

 private:
  SurfaceId id_;
  std::uint64_t version_ = 0;
  const KeySpans* MakeSpans() const;
  mutable KeySpans spans_;
  mutable std::uint32_t spansKey_ = 0;
  mutable bool spansMade_ = false;
};

// Copies the rectangle (sx, sy, w, h) of src to (dx, dy) of dst, skipping pixels equal to the
// source's colour key when keyed is set. Both surfaces must share a format and both rectangles
// must lie inside their surfaces (the caller has clipped them).
void CopyRect(Surface& dst, int dx, int dy, const Surface& src, int sx, int sy, int w, int h,
              bool keyed);

}  // namespace zv
