#include "platform/host/sdl_surface_presenter.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/media/surface.h"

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
  converted_ = {};
  shown_ = {};
  pictureWidth_ = pictureHeight_ = 0;
}

bool SurfacePresenter::Show(SDL_Window* window, const void* pixels, std::uint32_t format, int width,
                            int height, int pitchBytes) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return false;
  const std::uint32_t windowFormat = surface->format->format;
  shown_ = FitPicture(width, height, surface->w, surface->h);
  pictureWidth_ = width;
  pictureHeight_ = height;
  const int bytesPerPixel = surface->format->BytesPerPixel;
  bool shown = true;
  if (shown_.w == width && shown_.h == height) {
    // The picture fills its place exactly: copied (or converted) straight into the window.
    if (SDL_LockSurface(surface) != 0) return false;
    auto* at = static_cast<std::uint8_t*>(surface->pixels) +
               static_cast<std::size_t>(shown_.y) * surface->pitch +
               static_cast<std::size_t>(shown_.x) * bytesPerPixel;
    CopyPixels(pixels, format, pitchBytes, at, windowFormat, surface->pitch, width, height);
    SDL_UnlockSurface(surface);
  } else {
    // Scaled once by SDL's stretch, which takes the window's pixel layout on both sides: a
    // picture in another layout is converted at its own size first, the smaller of the two.
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    int sourcePitch = pitchBytes;
    if (format != windowFormat) {
      sourcePitch = width * bytesPerPixel;
      converted_.resize(static_cast<std::size_t>(sourcePitch) * height);
      CopyPixels(pixels, format, pitchBytes, converted_.data(), windowFormat, sourcePitch, width,
                 height);
      source = converted_.data();
    }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(source), width,
                                                           height, SDL_BITSPERPIXEL(windowFormat),
                                                           sourcePitch, windowFormat);
    SDL_Rect to{shown_.x, shown_.y, shown_.w, shown_.h};
    shown = from != nullptr && SDL_BlitScaled(from, nullptr, surface, &to) == 0;
    SDL_FreeSurface(from);
  }
  FillOutside(surface, shown_);
  return shown && SDL_UpdateWindowSurface(window) == 0;
}

void SurfacePresenter::WindowToPicture(int& x, int& y) const {
  if (shown_.w <= 0 || shown_.h <= 0) return;
  x = (x - shown_.x) * pictureWidth_ / shown_.w;
  y = (y - shown_.y) * pictureHeight_ / shown_.h;
}

}  // namespace zv
