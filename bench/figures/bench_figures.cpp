// The benchmark's figures in one process: our blits against SDL's on the same pictures and
// clipping, and the frame times of every stretch of play on the headless host. Prints the
// build's type and optimisation flags and a table to read, then one figure a line:
//   blit-ratio <case> R        our time / SDL_BlitSurface's, median over the rounds: keyed,
//                              keyed-rle (SDL's keyed blit with its run-length encoding),
//                              opaque and additive on 32-bit pictures, and keyed16,
//                              keyed16-rle and opaque16 on 16-bit (5-6-5) ones
//   frame-p99-ms worst MS      the largest of the stretches' p99 frame bodies
//   frame-p99-ms <stretch> MS  p99 of the frame body (without the host's present), median of plays
//   frame-p50-ms <stretch> MS  p50 likewise
// It checks no timing and always exits 0 once it has run. Options: --rounds N (blit rounds),
// --plays N (plays of each stretch), --blits-only, --frames-only, --blit CASE (that blit alone,
// e.g. keyed-ball-clipped, to profile it), --stretch NAME (that stretch alone).
// The program here is our own main, not SDL's.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../frame_driver.h"
#include "../scene_stretches.h"
#include "game/load_assets.h"
#include "platform/draw/draw_surfaces.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"

namespace zvbench {
namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The nearest-rank percentile.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(std::ceil(p / 100 * static_cast<double>(v.size())));
  return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

// --- blits ----------------------------------------------------------------------------------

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

// A picture to blit: one of the game's own (the enemy ball) or a made-up sprite of the size,
// a round shot on black with a few black pixels inside it, as the game's shots and
// explosions have.
struct Picture {
  const char* name;
  int width, height;
  int slot;  // 0: made up here
};

void PaintMadeUp(zv::Surface& s) {
  const double cx = (s.width - 1) / 2.0, cy = (s.height - 1) / 2.0;
  const double rx = s.width * 0.47, ry = s.height * 0.47;
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      const bool inside = dx * dx + dy * dy <= 1 && (x * 5 + y * 3) % 17 != 0;
      const std::uint32_t r = 0x20 + x * 7 % 200, g = 0x20 + y * 5 % 200, b = 0x80;
      s.SetRgb(x, y, inside ? (r << 16) | (g << 8) | b : 0);
    }
}

struct BlitCase {
  std::string name;
  const Kind& kind;
  Picture picture;
  bool clipped;
};

// Times `count` calls of `blit`, in seconds.
template <class Fn>
double TimeCalls(int count, Fn&& blit) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < count; ++i) blit();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct BlitResult {
  std::string name;
  double oursNs, sdlNs, ratio;
};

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

// Ours and SDL's on the same picture, the same background and the same place, clipped to the
// same view. Each round times a batch of each, back to back and in turn first, so that a busy
// moment of the machine weighs on both; the ratio is the median of the rounds' ratios.
BlitResult TimeBlit(const BlitCase& c, int rounds) {
  const Picture& p = c.picture;
  zv::Surface* back = GetBackSurface();
  zv::Surface* ours = GetSlotSurface(p.slot);
  const int w = p.width, h = p.height;
  // Inside: in the middle of the view. Clipped: half of it over the left edge, a quarter over
  // the top.
  const int x = c.clipped ? ViewRect.left - w / 2 : (ViewRect.left + ViewRect.right - w) / 2;
  const int y = c.clipped ? ViewRect.top - h / 4 : (ViewRect.top + ViewRect.bottom - h) / 2;

  SDL_Surface* src = SdlSurface(*ours);
  SDL_Surface* dst = SdlSurface(*back);
  switch (c.kind.sdl) {
    case SdlSetup::ColorKey:
      SDL_SetColorKey(src, SDL_TRUE, ours->colorKey);
      break;
    case SdlSetup::ColorKeyRle:
      SDL_SetColorKey(src, SDL_TRUE, ours->colorKey);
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
  // A dim background on both, so that the additive blend has something to add to. Ours is laid
  // as the game lays a frame, a clear and then draws, anew before each batch (untimed), so that
  // each timed draw does what a draw of the game's frame does.
  constexpr std::uint32_t kBackground = 0x183050;
  const int backdrop = zvDraw::CreateObject(back->width, back->height, 2);
  GetSlotSurface(backdrop)->Fill(zv::ToNative(back->format, kBackground));
  const auto newFrame = [&] {
    zvDraw::ClearScreen();
    zvDraw::DrawObjectOpaque(0, 0, backdrop, 0, 0, back->width, back->height);
  };
  newFrame();
  SDL_FillRect(dst, nullptr, SDL_MapRGB(dst->format, 0x18, 0x30, 0x50));

  auto oursOnce = [&] {
    switch (c.kind.draw) {
      case Draw::Keyed:
        zvDraw::DrawObject(x, y, p.slot, 0, 0, w, h);
        break;
      case Draw::Opaque:
        zvDraw::DrawObjectOpaque(x, y, p.slot, 0, 0, w, h);
        break;
      case Draw::Additive:
        zvDraw::DrawObjectAdditive(x, y, p.slot, 0, 0, w, h);
        break;
    }
  };
  const SDL_Rect from = {0, 0, w, h};
  auto sdlOnce = [&] {
    SDL_Rect to = {x, y, w, h};  // SDL writes the clipped rectangle back
    SDL_BlitSurface(src, &from, dst, &to);
  };
  // The run-length encoding is made before the first blit and again after a lock; neither
  // is timed.
  sdlOnce();
  SDL_LockSurface(src);
  SDL_UnlockSurface(src);
  if (c.kind.sdl == SdlSetup::ColorKeyRle && (src->flags & SDL_RLEACCEL) == 0)
    std::fprintf(stderr, "%s: SDL did not encode the picture\n", c.name.c_str());

  // A batch of about half a millisecond of SDL's blits.
  int count = 1;
  while (count < (1 << 24) && TimeCalls(count, sdlOnce) < 5e-4) count *= 2;

  std::vector<double> oursNs, sdlNs, ratios;
  for (int r = 0; r < rounds; ++r) {
    double a, b;
    newFrame();
    if (r % 2 == 0) {
      a = TimeCalls(count, oursOnce);
      b = TimeCalls(count, sdlOnce);
    } else {
      b = TimeCalls(count, sdlOnce);
      a = TimeCalls(count, oursOnce);
    }
    oursNs.push_back(a * 1e9 / count);
    sdlNs.push_back(b * 1e9 / count);
    ratios.push_back(a / b);
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  zvDraw::ReleaseObject(backdrop);
  return {c.name, Median(oursNs), Median(sdlNs), Median(ratios)};
}

// Every kind of blit on every picture, inside the view and clipped, with the pictures of the
// program loaded at the depth it runs at.
template <std::size_t N>
std::vector<BlitResult> TimeBlits(const Kind (&kinds)[N], int rounds, const std::string& only) {
  std::vector<Picture> pictures = {{"8x8", 8, 8, 0},
                                   {"32x32", 32, 32, 0},
                                   {"ball", 30, 30, ImgVALL301},
                                   {"360x600", 360, 600, 0}};
  for (Picture& p : pictures) {
    if (p.slot != 0) continue;
    p.slot = zvDraw::CreateObject(p.width, p.height, 2);
    PaintMadeUp(*GetSlotSurface(p.slot));
  }
  std::vector<BlitResult> results;
  for (const Kind& kind : kinds)
    for (const Picture& p : pictures)
      for (bool clipped : {false, true}) {
        const std::string name =
            std::string(kind.name) + "-" + p.name + (clipped ? "-clipped" : "");
        if (!only.empty() && name != only) continue;
        results.push_back(TimeBlit({name, kind, p, clipped}, rounds));
      }
  return results;
}

// A program with the pictures it carries, loaded at the desktop depth given; false (after
// saying why) when its start-up showed an error box.
bool LoadProgram(zvtest::GameProgram& program, int desktopBits) {
  // A run long enough for every stretch: the host's safety quit comes after a thousand hours.
  program.host().SetRunLimitMilliseconds(1000ull * 3600 * 1000);
  program.host().SetDesktopBits(desktopBits);
  program.LoadAssets();
  if (program.host().ErrorBoxes().empty()) return true;
  const auto& box = program.host().ErrorBoxes().front();
  std::fprintf(stderr, "start-up failed: %s / %s\n", box.title.c_str(), box.text.c_str());
  return false;
}

// --- frames ---------------------------------------------------------------------------------

struct FrameResult {
  std::string name;
  double p50Ms, p99Ms, maxMs, presentMs;
};

// Each figure is the median over the plays of that play's percentile.
std::vector<FrameResult> TimeFrames(zvtest::GameProgram& program, int plays,
                                    const std::string& only) {
  std::vector<FrameResult> results;
  for (const Stretch& s : Stretches()) {
    if (!only.empty() && only != s.name) continue;
    std::vector<double> p50, p99, worst, present;
    for (int i = 0; i < plays; ++i) {
      const StretchPlay play = PlayStretch(program, s);
      if (play.body.empty()) continue;
      p50.push_back(1000 * Percentile(play.body, 50));
      p99.push_back(1000 * Percentile(play.body, 99));
      worst.push_back(1000 * Percentile(play.body, 100));
      present.push_back(1000 * Percentile(play.present, 50));
    }
    results.push_back({s.name, Median(p50), Median(p99), Median(worst), Median(present)});
  }
  return results;
}

int Run(int argc, char** argv) {
  int rounds = 41, plays = 7;
  bool blits = true, frames = true;
  std::string only, onlyStretch;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--plays" && i + 1 < argc) {
      plays = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--blit" && i + 1 < argc) {
      only = argv[++i];
      frames = false;
    } else if (a == "--stretch" && i + 1 < argc) {
      onlyStretch = argv[++i];
      blits = false;
    } else if (a == "--blits-only") {
      frames = false;
    } else if (a == "--frames-only") {
      blits = false;
    } else {
      std::fprintf(stderr,
                   "usage: %s [--rounds N] [--plays N] [--blits-only|--frames-only|--blit "
                   "CASE|--stretch NAME]\n",
                   argv[0]);
      return 2;
    }
  }

  // The build's type and optimisation flags, which the figures depend on.
  std::printf("build %s\n\n", ZV_BUILD_FLAGS);
  std::vector<BlitResult> blitResults;
  if (blits) {
    // The 16-bit pictures of the earlier edition's full screen, from a program of their own.
    zvtest::GameProgram program16;
    if (!LoadProgram(program16, 16)) return 1;
    blitResults = TimeBlits(kKinds16, rounds, only);
  }
  zvtest::GameProgram program;
  if (!LoadProgram(program, 32)) return 1;
  std::vector<FrameResult> frameResults;
  if (blits) {
    std::vector<BlitResult> wide = TimeBlits(kKinds32, rounds, only);
    blitResults.insert(blitResults.begin(), wide.begin(), wide.end());
    std::printf("%-24s %12s %12s %8s\n", "blit (median of rounds)", "ours ns", "SDL ns", "ratio");
    for (const BlitResult& r : blitResults)
      std::printf("%-24s %12.1f %12.1f %8.3f\n", r.name.c_str(), r.oursNs, r.sdlNs, r.ratio);
    std::printf("\n");
  }
  if (frames) {
    frameResults = TimeFrames(program, plays, onlyStretch);
    std::printf("%-24s %9s %9s %9s %11s\n", "frame body (ms)", "p50", "p99", "max", "present p50");
    for (const FrameResult& r : frameResults)
      std::printf("%-24s %9.3f %9.3f %9.3f %11.3f\n", r.name.c_str(), r.p50Ms, r.p99Ms, r.maxMs,
                  r.presentMs);
    std::printf("\n");
  }
  for (const BlitResult& r : blitResults)
    std::printf("blit-ratio %s %.3f\n", r.name.c_str(), r.ratio);
  if (!frameResults.empty()) {
    double worst = 0;
    for (const FrameResult& r : frameResults) worst = std::max(worst, r.p99Ms);
    std::printf("frame-p99-ms worst %.3f\n", worst);
    for (const FrameResult& r : frameResults)
      std::printf("frame-p99-ms %s %.3f\n", r.name.c_str(), r.p99Ms);
    for (const FrameResult& r : frameResults)
      std::printf("frame-p50-ms %s %.3f\n", r.name.c_str(), r.p50Ms);
  }
  return 0;
}

}  // namespace
}  // namespace zvbench

int main(int argc, char** argv) {
  return zvbench::Run(argc, argv);
}
