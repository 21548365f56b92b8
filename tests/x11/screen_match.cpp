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
      if (p == 0) continue;
      ++opaque;
      same += shot.At(w.x + left + x - srcLeft, w.y + top + y - srcTop) == p ? 1 : 0;
    }
  }
  return opaque == 0 ? 0.0 : static_cast<double>(same) / opaque;
}
