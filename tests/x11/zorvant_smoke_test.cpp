// The real program in a real (virtual) X server, played with synthetic keys: the title shows,
// Enter starts stage 1, the right arrow moves the ship, and Esc ends the program with status 0.
// Every step waits for what the program shows, not for a time: a loaded machine makes the
// program slow, never wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "program_process.h"
#include "screen_match.h"
#include "xvfb_server.h"

namespace {

namespace fs = std::filesystem;

// The x at which the ship sprite (its cell of the ship sheet) matches best on the ship's row.
int FindShipX(const Screenshot& shot, const ProgramWindow& w, const zv::Picture& sheet, int row) {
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
  const std::optional<ProgramWindow> window = FindProgramWindow("ZORVANT SHOOTING GAME");
  ASSERT_TRUE(window) << "the program's window did not appear";
  EXPECT_EQ(window->width, 360);
  EXPECT_EQ(window->height, 600);

  Screenshot shot;
  // The ship's x on its row when two screenshots in a row find it at the same place (so not in
  // the middle of a move or of the dissolve), else -1.
  int lastShipX = -1;
  auto settledShipX = [&] {
    if (!TakeScreenshot(shot)) return -1;
    const int x = FindShipX(shot, *window, *ship, 520);
    const bool settled = x >= 0 && x == lastShipX;
    lastShipX = x;
    return settled ? x : -1;
  };

  // The title shows once the program has loaded, and Enter starts stage 1.
  ASSERT_EQ(StartStage1FromTitle(*window, *title), "");
  // The ship starts at x 150 on its row.
  int shipX = -1;
  ASSERT_TRUE(WaitUntil([&] { return (shipX = settledShipX()) >= 0; })) << "no ship in stage 1";
  EXPECT_EQ(shipX, 150);

  // The ship answers the keys once the stage clock has reached 150 (7.5 seconds). Held, the
  // right arrow moves it to its right bound at x 300, where it stays while the key is held.
  ASSERT_TRUE(HoldKeyUntil(window->id, "Right", [&] { return settledShipX() == 300; }))
      << "the right arrow did not take the ship to its right bound (last seen at " << lastShipX
      << ")";
  // Let go, it stays there.
  ASSERT_TRUE(TakeScreenshot(shot));
  EXPECT_EQ(FindShipX(shot, *window, *ship, 520), 300);

  TapKey(window->id, "Escape");
  const std::optional<int> status = program.WaitForExit(kProgramHangLimit);
  ASSERT_TRUE(status) << "Esc did not end the program";
  EXPECT_EQ(*status, 0);
}

}  // namespace
