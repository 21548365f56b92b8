// The real program, paused, in a real (virtual) X server with no window manager: when its window
// loses what it shows -- another window put over it, or the window minimised -- it shows the
// paused picture again once it is back, although the paused game presents nothing. Every step
// waits for what the program shows, not for a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program_process.h"
#include "screen_match.h"
#include "xvfb_server.h"

// After the test framework, whose names the X headers' macros (None among them) would replace.
#include <X11/Xlib.h>

namespace {

namespace fs = std::filesystem;

// The window's pixels on the screen, row by row.
std::vector<std::uint32_t> WindowPixels(const Screenshot& shot, const ProgramWindow& w) {
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<std::size_t>(w.width) * w.height);
  for (int y = 0; y < w.height; ++y)
    for (int x = 0; x < w.width; ++x) pixels.push_back(shot.At(w.x + x, w.y + y));
  return pixels;
}

int DifferingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int differing = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
  return differing;
}

// A window of another program's, in one colour, put over the middle of the game's window.
class CoveringWindow {
 public:
  CoveringWindow(Display* display, const ProgramWindow& over) : display_(display) {
    constexpr int kSide = 200;
    constexpr unsigned long kMagenta = 0xFF00FF;  // the 24-bit screen's pixel is its colour
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_),
                                  over.x + (over.width - kSide) / 2,
                                  over.y + (over.height - kSide) / 2, kSide, kSide, 0, 0, kMagenta);
    XSelectInput(display_, window_, StructureNotifyMask);
    XMapWindow(display_, window_);
    XEvent event;
    do XNextEvent(display_, &event);
    while (event.type != MapNotify);
  }
  ~CoveringWindow() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
  }
  CoveringWindow(const CoveringWindow&) = delete;
  CoveringWindow& operator=(const CoveringWindow&) = delete;

 private:
  Display* display_;
  Window window_ = 0;
};

TEST(WindowRepaintTest, APausedGameShowsItsPictureAgainWhenItsWindowIsBack) {
  ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
  const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(StartXvfb().c_str()),
                                                            XCloseDisplay);
  ASSERT_TRUE(display);
  const fs::path folder = BuildFolder();
  const auto title = ReadPicture(folder / "IMAGE/TITLEC.BMP");
  ASSERT_TRUE(title) << "the generated pictures lie beside the program";

  ProgramProcess program(folder / "zorvant", {{"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_TRUE(program.Started());
  const std::optional<ProgramWindow> window = FindProgramWindow("ZORVANT SHOOTING GAME");
  ASSERT_TRUE(window) << "the program's window did not appear";

  ASSERT_EQ(StartStage1FromTitle(*window, *title), "");

  Screenshot shot;
  // Stage 1 scrolls all the time; paused, its picture holds still. Three screenshots alike in
  // a row tell it from a program that was only held up for a moment.
  TapKey(window->id, "s");
  std::vector<std::uint32_t> paused;
  int alike = 0;
  ASSERT_TRUE(WaitUntil([&] {
    if (!TakeScreenshot(shot)) return false;
    std::vector<std::uint32_t> now = WindowPixels(shot, *window);
    alike = now == paused ? alike + 1 : 0;
    paused = std::move(now);
    return alike == 2;
  })) << "S did not pause the game";

  // Without a window manager a window is minimised and restored as one would do it: taken off
  // the screen and put back.
  std::unique_ptr<CoveringWindow> cover;
  const struct {
    const char* name;
    std::function<void()> lose, giveBack;
  } cases[] = {
      {"covered by another window",
       [&] { cover = std::make_unique<CoveringWindow>(display.get(), *window); },
       [&] { cover.reset(); }},
      {"minimised and restored",
       [&] { ASSERT_EQ(RunWithDisplay("xdotool windowunmap --sync " + window->id), 0); },
       [&] { ASSERT_EQ(RunWithDisplay("xdotool windowmap --sync " + window->id), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.lose();
    ASSERT_TRUE(WaitUntil([&] {
      return TakeScreenshot(shot) && DifferingPixels(WindowPixels(shot, *window), paused) > 0;
    })) << "the game's picture did not go";
    c.giveBack();
    int differing = -1;
    EXPECT_TRUE(WaitUntil([&] {
      if (!TakeScreenshot(shot)) return false;
      differing = DifferingPixels(WindowPixels(shot, *window), paused);
      return differing == 0;
    })) << differing
        << " pixels of the window differ from the paused picture";
  }
  EXPECT_FALSE(program.Ended());
}

}  // namespace
