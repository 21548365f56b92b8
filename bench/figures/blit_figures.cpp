#include "blit_figures.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "figure_stats.h"
#include "game/load_assets.h"
#include "platform/draw/draw_surfaces.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"

namespace zvbench {
namespace {

using Clock = std::chrono::steady_clock;

// How our side draws, and how SDL's is set up for the same blit.
enum class Draw { Keyed, Opaque, Additive };
enum class SdlSetup { ColorKey, ColorKeyRle, NoBlend, AddBlend };

// A kind of blit: keyed (against SDL's colour key, plain and with its run-length encoding, which
// an SDL program with static keyed sprites turns on), opaque and additive, on the desktop depth
// the pictures were loaded at.
struct Kind {
  const char* name;
  Draw draw;
  SdlSetup sdl;
};
constexpr Kind kKinds32[] = {{"keyed", Draw::Keyed, SdlSetup::ColorKey},
                             {"keyed-rle", Draw::Keyed, SdlSetup::ColorKeyRle},
                             {"opaque", Draw::Opaque, SdlSetup::NoBlend},
                             {"additive", Draw::Additive, SdlSetup::AddBlend}};
constexpr Kind kKinds16[] = {{"keyed16", Draw::Keyed, SdlSetup::ColorKey},
                             {"keyed16-rle", Draw::Keyed, SdlSetup::ColorKeyRle},
                             {"opaque16", Draw::Opaque, SdlSetup::NoBlend}};

// The game's pictures, read from their slots once loaded, each with the draws of it a batch
// makes: the ball of the aimed lines, the shot the bosses fire most (30 x 30), and the popcorn
// enemy of look 0, the game's smallest enemy (60 x 60), each a busy frame's 200 draws; the
// stage-1 background tile (360 x 480), the largest picture a frame draws, twice, as the stage
// draws it over the field's whole height (it has no transparent pixel, so every keyed draw of it
// is a copy of whole rows); and the stage-1 backdrop picture (360 x 360), which the stage draws
// once over that strip, its black parts letting the strip show through.
struct Picture {
  const char* name;
  const int* slot;
  int draws;
};
const Picture kPictures[] = {{"ball", &ImgVALL301, 200},
                             {"enemy", &ImgSZAK1, 200},
                             {"strip", &ImgBBACK1S, 2},
                             {"backdrop", &ImgKiti01, 1}};

struct Place {
  int x, y;
};

// The places of a batch, the same for every kind of blit of a picture. Inside: anywhere the
// whole picture lies in the view. Clipped: across one edge of the view, picked at random, with
// from one to all but one of its columns or rows inside, and anywhere along that edge.
std::vector<Place> SeededPlaces(int count, int w, int h, bool clipped, std::uint32_t seed) {
  std::mt19937 random(seed);
  const auto between = [&](int low, int high) {
    high = std::max(low, high);  // a picture larger than the view starts at its edge
    return low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1));
  };
  const ZvRect v = ViewRect;
  std::vector<Place> places;
  for (int i = 0; i < count; ++i) {
    Place p = {between(v.left, v.right - w), between(v.top, v.bottom - h)};
    if (clipped) {
      switch (random() % 4) {
        case 0:
          p.x = v.left - w + between(1, w - 1);
          break;
        case 1:
          p.x = v.right - between(1, w - 1);
          break;
        case 2:
          p.y = v.top - h + between(1, h - 1);
          break;
        default:
          p.y = v.bottom - between(1, h - 1);
          break;
      }
    }
    places.push_back(p);
  }
  return places;
}

// SDL's surface of a picture of ours, in the same pixel format.
SDL_Surface* SdlSurface(const zv::Surface& s) {
  const bool wide = s.format == zv::PixelFormat::Rgb888;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(
      0, s.width, s.height, wide ? 32 : 16, wide ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_RGB565);
  for (int row = 0; row < s.height; ++row)
    std::memcpy(static_cast<std::uint8_t*>(out->pixels) + row * out->pitch, s.RowBytes(row),
                static_cast<std::size_t>(s.width) * s.BytesPerPixel());
  return out;
}

// Where our back surface and SDL's destination differ: how many pixels, and the first of them.
struct Difference {
  int count = 0;
  int x = 0, y = 0;
  std::uint32_t ours = 0, sdl = 0;
};

Difference Compare(const zv::Surface& ours, const SDL_Surface* sdl) {
  Difference d;
  const int bytes = ours.BytesPerPixel();
  for (int y = 0; y < ours.height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(sdl->pixels) + y * sdl->pitch;
    for (int x = 0; x < ours.width; ++x) {
      std::uint32_t theirs = 0;
      std::memcpy(&theirs, row + x * bytes, bytes);  // little-endian: the pixel's low bytes
      const std::uint32_t mine = ours.GetPixel(x, y);
      if (mine == theirs) continue;
      if (d.count == 0) {
        d.x = x;
        d.y = y;
        d.ours = mine;
        d.sdl = theirs;
      }
      ++d.count;
    }
  }
  return d;
}

// Lays a frame's background, the same way on both sides, so that each side's draws find their
// destination as warm in the caches as the other's: with plain stores (a fill that bypasses
// the caches, as SDL_FillRect's does, would leave one side's draws to fetch every line).
void LayBackground(std::uint8_t* pixels, int pitch, int w, int h, int bytesPerPixel,
                   std::uint32_t value) {
  for (int y = 0; y < h; ++y, pixels += pitch) {
    if (bytesPerPixel == 4)
      std::fill_n(reinterpret_cast<std::uint32_t*>(pixels), w, value);
    else
      std::fill_n(reinterpret_cast<std::uint16_t*>(pixels), w, static_cast<std::uint16_t>(value));
  }
}

// The seconds `draw` takes over `batches` batches, each on a frame laid anew by `lay`
// (untimed): a frame's draws find the frame just cleared, not the last batch's pixels.
template <class Lay, class DrawBatch>
double TimeBatches(int batches, Lay&& lay, DrawBatch&& draw) {
  double seconds = 0;
  for (int i = 0; i < batches; ++i) {
    lay();
    const Clock::time_point start = Clock::now();
    draw();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  return seconds;
}

// Ours and SDL's on the same picture, the same background and the same places, clipped to the
// same view. Each round times batches of each, back to back and in turn first, so that a busy
// moment of the machine weighs on both; the ratio is the median of the rounds' ratios. The
// last batches drawn, one on each side, must have left the same pixels.
BlitResult TimeBlit(const std::string& name, const Kind& kind, const Picture& shown, bool clipped,
                    std::uint32_t seed, int rounds) {
  const int slot = *shown.slot;
  zv::Surface* back = GetBackSurface();
  const zv::Surface* picture = GetSlotSurface(slot);
  const int w = picture->width, h = picture->height;
  const std::vector<Place> places = SeededPlaces(shown.draws, w, h, clipped, seed);

  SDL_Surface* src = SdlSurface(*picture);
  SDL_Surface* dst = SdlSurface(*back);
  switch (kind.sdl) {
    case SdlSetup::ColorKey:
      SDL_SetColorKey(src, SDL_TRUE, picture->colorKey);
      break;
    case SdlSetup::ColorKeyRle:
      SDL_SetColorKey(src, SDL_TRUE, picture->colorKey);
      SDL_SetSurfaceRLE(src, 1);
      break;
    case SdlSetup::NoBlend:
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      break;
    case SdlSetup::AddBlend:
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_ADD);
      break;
  }
  const SDL_Rect view = {ViewRect.left, ViewRect.top, ViewRect.right - ViewRect.left,
                         ViewRect.bottom - ViewRect.top};
  SDL_SetClipRect(dst, &view);

  // A dim background on both, so that the additive blend has something to add to.
  const std::uint32_t background = zv::ToNative(back->format, 0x183050);
  const auto oursFrame = [&] {
    LayBackground(back->RowBytes(0), back->pitchBytes, back->width, back->height,
                  back->BytesPerPixel(), background);
    back->PixelsChanged();
  };
  const auto sdlFrame = [&] {
    LayBackground(static_cast<std::uint8_t*>(dst->pixels), dst->pitch, dst->w, dst->h,
                  dst->format->BytesPerPixel, background);
  };

  const auto oursBatch = [&] {
    switch (kind.draw) {
      case Draw::Keyed:
        for (const Place& p : places) zvDraw::DrawObject(p.x, p.y, slot, 0, 0, w, h);
        break;
      case Draw::Opaque:
        for (const Place& p : places) zvDraw::DrawObjectOpaque(p.x, p.y, slot, 0, 0, w, h);
        break;
      case Draw::Additive:
        for (const Place& p : places) zvDraw::DrawObjectAdditive(p.x, p.y, slot, 0, 0, w, h);
        break;
    }
  };
  const SDL_Rect from = {0, 0, w, h};
  const auto sdlBatch = [&] {
    for (const Place& p : places) {
      SDL_Rect to = {p.x, p.y, w, h};  // SDL writes the clipped rectangle back
      SDL_BlitSurface(src, &from, dst, &to);
    }
  };

  // A first batch on each side, not timed: SDL makes its run-length encoding at its first blit,
  // and ours the picture's runs at its first keyed copy.
  oursFrame();
  oursBatch();
  sdlFrame();
  sdlBatch();
  if (kind.sdl == SdlSetup::ColorKeyRle && (src->flags & SDL_RLEACCEL) == 0)
    std::fprintf(stderr, "%s: SDL did not encode the picture\n", name.c_str());

  // Enough batches to a round for about half a millisecond of SDL's draws.
  double sdlBatchSeconds = 1;
  for (int i = 0; i < 3; ++i)
    sdlBatchSeconds = std::min(sdlBatchSeconds, TimeBatches(1, sdlFrame, sdlBatch));
  const int batches = std::clamp(static_cast<int>(std::ceil(5e-4 / sdlBatchSeconds)), 1, 1000);

  std::vector<double> oursNs, sdlNs, ratios;
  for (int r = 0; r < rounds; ++r) {
    double a, b;
    if (r % 2 == 0) {
      a = TimeBatches(batches, oursFrame, oursBatch);
      b = TimeBatches(batches, sdlFrame, sdlBatch);
    } else {
      b = TimeBatches(batches, sdlFrame, sdlBatch);
      a = TimeBatches(batches, oursFrame, oursBatch);
    }
    const double draws = static_cast<double>(batches) * shown.draws;
    oursNs.push_back(a * 1e9 / draws);
    sdlNs.push_back(b * 1e9 / draws);
    ratios.push_back(a / b);
  }

  const Difference d = Compare(*back, dst);
  if (d.count != 0)
    std::fprintf(stderr,
                 "%s: our pixels differ from SDL's in %d pixels; the first at (%d, %d) is "
                 "0x%08x in ours and 0x%08x in SDL's\n",
                 name.c_str(), d.count, d.x, d.y, d.ours, d.sdl);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  return {name, Median(oursNs), Median(sdlNs), Median(ratios), d.count == 0};
}

template <std::size_t N>
std::vector<BlitResult> TimeKinds(const Kind (&kinds)[N], int rounds, const std::string& only) {
  std::vector<BlitResult> results;
  for (const Kind& kind : kinds)
    for (std::uint32_t p = 0; p < std::size(kPictures); ++p)
      for (bool clipped : {false, true}) {
        const Picture& picture = kPictures[p];
        const std::string name =
            std::string(kind.name) + "-" + picture.name + (clipped ? "-clipped" : "");
        if (!only.empty() && name != only) continue;
        const std::uint32_t seed = 1 + 2 * p + (clipped ? 1 : 0);
        results.push_back(TimeBlit(name, kind, picture, clipped, seed, rounds));
      }
  return results;
}

}  // namespace

std::vector<BlitResult> TimeBlits(int desktopBits, int rounds, const std::string& only) {
  return desktopBits == 16 ? TimeKinds(kKinds16, rounds, only) : TimeKinds(kKinds32, rounds, only);
}

}  // namespace zvbench
