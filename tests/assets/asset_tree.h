#pragma once
// The generated asset tree beside the program, as the asset suites read it, and what the
// game needs of each picture it draws.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/pictures/bmp_reader.h"

namespace assets_test {

// The build folder, which holds the program and the tree (IMAGE/, SOUND/, MIDI/).
std::string BuildDir();
std::string TreePath(const std::string& name);
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// A picture of the tree decoded by the game's own BMP reader.
std::optional<zv::Picture> LoadPicture(const std::string& name);
// The same, for a picture the test cannot do without: an unreadable one fails the test and
// gives an empty picture.
zv::Picture MustLoadPicture(const std::string& name);

// A picture the game draws: the size its drawing code reads. `exact` where the game relies
// on the picture being no bigger (tiles stacked at their height, sprites drawn whole).
struct PictureNeed {
  const char* name;
  int width, height;
  bool exact;
};
const std::vector<PictureNeed>& DrawnPictures();

// Pixels that are not the transparent black, inside a rectangle of a picture.
int VisiblePixels(const zv::Picture& p, int x0, int y0, int x1, int y1);

}  // namespace assets_test
