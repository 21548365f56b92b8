/*
 * Helpers that find the generated asset tree in the build folder, read its files as raw bytes and
 * decode its pictures with the game's BMP reader, plus the table of sizes the drawing code expects
 * of each picture. Every path goes through TreePath, so all of them hang off the folder the build
 * bakes in as ZV_BUILD_DIR. Failures come back as empty results: a missing file reads as no bytes,
 * LoadPicture turns that into no picture, and only MustLoadPicture records a test failure.
 */
#include "asset_tree.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace assets_test {

// ZV_BUILD_DIR must be defined by the build as a string; without it this file does not compile.
std::string BuildDir() {
  return ZV_BUILD_DIR;
}

std::string TreePath(const std::string& name) {
  // Names are relative with forward slashes: "IMAGE/TITLEC.BMP" gives BuildDir() +
  // "/IMAGE/TITLEC.BMP", with no separator conversion.
  return BuildDir() + "/" + name;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  // A file that cannot be opened leaves the stream failed, so both iterators compare equal at once
  // and the result is an empty vector, the same as for an empty file.
  std::ifstream in(path, std::ios::binary);
  // istreambuf_iterator reads raw characters with no whitespace skipping; each char is converted
  // to a uint8_t as the vector is built.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::optional<zv::Picture> LoadPicture(const std::string& name) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(TreePath(name));
  // No bytes counts as unreadable and never reaches the decoder; what a non-empty but malformed
  // file yields is left to DecodeBmp.
  if (bytes.empty()) return std::nullopt;
  return zv::DecodeBmp(bytes.data(), bytes.size());
}

zv::Picture MustLoadPicture(const std::string& name) {
  std::optional<zv::Picture> p = LoadPicture(name);
  if (!p) {
    // ADD_FAILURE is non-fatal, so the calling test keeps running and gets the value-initialized
    // Picture returned below.
    ADD_FAILURE() << name << " cannot be read";
    return {};
  }
  return *p;
}

const std::vector<PictureNeed>& DrawnPictures() {
  // Built once, by the immediately invoked lambda, on the first call; the language runs that
  // initialization exactly once even with concurrent callers, and every later call returns the
  // same vector.
  static const std::vector<PictureNeed> needs = [] {
    std::vector<PictureNeed> v = {
        {"IMAGE/COIN1.BMP", 30, 30, false},
        {"IMAGE/COIN2.BMP", 30, 30, false},
        {"IMAGE/COINBK1.BMP", 800, 80, false},
        {"IMAGE/ZBAK1B.BMP", 600, 60, false},
        {"IMAGE/ZBAK2B.BMP", 800, 80, false},
        {"IMAGE/ZBAK3B.BMP", 800, 80, false},
        {"IMAGE/ZBAK6B.BMP", 400, 40, false},
        {"IMAGE/BBAK1B.BMP", 640, 160, false},
        {"IMAGE/GFBAK1.BMP", 480, 120, false},
        {"IMAGE/MYME1.BMP", 240, 70, false},
        {"IMAGE/MYME1F1.BMP", 180, 80, false},
        {"IMAGE/FBOM1.BMP", 80, 80, false},
        {"IMAGE/MYMY.BMP", 224, 80, false},
        {"IMAGE/MYGOODN.BMP", 300, 100, false},
        {"IMAGE/SUJI09_2.BMP", 200, 25, false},
        {"IMAGE/RANKING1.BMP", 400, 100, false},
        {"IMAGE/HAHEN2.BMP", 14, 14, false},
        {"IMAGE/SFLHV1.BMP", 180, 60, false},
        {"IMAGE/SFLHV2.BMP", 300, 60, false},
        {"IMAGE/SFLH6.BMP", 60, 60, false},
        {"IMAGE/SFLH7.BMP", 60, 60, false},
        {"IMAGE/SFLH8.BMP", 60, 60, false},
        {"IMAGE/SFLH11.BMP", 60, 60, false},
        {"IMAGE/SFLH22.BMP", 60, 60, false},
        {"IMAGE/SFLH33.BMP", 60, 60, false},
        {"IMAGE/FLHST12.BMP", 70, 50, false},
        {"IMAGE/FLHST2.BMP", 70, 36, false},
        {"IMAGE/FLHST22.BMP", 124, 70, false},
        {"IMAGE/FLHST3.BMP", 70, 36, false},
        {"IMAGE/FLHST33.BMP", 124, 70, false},
        {"IMAGE/FLW1_3.BMP", 120, 60, false},
        {"IMAGE/FLW2_1.BMP", 60, 60, false},
        {"IMAGE/FLW3_2.BMP", 60, 60, false},
        {"IMAGE/FLW11.BMP", 120, 60, false},
        {"IMAGE/FLW22.BMP", 60, 60, false},
        {"IMAGE/FLW33.BMP", 60, 60, false},
        {"IMAGE/RAY1.BMP", 30, 30, false},
        {"IMAGE/RAY2.BMP", 20, 20, false},
        {"IMAGE/RAY11.BMP", 30, 30, false},
        {"IMAGE/RAY22.BMP", 20, 20, false},
        {"IMAGE/RAY4.BMP", 30, 30, false},
        {"IMAGE/RAY5.BMP", 40, 40, false},
        {"IMAGE/RAY6.BMP", 50, 50, false},
        {"IMAGE/SPOWER1.BMP", 60, 60, false},
        {"IMAGE/ZAKU/SZAK1.BMP", 60, 60, false},
        {"IMAGE/ZAKU/SZAK2.BMP", 70, 80, false},
        {"IMAGE/ZAKU/SZAK3.BMP", 80, 80, false},
        {"IMAGE/ZAKU/SZAK4.BMP", 80, 80, false},
        {"IMAGE/ZAKU/SZAK5.BMP", 80, 80, false},
        {"IMAGE/ZAKU/SZAK6.BMP", 80, 80, false},
        {"IMAGE/ZAKU/SZAK7.BMP", 240, 300, false},
        {"IMAGE/ZAKU/SZAK8.BMP", 240, 300, false},
        {"IMAGE/ZAKU/SZAK9.BMP", 240, 300, false},
        {"IMAGE/ZAKU/SZAK10.BMP", 240, 440, false},
        {"IMAGE/VAL12.BMP", 16, 16, false},
        {"IMAGE/VAL13.BMP", 16, 16, false},
        {"IMAGE/VAL1.BMP", 256, 16, false},
        {"IMAGE/RPANEL3R.BMP", 60, 50, false},
        {"IMAGE/BOSS/BOSS11.BMP", 440, 360, false},
        {"IMAGE/BOSS/BOSS41.BMP", 440, 380, false},
        {"IMAGE/BOSS/BOSS41_1.BMP", 440, 380, false},
        {"IMAGE/BOSS/BOSS41_2.BMP", 440, 380, false},
        {"IMAGE/BOSS/BOSS41_3.BMP", 440, 380, false},
        {"IMAGE/BOSS/BOSS71.BMP", 500, 400, false},
        {"IMAGE/BOSS/BOSS71_1.BMP", 500, 400, false},
        {"IMAGE/BOSS/BOSS71_2.BMP", 500, 400, false},
        {"IMAGE/BOSS/BOSS71_3.BMP", 500, 400, false},
        {"IMAGE/BOSS/BOS111.BMP", 480, 480, false},
        {"IMAGE/VAL16241.BMP", 384, 16, false},
        {"IMAGE/VAL20241.BMP", 480, 20, false},
        {"IMAGE/VALL20.BMP", 20, 20, false},
        // Seven frames are drawn, but a parked record may ask for frames up to 9.
        {"IMAGE/VAL201.BMP", 200, 20, false},
        {"IMAGE/VAL402.BMP", 200, 40, false},
        {"IMAGE/VAL404.BMP", 280, 40, false},
        {"IMAGE/VAL405.BMP", 200, 40, false},
        {"IMAGE/VAL40L.BMP", 39, 39, false},
        {"IMAGE/VAL40L1.BMP", 39, 39, false},
        {"IMAGE/VAL40L2.BMP", 39, 39, false},
        {"IMAGE/VALARM11.BMP", 150, 180, false},
        {"IMAGE/VALARM12.BMP", 150, 180, false},
        {"IMAGE/VALARM70.BMP", 120, 120, false},
        {"IMAGE/VALARM71.BMP", 120, 120, false},
        {"IMAGE/VALARM72.BMP", 120, 120, false},
        {"IMAGE/VALARM73.BMP", 60, 120, false},
        {"IMAGE/VALARM74.BMP", 60, 60, false},
        {"IMAGE/VALARM75.BMP", 60, 60, false},
        {"IMAGE/VALL301.BMP", 30, 30, true},
        {"IMAGE/VALL3011.BMP", 30, 30, true},
        {"IMAGE/VAL3015A.BMP", 30, 30, true},
        {"IMAGE/VAL3016A.BMP", 30, 30, true},
        {"IMAGE/VAL3017A.BMP", 30, 30, true},
        {"IMAGE/VAL3018A.BMP", 30, 30, true},
        {"IMAGE/VALL302.BMP", 30, 30, true},
        {"IMAGE/ZFIRE1.BMP", 400, 70, false},
        {"IMAGE/ZFIRE2.BMP", 400, 70, false},
        {"IMAGE/BACK/Kiti01.BMP", 360, 360, false},
        {"IMAGE/BACK/BBACK1S.BMP", 360, 480, true},
        {"IMAGE/BACK/BBACK2S.BMP", 360, 480, true},
        {"IMAGE/BACK/BBACK3S.BMP", 360, 480, true},
        {"IMAGE/BACK/BBACK8S.BMP", 360, 480, true},
        {"IMAGE/TITLEC.BMP", 360, 480, false},
        {"IMAGE/TEPX1.BMP", 360, 480, false},
        {"IMAGE/TEPX2.BMP", 360, 480, false},
        {"IMAGE/CONTINU1.BMP", 200, 100, false},
    };
    // The sixteen beam frames share one size, so they are appended by a loop after the literal
    // list; they come last in the table and none of them is exact.
    static const char* const kBeams[] = {
        "IMAGE/MYRCL51G.BMP", "IMAGE/MYRCL52G.BMP", "IMAGE/MYRCL53G.BMP", "IMAGE/MYRCL54G.BMP",
        "IMAGE/MYRCL55G.BMP", "IMAGE/MYRCL56G.BMP", "IMAGE/MYRCL57G.BMP", "IMAGE/MYRCL58G.BMP",
        "IMAGE/MYRCL59G.BMP", "IMAGE/MYRCL60G.BMP", "IMAGE/MYRCL61G.BMP", "IMAGE/MYRCL62G.BMP",
        "IMAGE/MYRCL63G.BMP", "IMAGE/MYRCL64G.BMP", "IMAGE/MYRCL65G.BMP", "IMAGE/MYRCL66G.BMP"};
    for (const char* beam : kBeams) v.push_back({beam, 240, 280, false});
    return v;
  }();
  return needs;
}

// Clamps the half-open rectangle [x0, x1) by [y0, y1) to the picture before scanning, so parts
// outside it count nothing: on a 30 by 30 picture, (-5, -5, 10, 10) scans only [0, 10) by [0, 10),
// at most 100 pixels, and a rectangle with x1 <= x0 gives 0.
int VisiblePixels(const zv::Picture& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
      if (p.pixels[static_cast<std::size_t>(y) * p.width + x] != 0) ++n;
  return n;
}

}  // namespace assets_test
