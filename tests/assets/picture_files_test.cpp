// The generated pictures: present under the names the game loads, 24-bit BMPs of the size
// their drawing code reads, keyed on exact black, and laid out where the game looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include "asset_tree.h"
#include "game/load_assets.h"

namespace {

using assets_test::DrawnPictures;
using assets_test::LoadPicture;
using assets_test::MustLoadPicture;
using assets_test::ReadFileBytes;
using assets_test::TreePath;
using assets_test::VisiblePixels;

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
int Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8;
}

std::uint32_t At(const zv::Picture& p, int x, int y) {
  return p.pixels[static_cast<std::size_t>(y) * p.width + x];
}

TEST(PictureFiles, EveryPictureOfTheLoadTableIsAnUncompressed24BitBmp) {
  int pictures = 0;
  for (int i = 0; i < kAssetLoadCount; ++i) {
    if (kAssetLoads[i].kind != AssetKind::Picture) continue;
    ++pictures;
    const std::string name = kAssetLoads[i].path;
    SCOPED_TRACE(name);
    const std::vector<std::uint8_t> b = ReadFileBytes(TreePath(name));
    ASSERT_GE(b.size(), 54u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 14), 40u);  // info header
    EXPECT_EQ(Le16(b, 28), 24);   // bits per pixel
    EXPECT_EQ(Le32(b, 30), 0u);   // no compression
    const std::uint32_t w = Le32(b, 18), h = Le32(b, 22);
    EXPECT_LT(h, 0x80000000u) << "rows stored bottom-up";
    EXPECT_EQ(Le32(b, 10) + ((w * 3 + 3) & ~3u) * h, b.size());
    EXPECT_TRUE(LoadPicture(name).has_value());
  }
  EXPECT_EQ(pictures, 238);  // 237 files, one of them loaded twice
}

TEST(PictureFiles, DrawnPicturesHaveTheSizeTheirDrawingReads) {
  std::set<std::string> loaded;
  for (int i = 0; i < kAssetLoadCount; ++i) loaded.insert(kAssetLoads[i].path);
  EXPECT_EQ(DrawnPictures().size(), 120u);
  for (const assets_test::PictureNeed& need : DrawnPictures()) {
    SCOPED_TRACE(need.name);
    EXPECT_TRUE(loaded.count(need.name)) << "not a picture the game loads";
    const zv::Picture p = MustLoadPicture(need.name);
    if (need.exact) {
      EXPECT_EQ(p.width, need.width);
      EXPECT_EQ(p.height, need.height);
    } else {
      EXPECT_GE(p.width, need.width);
      EXPECT_GE(p.height, need.height);
    }
  }
}

TEST(PictureFiles, EveryOpaquePixelHasAChannelOfSixteenOrMore) {
  // Exact black is the transparent colour; a near-black pixel would show as a dark speck
  // on one display depth and vanish on another.
  for (int i = 0; i < kAssetLoadCount; ++i) {
    if (kAssetLoads[i].kind != AssetKind::Picture) continue;
    const zv::Picture p = MustLoadPicture(kAssetLoads[i].path);
    int bad = 0;
    for (std::uint32_t v : p.pixels) {
      const int r = v >> 16 & 0xFF, g = v >> 8 & 0xFF, b = v & 0xFF;
      if (v != 0 && r < 16 && g < 16 && b < 16) ++bad;
    }
    EXPECT_EQ(bad, 0) << kAssetLoads[i].path;
  }
}

TEST(PictureFiles, EveryFrameOfAStripShowsSomething) {
  struct Strip {
    const char* name;
    int cellW, cellH, cells;
  };
  const Strip strips[] = {
      {"IMAGE/COINBK1.BMP", 80, 80, 10},  {"IMAGE/ZBAK1B.BMP", 60, 60, 10},
      {"IMAGE/ZBAK2B.BMP", 80, 80, 10},   {"IMAGE/ZBAK3B.BMP", 80, 80, 10},
      {"IMAGE/ZBAK6B.BMP", 40, 40, 10},   {"IMAGE/BBAK1B.BMP", 160, 160, 4},
      {"IMAGE/MYME1F1.BMP", 60, 80, 3},   {"IMAGE/SFLHV2.BMP", 60, 60, 5},
      {"IMAGE/VAL1.BMP", 16, 16, 16},     {"IMAGE/VAL16241.BMP", 16, 16, 24},
      {"IMAGE/VAL20241.BMP", 20, 20, 24}, {"IMAGE/VAL201.BMP", 20, 20, 7},
      {"IMAGE/VAL402.BMP", 40, 40, 5},    {"IMAGE/VAL404.BMP", 40, 40, 7},
      {"IMAGE/ZFIRE1.BMP", 20, 70, 20},   {"IMAGE/ZFIRE2.BMP", 20, 70, 20},
      {"IMAGE/SUJI09_2.BMP", 20, 25, 10},
  };
  for (const Strip& s : strips) {
    const zv::Picture p = MustLoadPicture(s.name);
    for (int f = 0; f < s.cells; ++f)
      EXPECT_GE(VisiblePixels(p, f * s.cellW, 0, (f + 1) * s.cellW, s.cellH), 12)
          << s.name << " frame " << f;
  }
  // Sheets with cells in two rows or at given places.
  const zv::Picture fragments = MustLoadPicture("IMAGE/GFBAK1.BMP");
  for (int row = 0; row < 2; ++row)
    for (int col = row; col < 8; ++col)
      EXPECT_GE(VisiblePixels(fragments, 60 * col, 60 * row, 60 * col + 60, 60 * row + 60), 50)
          << "fragment cell " << col << "," << row;
  const zv::Picture pairs = MustLoadPicture("IMAGE/VAL405.BMP");
  for (int cell = 2; cell < 5; ++cell)
    EXPECT_GE(VisiblePixels(pairs, 40 * cell, 0, 40 * cell + 40, 40), 50) << "VAL405 cell " << cell;
  EXPECT_GE(VisiblePixels(MustLoadPicture("IMAGE/SFLHV1.BMP"), 120, 0, 180, 60), 50);
  EXPECT_GE(VisiblePixels(MustLoadPicture("IMAGE/MYME1.BMP"), 180, 0, 240, 70), 1200);
}

TEST(PictureFiles, HudCellsHoldDistinctDigitsStreaksAndTheLifeLabel) {
  const zv::Picture hud = MustLoadPicture("IMAGE/MYMY.BMP");
  const zv::Picture big = MustLoadPicture("IMAGE/SUJI09_2.BMP");
  auto cell = [](const zv::Picture& p, int x0, int y0, int w, int h) {
    std::vector<std::uint32_t> v;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) v.push_back(At(p, x, y));
    return v;
  };
  std::set<std::vector<std::uint32_t>> small, large;
  for (int d = 0; d < 10; ++d) {
    EXPECT_GE(VisiblePixels(hud, 7 * d + 8, 70, 7 * d + 15, 80), 8) << "small digit " << d;
    small.insert(cell(hud, 7 * d + 8, 70, 7, 10));
    large.insert(cell(big, 20 * d, 0, 20, 25));
  }
  EXPECT_EQ(small.size(), 10u);
  EXPECT_EQ(large.size(), 10u);
  for (int k = 0; k < 7; ++k)
    EXPECT_GE(VisiblePixels(hud, 139 + 3 * k, 70, 142 + 3 * k, 80), 10) << "streak " << k;
  EXPECT_GE(VisiblePixels(hud, 200, 70, 224, 80), 30) << "life label";
}

TEST(PictureFiles, HudSmallPrintIsOutlinedAndTheScoreDigitsKeepApart) {
  // The HUD lies over bosses and explosions as bright as its print. Every lit pixel of the
  // small digits and the life label is ringed by opaque pixels inside its own cell, and the
  // ring, where it meets the transparent black, is dark.
  const zv::Picture hud = MustLoadPicture("IMAGE/MYMY.BMP");
  struct Cell {
    const char* what;
    int x0, y0, w, h;
  };
  std::vector<Cell> cells;
  for (int d = 0; d < 10; ++d) cells.push_back({"small digit", 7 * d + 8, 70, 7, 10});
  cells.push_back({"life label", 200, 70, 24, 10});
  auto value = [](std::uint32_t v) { return std::max({v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF}); };
  for (const Cell& c : cells) {
    SCOPED_TRACE(std::string(c.what) + " at x " + std::to_string(c.x0));
    auto inside = [&](int x, int y) {
      return x >= c.x0 && y >= c.y0 && x < c.x0 + c.w && y < c.y0 + c.h;
    };
    int lit = 0, unringed = 0, paleEdge = 0;
    for (int y = c.y0; y < c.y0 + c.h; ++y)
      for (int x = c.x0; x < c.x0 + c.w; ++x) {
        const std::uint32_t v = At(hud, x, y);
        if (v == 0) continue;
        bool nextToClear = false, ringed = true;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const bool clear = !inside(x + dx, y + dy) || At(hud, x + dx, y + dy) == 0;
            nextToClear = nextToClear || clear;
            ringed = ringed && !clear;
          }
        if (value(v) >= 140) {
          ++lit;
          if (!ringed) ++unringed;
        } else if (nextToClear && value(v) > 60) {
          ++paleEdge;
        }
      }
    EXPECT_GE(lit, 8);
    EXPECT_EQ(unringed, 0) << "lit pixels touching the transparent black or the cell's edge";
    EXPECT_EQ(paleEdge, 0) << "edge pixels that are not dark";
  }
  // The large digits are drawn side by side at their cells' width: each cell keeps a clear
  // pixel on all four sides so that neighbouring digits never touch.
  const zv::Picture big = MustLoadPicture("IMAGE/SUJI09_2.BMP");
  for (int d = 0; d < 10; ++d) {
    int border = 0;
    for (int y = 0; y < 25; ++y)
      for (int x = 0; x < 20; ++x)
        if ((x == 0 || x == 19 || y == 0 || y == 24) && At(big, 20 * d + x, y) != 0) ++border;
    EXPECT_EQ(border, 0) << "large digit " << d;
  }
}

TEST(PictureFiles, ShipFragmentsBurnInEveryFrameTheyAreShown) {
  // The ship breaks up in flames: in every cell of the fragment sheet that is played, most of
  // what shows is fire (bright red to yellow, or white hot) and little of it is dull smoke
  // or soot, to the cycle's last frame.
  const zv::Picture fragments = MustLoadPicture("IMAGE/GFBAK1.BMP");
  for (int row = 0; row < 2; ++row)
    for (int col = row; col < 8; ++col) {
      int visible = 0, fire = 0, dull = 0;
      for (int y = 60 * row; y < 60 * row + 60; ++y)
        for (int x = 60 * col; x < 60 * col + 60; ++x) {
          const std::uint32_t v = At(fragments, x, y);
          if (v == 0) continue;
          ++visible;
          const int r = v >> 16 & 0xFF, g = v >> 8 & 0xFF, b = v & 0xFF;
          const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
          const double value = mx / 255.0, saturation = mx > 0 ? double(mx - mn) / mx : 0;
          // Warm: red is the strongest channel and blue the weakest, green no more than red
          // (hues from red through orange to yellow).
          const bool warm = r == mx && b == mn;
          if ((warm && saturation >= 0.35 && value >= 0.5) || (value >= 0.85 && saturation < 0.35))
            ++fire;
          if (value < 0.5) ++dull;
        }
      ASSERT_GT(visible, 0);
      EXPECT_GE(fire, visible * 0.7) << "fragment cell " << col << "," << row;
      EXPECT_LE(dull, visible * 0.3) << "fragment cell " << col << "," << row;
    }
}

TEST(PictureFiles, ShipFlameShowsWhereTheShipLeavesRoom) {
  // The flame frame is drawn first at the ship's corner and the ship over it.
  const zv::Picture ship = MustLoadPicture("IMAGE/MYME1.BMP");
  const zv::Picture flame = MustLoadPicture("IMAGE/MYME1F1.BMP");
  for (int f = 0; f < 3; ++f) {
    int shown = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 60; ++x) {
        const bool covered = y < 70 && At(ship, 180 + x, y) != 0;
        if (At(flame, 60 * f + x, y) != 0 && !covered) ++shown;
      }
    EXPECT_GE(shown, 80) << "flame frame " << f;
  }
}

TEST(PictureFiles, EnemyFlamesRiseOutOfTheirEngines) {
  // Flames are drawn under the bodies, at these offsets from the body picture's corner; each
  // frame must show fire above the body, and the fire must reach down to the body.
  struct Kind {
    const char* body;
    const char* flame;
    int fx[2];
    int fy;
    int flames;
  };
  const Kind kinds[] = {
      {"IMAGE/ZAKU/SZAK2.BMP", "IMAGE/ZFIRE1.BMP", {25, 0}, -40, 1},
      {"IMAGE/ZAKU/SZAK3.BMP", "IMAGE/ZFIRE2.BMP", {5, 55}, -54, 2},
      {"IMAGE/ZAKU/SZAK4.BMP", "IMAGE/ZFIRE2.BMP", {17, 43}, -38, 2},
      {"IMAGE/ZAKU/SZAK5.BMP", "IMAGE/ZFIRE2.BMP", {12, 48}, -42, 2},
      {"IMAGE/ZAKU/SZAK7.BMP", "IMAGE/ZFIRE2.BMP", {80, 140}, -5, 2},
      {"IMAGE/ZAKU/SZAK8.BMP", "IMAGE/ZFIRE2.BMP", {80, 140}, -5, 2},
      {"IMAGE/ZAKU/SZAK9.BMP", "IMAGE/ZFIRE2.BMP", {80, 140}, -5, 2},
      {"IMAGE/ZAKU/SZAK10.BMP", "IMAGE/ZFIRE2.BMP", {70, 150}, -5, 2},
  };
  for (const Kind& k : kinds) {
    const zv::Picture body = MustLoadPicture(k.body);
    const zv::Picture flame = MustLoadPicture(k.flame);
    for (int f = 0; f < 20; ++f)
      for (int n = 0; n < k.flames; ++n) {
        int shown = 0, touching = 0;
        for (int y = 0; y < 70; ++y)
          for (int x = 0; x < 20; ++x) {
            if (At(flame, 20 * f + x, y) == 0) continue;
            const int bx = k.fx[n] + x, by = k.fy + y;
            const bool inside = bx >= 0 && by >= 0 && bx < body.width && by < body.height;
            if (inside && At(body, bx, by) != 0) {
              // Fire right next to a visible body pixel: the plume leaves the engine.
              if (by > 0 && At(body, bx, by - 1) == 0) ++touching;
              continue;
            }
            ++shown;
            if (by >= -3 && by + 1 < body.height && by + 1 >= 0 && At(body, bx, by + 1) != 0)
              ++touching;
          }
        EXPECT_GE(shown, 80) << k.body << " frame " << f << " flame " << n;
        EXPECT_GE(touching, 2) << k.body << " frame " << f << " flame " << n;
      }
  }
}

TEST(PictureFiles, BackgroundTilesCoverTheFieldAndRepeatWithoutASeam) {
  for (const char* name :
       {"IMAGE/BACK/BBACK1S.BMP", "IMAGE/BACK/BBACK2S.BMP", "IMAGE/BACK/BBACK3S.BMP"}) {
    SCOPED_TRACE(name);
    const zv::Picture p = MustLoadPicture(name);
    ASSERT_EQ(p.height, 480);
    EXPECT_EQ(VisiblePixels(p, 0, 0, 360, 480), 360 * 480) << "a hole would show the black screen";
    auto rowDiff = [&](int a, int b) {
      double sum = 0;
      for (int x = 0; x < 360; ++x)
        for (int shift : {16, 8, 0})
          sum += std::abs(static_cast<int>(At(p, x, a) >> shift & 0xFF) -
                          static_cast<int>(At(p, x, b) >> shift & 0xFF));
      return sum / (360 * 3);
    };
    double typical = 0;
    for (int y = 0; y + 1 < 480; ++y) typical += rowDiff(y, y + 1);
    typical /= 479;
    // Stacked tiles put row 479 of one tile right above row 0 of the next.
    EXPECT_LE(rowDiff(479, 0), 2 * typical + 3) << "typical step " << typical;
  }
}

TEST(PictureFiles, TheClosingPicturesFadeIntoTheBlackAboveThem) {
  // The ending draws them below its black starfield. Measured in bands of four rows (the
  // mean of each pixel's brightest channel, transparent pixels black), the sky at the top of
  // each picture starts as black as the field above it and brightens gently, with no edge.
  for (const char* name : {"IMAGE/TEPX1.BMP", "IMAGE/TEPX2.BMP"}) {
    SCOPED_TRACE(name);
    const zv::Picture p = MustLoadPicture(name);
    ASSERT_EQ(p.width, 360);
    auto band = [&](int y0) {
      double sum = 0;
      for (int y = y0; y < y0 + 4; ++y)
        for (int x = 0; x < 360; ++x) {
          const std::uint32_t v = At(p, x, y);
          sum += std::max({v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF});
        }
      return sum / (4 * 360);
    };
    EXPECT_LT(band(0), 1.0);
    double above = 0;
    for (int y = 0; y < 64; y += 4) {
      EXPECT_LE(band(y) - above, 6.0) << "rows " << y << " to " << y + 3;
      above = band(y);
    }
  }
}

TEST(PictureFiles, WidePicturesKeepTheirContentInsideTheField) {
  // The ranking heading is drawn 20 pixels left of the field: its outer 20 columns are
  // outside it on both sides.
  const zv::Picture heading = MustLoadPicture("IMAGE/RANKING1.BMP");
  EXPECT_EQ(VisiblePixels(heading, 0, 0, 20, 100), 0);
  EXPECT_EQ(VisiblePixels(heading, 380, 0, 400, 100), 0);
  EXPECT_GE(VisiblePixels(heading, 20, 0, 380, 100), 3000);
}

TEST(PictureFiles, EachBossDamageSpriteIsMoreWreckedThanTheOneBefore) {
  for (const char* boss : {"IMAGE/BOSS/BOSS41", "IMAGE/BOSS/BOSS71"}) {
    const zv::Picture whole = MustLoadPicture(std::string(boss) + ".BMP");
    double last = 0;
    for (const char* stage : {"_1", "_2", "_3"}) {
      const zv::Picture hurt = MustLoadPicture(std::string(boss) + stage + ".BMP");
      ASSERT_EQ(hurt.pixels.size(), whole.pixels.size());
      double change = 0;
      for (std::size_t i = 0; i < whole.pixels.size(); ++i)
        for (int shift : {16, 8, 0})
          change += std::abs(static_cast<int>(whole.pixels[i] >> shift & 0xFF) -
                             static_cast<int>(hurt.pixels[i] >> shift & 0xFF));
      EXPECT_GT(change, last * 1.3) << boss << stage;
      last = change;
    }
  }
}

}  // namespace
