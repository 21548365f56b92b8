// The real program in a real (virtual) X server, played with synthetic keys: the title shows,
// Enter starts stage 1, the right arrow moves the ship, and Esc ends the program with status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "platform/media/bmp_reader.h"
#include "program_process.h"
#include "xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::optional<zv::Picture> ReadPicture(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return zv::DecodeBmp(bytes.data(), bytes.size());
}

struct Window {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
};

std::optional<Window> FindWindow(const char* title) {
  Window w;
  w.id = FindWindowId(title);
  if (w.id.empty()) return std::nullopt;
  const std::string geometry = ReadCommand("xdotool getwindowgeometry --shell " + w.id);
  if (std::sscanf(geometry.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &w.x, &w.y, &w.width,
                  &w.height) != 4)
    return std::nullopt;
  return w;
}

// The share of the picture's opaque pixels (black is transparent) found unchanged on the
// screen with the picture's top-left corner at (left, top) of the window.
double Match(const Screenshot& shot, const Window& w, const zv::Picture& pic, int srcLeft,
             int srcTop, int srcRight, int srcBottom, int left, int top) {
  int opaque = 0, same = 0;
  for (int y = srcTop; y < srcBottom; ++y) {
    for (int x = srcLeft; x < srcRight; ++x) {
      const std::uint32_t p = pic.pixels[static_cast<std::size_t>(y) * pic.width + x];
      if (p == 0) continue;
      ++opaque;
      same += shot.At(w.x + left + x - srcLeft, w.y + top + y - srcTop) == p ? 1 : 0;
    }
  }
  return opaque == 0 ? 0.0 : static_cast<double>(same) / opaque;
}

// The x at which the ship sprite (its cell of the ship sheet) matches best on the ship's row.
int FindShipX(const Screenshot& shot, const Window& w, const zv::Picture& sheet, int row) {
  int bestX = -1;
  double best = 0.5;  // anything weaker is not the ship
  for (int x = 0; x <= 300; ++x) {
    const double m = Match(shot, w, sheet, 180, 0, 240, 70, x, row);
    if (m > best) best = m, bestX = x;
  }
  return bestX;
}

TEST(ZorvantProgram, TitleEnterArrowAndEsc) {
  ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
  const fs::path folder = BuildFolder();
  ASSERT_TRUE(fs::exists(folder / "zorvant"));
  const auto title = ReadPicture(folder / "IMAGE/TITLEC.BMP");
  const auto ship = ReadPicture(folder / "IMAGE/MYME1.BMP");
  ASSERT_TRUE(title && ship) << "the generated pictures lie beside the program";

  ProgramProcess program(folder / "zorvant", {{"SDL_AUDIODRIVER", "dummy"}});
  ASSERT_TRUE(program.Started());
  const std::optional<Window> window = FindWindow("ZORVANT SHOOTING GAME");
  ASSERT_TRUE(window) << "the program's window did not appear";
  EXPECT_EQ(window->width, 360);
  EXPECT_EQ(window->height, 600);

  // The title picture, 360 x 480 at y 60.
  Screenshot shot;
  double titleMatch = 0;
  for (int i = 0; i < 50 && titleMatch < 0.95; ++i) {
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(TakeScreenshot(shot));
    titleMatch = Match(shot, *window, *title, 0, 0, 360, 480, 0, 60);
  }
  EXPECT_GE(titleMatch, 0.95);

  // Enter starts stage 1: the title dissolves within half a second and the stage replaces it.
  TapKey(window->id, "Return");
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(TakeScreenshot(shot));
  EXPECT_LT(Match(shot, *window, *title, 0, 0, 360, 480, 0, 60), 0.5);
  EXPECT_EQ(FindShipX(shot, *window, *ship, 520), 150);

  // The ship answers the keys once the stage clock has reached 150 (7.5 seconds). Holding the
  // right arrow moves it 160 px/s to its right bound at x 300.
  std::this_thread::sleep_for(7000ms);
  ASSERT_TRUE(TakeScreenshot(shot));
  EXPECT_EQ(FindShipX(shot, *window, *ship, 520), 150);
  SendKey(window->id, "keydown", "Right");
  std::this_thread::sleep_for(1500ms);
  SendKey(window->id, "keyup", "Right");
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(TakeScreenshot(shot));
  EXPECT_EQ(FindShipX(shot, *window, *ship, 520), 300);

  TapKey(window->id, "Escape");
  const std::optional<int> status = program.WaitForExit(10s);
  ASSERT_TRUE(status) << "Esc did not end the program";
  EXPECT_EQ(*status, 0);
}

}  // namespace
