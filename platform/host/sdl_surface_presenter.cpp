#include "platform/host/sdl_surface_presenter.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/media/pictures/surface.h"

namespace zv {
namespace {

// Copies a picture into pixels of another (or the same) layout. 5-6-5 pixels are widened as
// the game's own surfaces widen them, so a picture looks the same whichever way it is shown.
void CopyPixels(const void* src, std::uint32_t srcFormat, int srcPitch, void* dst,
                std::uint32_t dstFormat, int dstPitch, int width, int height) {
  const auto* from = static_cast<const std::uint8_t*>(src);
  auto* to = static_cast<std::uint8_t*>(dst);
  if (srcFormat == dstFormat) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * SDL_BYTESPERPIXEL(srcFormat);
    for (int y = 0; y < height; ++y)
      std::memcpy(to + static_cast<std::size_t>(y) * dstPitch,
                  from + static_cast<std::size_t>(y) * srcPitch, rowBytes);
  } else if (srcFormat == SDL_PIXELFORMAT_RGB565 && dstFormat == SDL_PIXELFORMAT_RGB888) {
    for (int y = 0; y < height; ++y)
      WidenRgb565(
          reinterpret_cast<const std::uint16_t*>(from + static_cast<std::size_t>(y) * srcPitch),
          reinterpret_cast<std::uint32_t*>(to + static_cast<std::size_t>(y) * dstPitch), width);
  } else {
    SDL_ConvertPixels(width, height, srcFormat, src, srcPitch, dstFormat, dst, dstPitch);
  }
}

// Scales a picture to another size, each pixel taken from the source pixel under its centre.
// A row that comes from the same source row as the row above is a copy of that row, so each
// source row is looked up once.
template <class Pixel>
void ScaleNearest(const std::uint8_t* src, int srcPitch, int srcWidth, int srcHeight,
                  std::uint8_t* dst, int dstPitch, int dstWidth, int dstHeight,
                  std::vector<int>& columns) {
  columns.resize(static_cast<std::size_t>(dstWidth));
  for (int x = 0; x < dstWidth; ++x)
    columns[static_cast<std::size_t>(x)] =
        static_cast<int>((2LL * x + 1) * srcWidth / (2LL * dstWidth));
  int lastRow = -1;
  for (int y = 0; y < dstHeight; ++y) {
    auto* to = reinterpret_cast<Pixel*>(dst + static_cast<std::size_t>(y) * dstPitch);
    const int row = static_cast<int>((2LL * y + 1) * srcHeight / (2LL * dstHeight));
    if (row == lastRow) {
      std::memcpy(to, reinterpret_cast<const std::uint8_t*>(to) - dstPitch,
                  static_cast<std::size_t>(dstWidth) * sizeof(Pixel));
      continue;
    }
    lastRow = row;
    const auto* from =
        reinterpret_cast<const Pixel*>(src + static_cast<std::size_t>(row) * srcPitch);
    const int* column = columns.data();
    for (int x = 0; x < dstWidth; ++x) to[x] = from[column[x]];
  }
}

void FillOutside(SDL_Surface* surface, const ShownArea& a) {
  const SDL_Rect bars[] = {
      {0, 0, surface->w, a.y},
      {0, a.y + a.h, surface->w, surface->h - (a.y + a.h)},
      {0, a.y, a.x, a.h},
      {a.x + a.w, a.y, surface->w - (a.x + a.w), a.h},
  };
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

ShownArea FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight) {
  ShownArea a;
  if (pictureWidth <= 0 || pictureHeight <= 0) return a;
  // The side that runs out first sets the scale; the other is scaled by as much.
  if (static_cast<long long>(windowWidth) * pictureHeight <=
      static_cast<long long>(windowHeight) * pictureWidth) {
    a.w = windowWidth;
    a.h = static_cast<int>(static_cast<long long>(pictureHeight) * windowWidth / pictureWidth);
  } else {
    a.h = windowHeight;
    a.w = static_cast<int>(static_cast<long long>(pictureWidth) * windowHeight / pictureHeight);
  }
  a.x = (windowWidth - a.w) / 2;
  a.y = (windowHeight - a.h) / 2;
  return a;
}

void SurfacePresenter::Reset() {
  shownKey_ = {};
  last_ = {};
  converted_ = {};
  columns_ = {};
  shown_ = {};
  pictureWidth_ = pictureHeight_ = 0;
}

bool SurfacePresenter::Show(SDL_Window* window, const void* pixels, std::uint32_t format, int width,
                            int height, int pitchBytes, std::uint64_t frameKey,
                            StillShown stillShown) {
  last_ = {pixels, format, width, height, pitchBytes, stillShown};
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  const std::uint32_t windowFormat = surface->format->format;
  shown_ = FitPicture(width, height, surface->w, surface->h);
  pictureWidth_ = width;
  pictureHeight_ = height;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  const bool scaled = shown_.w != width || shown_.h != height;
  // Scaled pictures are shown on windows of 16 or 32 bits a pixel, as every X server of
  // today gives them.
  if (scaled && bytesPerPixel != 2 && bytesPerPixel != 4) return false;
  // A scaled picture that the drawing code named by the same key as the one the surface was
  // scaled from is not scaled again: the title shows one still picture for as long as the
  // player waits, and scaling it anew every frame would be most of what the program does
  // there. A picture with no name is scaled every time. The surface is still shown each time.
  ShownKey key;
  if (scaled && frameKey != 0) {
    key = {.surface = surface,
           .surfacePixels = surface->pixels,
           .surfaceWidth = surface->w,
           .surfaceHeight = surface->h,
           .surfacePitch = surface->pitch,
           .format = format,
           .width = width,
           .height = height,
           .frameKey = frameKey};
    if (key == shownKey_) return SDL_UpdateWindowSurface(window) == 0;
  }
  shownKey_ = {};
  if (SDL_LockSurface(surface) != 0) return false;
  auto* at = static_cast<std::uint8_t*>(surface->pixels) +
             static_cast<std::size_t>(shown_.y) * surface->pitch +
             static_cast<std::size_t>(shown_.x) * bytesPerPixel;
  if (!scaled) {
    // The picture fills its place exactly: copied (or converted) straight into the window.
    CopyPixels(pixels, format, pitchBytes, at, windowFormat, surface->pitch, width, height);
  } else {
    // Scaled once, in the window's pixel layout: a picture in another layout is converted at
    // its own size first, the smaller of the two. The scaling is the present's main cost, and
    // this one reads each source row once where SDL's stretch reads it for every row it makes.
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    int sourcePitch = pitchBytes;
    if (format != windowFormat) {
      sourcePitch = width * bytesPerPixel;
      converted_.resize(static_cast<std::size_t>(sourcePitch) * height);
      CopyPixels(pixels, format, pitchBytes, converted_.data(), windowFormat, sourcePitch, width,
                 height);
      source = converted_.data();
    }
    if (bytesPerPixel == 4)
      ScaleNearest<std::uint32_t>(source, sourcePitch, width, height, at, surface->pitch, shown_.w,
                                  shown_.h, columns_);
    else
      ScaleNearest<std::uint16_t>(source, sourcePitch, width, height, at, surface->pitch, shown_.w,
                                  shown_.h, columns_);
  }
  SDL_UnlockSurface(surface);
  FillOutside(surface, shown_);
  shownKey_ = key;
  return SDL_UpdateWindowSurface(window) == 0;
}

bool SurfacePresenter::ShowAgain(SDL_Window* window) {
  if (last_.pixels == nullptr) return false;
  // The window's surface still holds the picture: it is only shown again. SDL refuses a
  // surface it has let go (a new size, full screen left or entered: a full-screen window
  // minimised and restored), and the new one is drawn from the picture where the game holds
  // it, which is still the one shown unless the game has drawn since. Nothing is copied for
  // this at each present: in full screen that would be a whole screen more memory and time
  // for every picture, for a restore that may never come.
  if (SDL_UpdateWindowSurface(window) == 0) return true;
  if (last_.stillShown != nullptr && !last_.stillShown()) return false;
  const Picture picture = last_;
  return Show(window, picture.pixels, picture.format, picture.width, picture.height,
              picture.pitchBytes, 0, picture.stillShown);
}

void SurfacePresenter::WindowToPicture(int& x, int& y) const {
  if (shown_.w <= 0 || shown_.h <= 0) return;
  x = (x - shown_.x) * pictureWidth_ / shown_.w;
  y = (y - shown_.y) * pictureHeight_ / shown_.h;
}

}  // namespace zv
