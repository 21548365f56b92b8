/*
 * Locates the program's window and its screen position with xdotool, decodes picture files, and
 * scores how much of a picture a screenshot shows unchanged. StartStage1FromTitle combines these:
 * it polls screenshots with Match until the title shows, then holds Enter until the match drops.
 */
#include "screen_match.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "program_process.h"

std::optional<ProgramWindow> FindProgramWindow(const std::string& title) {
  ProgramWindow w;
  w.id = FindWindowId(title);
  if (w.id.empty()) return std::nullopt;
  const std::string geometry = ReadCommand("xdotool getwindowgeometry --shell " + w.id);
  // The window id field is skipped; all four numbers must parse or no window is returned.
  if (std::sscanf(geometry.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &w.x, &w.y, &w.width,
                  &w.height) != 4)
    return std::nullopt;
  return w;
}

std::optional<zv::Picture> ReadPicture(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return zv::DecodeBmp(bytes.data(), bytes.size());
}

double Match(const Screenshot& shot, const ProgramWindow& w, const zv::Picture& pic, int srcLeft,
             int srcTop, int srcRight, int srcBottom, int left, int top) {
  int opaque = 0, same = 0;
  for (int y = srcTop; y < srcBottom; ++y) {
    for (int x = srcLeft; x < srcRight; ++x) {
      const std::uint32_t p = pic.pixels[static_cast<std::size_t>(y) * pic.width + x];
      // Zero (black) pixels are transparent, counted neither as opaque nor as matching.
      if (p == 0) continue;
      ++opaque;
      // Source (srcLeft, srcTop) lands at window (left, top), e.g. screen (w.x + left, w.y + top).
      same += shot.At(w.x + left + x - srcLeft, w.y + top + y - srcTop) == p ? 1 : 0;
    }
  }
  // A rectangle with no opaque pixels scores 0, never a full match.
  return opaque == 0 ? 0.0 : static_cast<double>(same) / opaque;
}

std::string StartStage1FromTitle(const ProgramWindow& w, const zv::Picture& title) {
  Screenshot shot;
  // The title's 360 x 480 area is checked 60 pixels down the window.
  const auto titleShown = [&] { return Match(shot, w, title, 0, 0, 360, 480, 0, 60); };
  if (!WaitUntil([&] { return TakeScreenshot(shot) && titleShown() >= 0.95; }))
    return "the title picture did not show (last match " + std::to_string(titleShown()) + ")";
  // Stage 1 dissolves the title away: the key is held until it has gone.
  if (!HoldKeyUntil(w.id, "Return", [&] { return TakeScreenshot(shot) && titleShown() < 0.5; }))
    return "Enter did not start stage 1";
  return "";
}
