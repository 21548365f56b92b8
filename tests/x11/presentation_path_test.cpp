// How the real host shows each configuration's picture on a display with no graphics
// processor of its own (the virtual X server): on the window's own surface, with no renderer
// on that window, the full-screen pictures scaled to the screen with their aspect kept and the
// mouse mapped back to the picture; and, where a display gives a window no surface of its
// own, through a renderer alone. The SDL calls that make a renderer or take a window's
// surface are watched from outside the host: this program's own definitions stand in front of
// SDL's and pass every call on.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/build_config.h"
#include "platform/host/sdl_host.h"
#include "platform/host/sdl_surface_presenter.h"
#include "platform/media/pictures/surface.h"
#include "platform/system/win_messages.h"
#include "program_process.h"
#include "xvfb_server.h"

namespace {

// The windows the host made a renderer on and the windows whose surface it took.
std::set<SDL_Window*> gRendererWindows, gSurfaceWindows;
bool gRefuseWindowSurfaces = false;

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  static const auto next = Next<SDL_Renderer* (*)(SDL_Window*, int, Uint32)>("SDL_CreateRenderer");
  gRendererWindows.insert(window);
  return next(window, index, flags);
}

SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
  static const auto next = Next<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
  if (gRefuseWindowSurfaces) return nullptr;  // as on a display that gives windows none
  gSurfaceWindows.insert(window);
  return next(window);
}

}  // extern "C"

namespace {

using Path = zv::SdlHost::PresentPath;

constexpr int kScreenWidth = 1024, kScreenHeight = 768;

class PresentationPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
    gRendererWindows.clear();
    gSurfaceWindows.clear();
    host = std::make_unique<zv::SdlHost>();
  }
  void TearDown() override {
    host.reset();
    gRefuseWindowSurfaces = false;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
  }
  // Presents a few times, taking the messages in between as the game's loop does.
  void PresentSome(const std::function<void()>& present) {
    for (int i = 0; i < 5; ++i) {
      zv::Message m;
      while (host->PollMessage(m)) {
      }
      host->WaitVerticalBlank();
      present();
    }
  }
  // The mouse on the screen is a point of the picture to the game.
  void ExpectMouseMapsToPicture(const zv::ShownArea& area, int w, int h) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = area.x + area.w * 3 / 4;
    move.motion.y = area.y + area.h / 2;
    ASSERT_EQ(SDL_PushEvent(&move), 1);
    zv::Message m;
    bool moved = false;
    while (host->PollMessage(m)) {
      if (m.id != WM_MOUSEMOVE) continue;
      moved = true;
      EXPECT_EQ(m.lParam & 0xFFFF, w * 3 / 4);
      EXPECT_EQ((m.lParam >> 16) & 0xFFFF, h / 2);
    }
    EXPECT_TRUE(moved);
  }
  std::unique_ptr<zv::SdlHost> host;
};

// The picture's own colour at (x, y): four quarters of different colours, so that a picture
// shown shifted, flipped or cut shows the wrong colour somewhere.
std::uint32_t QuarterColour(int x, int y, int width, int height) {
  constexpr std::uint32_t kQuarters[] = {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u};
  return kQuarters[(x >= width / 2 ? 1 : 0) + (y >= height / 2 ? 2 : 0)];
}

// A pixel's place as its colour (x in the top 12 bits, y in the low 12).
std::uint32_t PlaceColour(int x, int y) {
  return (static_cast<std::uint32_t>(x) << 12) | static_cast<std::uint32_t>(y);
}

// Every screen pixel of the area shows the picture's pixel under its centre: no pixel of the
// picture shifted, doubled or left out other than by the scale.
void ExpectEachPixelFromUnderItsCentre(const Screenshot& shot, const zv::ShownArea& area, int w,
                                       int h) {
  int wrong = 0;
  for (int sy = 0; sy < area.h; ++sy) {
    for (int sx = 0; sx < area.w; ++sx) {
      const std::uint32_t seen = shot.At(area.x + sx, area.y + sy);
      const long long x = seen >> 12, y = seen & 0xFFF;
      // The centre (sx + 1/2) * w / area.w lies in [x, x + 1), and likewise down.
      const bool under =
          2 * x * area.w <= (2LL * sx + 1) * w && (2LL * sx + 1) * w < 2 * (x + 1) * area.w &&
          2 * y * area.h <= (2LL * sy + 1) * h && (2LL * sy + 1) * h < 2 * (y + 1) * area.h;
      if (!under && ++wrong <= 3)
        ADD_FAILURE() << "screen " << sx << ", " << sy << " shows picture " << x << ", " << y;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(PresentationPathTest, EachConfigurationShowsItsPictureOnTheWindowSurfaceAlone) {
  struct Case {
    const char* name;
    zvbuild::DisplayConfig display;
    int fullScreenBits;  // the depth the configuration's edition asks full screen for
  };
  const Case cases[] = {
      {"A", zvbuild::kDisplayConfigs[0], 32},
      {"B", zvbuild::kDisplayConfigs[1], 32},
      {"C", zvbuild::kDisplayConfigs[2], 32},
      {"D", zvbuild::kDisplayConfigs[3], 32},
      {"D, earlier edition", zvbuild::kDisplayConfigs[3], zvbuild::kEditions[1].fullScreenBits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gRendererWindows.clear();
    gSurfaceWindows.clear();
    const int w = c.display.screenWidth, h = c.display.screenHeight;
    ASSERT_TRUE(host->CreateMainWindow("paths", w, h)) << SDL_GetError();
    if (c.display.fullScreen) {
      ASSERT_TRUE(host->EnterFullScreen(w, h, c.fullScreenBits));
    }
    // The earlier edition's full screen draws 5-6-5 pictures, shown on this 24-bit screen.
    // The 32-bit pictures carry each pixel's place as its colour.
    const bool deep = c.fullScreenBits != 16;
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(w) * h);
    std::vector<std::uint16_t> picture565(picture.size());
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint32_t rgb = QuarterColour(x, y, w, h);
        picture[static_cast<std::size_t>(y) * w + x] = PlaceColour(x, y);
        picture565[static_cast<std::size_t>(y) * w + x] =
            static_cast<std::uint16_t>(zv::ToNative(zv::PixelFormat::Rgb565, rgb));
      }
    }
    PresentSome([&] {
      if (deep)
        host->PresentFrame(picture.data(), w, h, w);
      else
        host->PresentFrame565(picture565.data(), w, h, w);
    });
    EXPECT_EQ(host->Path(), Path::kWindowSurface);
    EXPECT_FALSE(host->UsesRendererVSync()) << "a window surface has no blank to wait for";
    EXPECT_TRUE(gRendererWindows.empty()) << "no renderer beside the window's surface";
    EXPECT_EQ(gSurfaceWindows.size(), 1u);

    // Where the picture is on the screen: its window's place, or scaled over the whole screen.
    Screenshot shot;
    ASSERT_TRUE(TakeScreenshot(shot));
    const zv::ShownArea area =
        c.display.fullScreen ? zv::FitPicture(w, h, kScreenWidth, kScreenHeight)
                             : zv::ShownArea{(kScreenWidth - w) / 2, (kScreenHeight - h) / 2, w, h};
    if (deep) {
      ExpectEachPixelFromUnderItsCentre(shot, area, w, h);
    } else {
      for (const auto& [fx, fy] : {std::pair{0.1, 0.1}, {0.9, 0.1}, {0.1, 0.9}, {0.9, 0.9}}) {
        const int sx = area.x + static_cast<int>(fx * area.w);
        const int sy = area.y + static_cast<int>(fy * area.h);
        EXPECT_EQ(shot.At(sx, sy),
                  QuarterColour(static_cast<int>(fx * w), static_cast<int>(fy * h), w, h))
            << "at " << sx << ", " << sy;
      }
    }
    if (c.display.fullScreen) {
      EXPECT_EQ(area.w * area.h, kScreenWidth * kScreenHeight) << "the picture fills the screen";
      ExpectMouseMapsToPicture(area, w, h);
      host->LeaveFullScreen();
    }
    host->DestroyMainWindow();
  }
}

TEST_F(PresentationPathTest, APictureOfAnotherAspectThanTheScreensHasBlackBesideIt) {
  ASSERT_TRUE(host->CreateMainWindow("paths", 360, 600));
  ASSERT_TRUE(host->EnterFullScreen(360, 600, 32));
  // A picture that covered the whole screen before leaves nothing beside the narrower one.
  std::vector<std::uint32_t> white(800 * 600, 0xFFFFFFu);
  PresentSome([&] { host->PresentFrame(white.data(), 800, 600, 800); });
  std::vector<std::uint32_t> picture(360 * 600, 0x336699u);
  PresentSome([&] { host->PresentFrame(picture.data(), 360, 600, 360); });
  const zv::ShownArea area = zv::FitPicture(360, 600, kScreenWidth, kScreenHeight);
  ASSERT_GT(area.x, 0);
  Screenshot shot;
  ASSERT_TRUE(TakeScreenshot(shot));
  EXPECT_EQ(shot.At(area.x - 1, kScreenHeight / 2), 0u);
  EXPECT_EQ(shot.At(area.x, kScreenHeight / 2), 0x336699u);
  EXPECT_EQ(shot.At(area.x + area.w - 1, kScreenHeight - 1), 0x336699u);
  EXPECT_EQ(shot.At(area.x + area.w, 0), 0u);
  ExpectMouseMapsToPicture(area, 360, 600);
}

TEST_F(PresentationPathTest, AScaledPictureShownAgainKeepsUpWithEveryChange) {
  // The same picture presented frame after frame, then changed in its last pixel alone, then
  // shown as it was: each change reaches the screen.
  ASSERT_TRUE(host->CreateMainWindow("paths", 800, 600));
  ASSERT_TRUE(host->EnterFullScreen(800, 600, 32));
  std::vector<std::uint32_t> picture(800 * 600, 0x336699u);
  const zv::ShownArea area = zv::FitPicture(800, 600, kScreenWidth, kScreenHeight);
  ASSERT_NE(area.w, 800) << "the picture must be scaled for this test";
  const auto lastPixelOnScreen = [&] {
    Screenshot shot;
    EXPECT_TRUE(TakeScreenshot(shot));
    return shot.At(area.x + area.w - 1, area.y + area.h - 1);
  };
  PresentSome([&] { host->PresentFrame(picture.data(), 800, 600, 800); });
  EXPECT_EQ(lastPixelOnScreen(), 0x336699u);
  picture.back() = 0xFFCC00u;
  PresentSome([&] { host->PresentFrame(picture.data(), 800, 600, 800); });
  EXPECT_EQ(lastPixelOnScreen(), 0xFFCC00u);
  picture.back() = 0x336699u;
  PresentSome([&] { host->PresentFrame(picture.data(), 800, 600, 800); });
  EXPECT_EQ(lastPixelOnScreen(), 0x336699u);
  // Left and entered again, full screen shows the same picture whole, corner to corner.
  host->LeaveFullScreen();
  ASSERT_TRUE(host->EnterFullScreen(800, 600, 32));
  PresentSome([&] { host->PresentFrame(picture.data(), 800, 600, 800); });
  Screenshot shot;
  ASSERT_TRUE(TakeScreenshot(shot));
  EXPECT_EQ(shot.At(area.x, area.y), 0x336699u);
  EXPECT_EQ(shot.At(area.x + area.w - 1, area.y + area.h - 1), 0x336699u);
}

TEST_F(PresentationPathTest, AScaledPictureUnderTheKeyItWasScaledFromIsNotReadAgain) {
  // A key promises the pixels of the last picture presented under it. To see the host take
  // the key at its word, another picture is presented under the same key: the screen keeps the
  // first. Another key, no key, and a window surface made anew each show the picture presented.
  ASSERT_TRUE(host->CreateMainWindow("paths", 360, 600));
  const std::vector<std::uint32_t> black(360 * 600);
  PresentSome([&] { host->PresentFrame(black.data(), 360, 600, 360); });
  EXPECT_FALSE(host->UsesFrameKeys()) << "a picture copied straight in has nothing to spare";
  ASSERT_TRUE(host->EnterFullScreen(360, 600, 32));
  const zv::ShownArea area = zv::FitPicture(360, 600, kScreenWidth, kScreenHeight);
  ASSERT_NE(area.w, 360) << "the picture must be scaled for this test";
  constexpr std::uint32_t kRed = 0xFF0000u, kBlue = 0x0000FFu;
  const auto shown = [&](std::uint32_t colour, std::uint64_t key) {
    const std::vector<std::uint32_t> picture(360 * 600, colour);
    PresentSome([&] {
      host->SetFrameKey(key);
      host->PresentFrame(picture.data(), 360, 600, 360);
    });
    Screenshot shot;
    EXPECT_TRUE(TakeScreenshot(shot));
    return shot.At(area.x + area.w / 2, area.y + area.h / 2);
  };
  EXPECT_EQ(shown(kRed, 5), kRed);
  EXPECT_TRUE(host->UsesFrameKeys());
  EXPECT_EQ(shown(kBlue, 5), kRed) << "the same key: the picture is not read";
  EXPECT_EQ(shown(kBlue, 6), kBlue) << "another key";
  EXPECT_EQ(shown(kRed, 0), kRed) << "no key";
  EXPECT_EQ(shown(kBlue, 0), kBlue) << "no key, the next picture";
  EXPECT_EQ(shown(kRed, 6), kRed) << "a key shown before, but not on the last picture";
  host->LeaveFullScreen();
  ASSERT_TRUE(host->EnterFullScreen(360, 600, 32));
  EXPECT_EQ(shown(kBlue, 6), kBlue) << "the window's surface made anew";
}

TEST_F(PresentationPathTest, AWindowWithNoSurfaceOfItsOwnUsesARendererAlone) {
  gRefuseWindowSurfaces = true;
  // The renderer that draws in software, so that no OpenGL is loaded into this process.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  ASSERT_TRUE(host->CreateMainWindow("paths", 360, 600));
  std::vector<std::uint32_t> picture(360 * 600, 0x336699u);
  PresentSome([&] { host->PresentFrame(picture.data(), 360, 600, 360); });
  EXPECT_EQ(host->Path(), Path::kRenderer);
  EXPECT_EQ(gRendererWindows.size(), 1u);
  EXPECT_TRUE(gSurfaceWindows.empty());
  Screenshot shot;
  ASSERT_TRUE(TakeScreenshot(shot));
  EXPECT_EQ(shot.At(kScreenWidth / 2, kScreenHeight / 2), 0x336699u);
}

TEST_F(PresentationPathTest, AWindowThatLostItsPictureShowsTheLastOneAgainWithoutAPresent) {
  // Minimised and restored (with no window manager: taken off the screen and put back), the
  // window shows the last picture again by itself, as a paused game, which presents nothing,
  // needs. Full screen is left on the minimise and entered again on the restore, which makes
  // the window's surface anew.
  struct Case {
    const char* name;
    int w, h;
    bool fullScreen, deep, renderer;
  };
  const Case cases[] = {
      {"full screen, scaled", 800, 600, true, true, false},
      {"full screen, a 5-6-5 picture scaled", 640, 480, true, false, false},
      {"a window through a renderer", 360, 600, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gRefuseWindowSurfaces = c.renderer;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, c.renderer ? "software" : nullptr);
    ASSERT_TRUE(host->CreateMainWindow("lost picture", c.w, c.h)) << SDL_GetError();
    if (c.fullScreen) {
      ASSERT_TRUE(host->EnterFullScreen(c.w, c.h, 32));
    }
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(c.w) * c.h);
    std::vector<std::uint16_t> picture565(picture.size());
    for (int y = 0; y < c.h; ++y) {
      for (int x = 0; x < c.w; ++x) {
        picture[static_cast<std::size_t>(y) * c.w + x] = PlaceColour(x, y);
        picture565[static_cast<std::size_t>(y) * c.w + x] = static_cast<std::uint16_t>(
            zv::ToNative(zv::PixelFormat::Rgb565, QuarterColour(x, y, c.w, c.h)));
      }
    }
    PresentSome([&] {
      if (c.deep)
        host->PresentFrame(picture.data(), c.w, c.h, c.w);
      else
        host->PresentFrame565(picture565.data(), c.w, c.h, c.w);
    });
    EXPECT_EQ(host->Path(), c.renderer ? Path::kRenderer : Path::kWindowSurface);
    Screenshot shown, shot;
    ASSERT_TRUE(TakeScreenshot(shown));

    const std::string id = FindWindowId("lost picture");
    ASSERT_FALSE(id.empty());
    ASSERT_EQ(RunWithDisplay("xdotool windowunmap --sync " + id), 0);
    ASSERT_TRUE(TakeScreenshot(shot));
    ASSERT_NE(shot.pixels, shown.pixels) << "the picture went off the screen with its window";
    ASSERT_EQ(RunWithDisplay("xdotool windowmap --sync " + id), 0);
    // The host hears of it as the game's loop takes its messages; nothing is presented.
    EXPECT_TRUE(WaitUntil([&] {
      zv::Message m;
      while (host->PollMessage(m)) {
      }
      return TakeScreenshot(shot) && shot.pixels == shown.pixels;
    })) << "the last picture did not come back";
    if (c.fullScreen) host->LeaveFullScreen();
    host->DestroyMainWindow();
  }
}

TEST(FitPicture, ThePictureTakesTheLargestPlaceOfItsOwnAspectInTheMiddle) {
  struct Case {
    int pw, ph, ww, wh;
    zv::ShownArea expected;
  };
  const Case cases[] = {
      {360, 600, 360, 600, {0, 0, 360, 600}},        // a window of the picture's size
      {800, 600, 1024, 768, {0, 0, 1024, 768}},      // the same aspect: the whole screen
      {640, 480, 1920, 1080, {240, 0, 1440, 1080}},  // a wide screen: black at the sides
      {640, 480, 1280, 1024, {0, 32, 1280, 960}},    // a tall screen: black above and below
      {800, 600, 640, 480, {0, 0, 640, 480}},        // a smaller screen: scaled down
      {0, 600, 1024, 768, {0, 0, 0, 0}},             // no picture, no place
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pw << "x" << c.ph << " on " << c.ww << "x" << c.wh);
    const zv::ShownArea a = zv::FitPicture(c.pw, c.ph, c.ww, c.wh);
    EXPECT_EQ(a.x, c.expected.x);
    EXPECT_EQ(a.y, c.expected.y);
    EXPECT_EQ(a.w, c.expected.w);
    EXPECT_EQ(a.h, c.expected.h);
  }
}

}  // namespace
