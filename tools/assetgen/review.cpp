/*
 * Builds PNG previews of the painted pictures for a person to inspect. Each picture is read
 * through GamePixels, and Blit skips zero pixels, so sprites keyed on black look as they do in the
 * game. ContactSheet packs drawn pictures onto labelled shelves. TitleMock, StageMock and
 * EndingMock find pictures by a fragment of their path and place sprite cells at fixed spots on
 * 360-wide panels. WriteReview runs all of them and combines their results.
 */
#include "review.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "bmp_file.h"
#include "pixel_font.h"
#include "platform/media/pictures/png_writer.h"

namespace art {

namespace {

// A plain 0x00RRGGBB picture.
struct Sheet {
  int w, h;
  // Row-major, w * h entries, indexed y * w + x.
  std::vector<std::uint32_t> px;
  Sheet(int width, int height, std::uint32_t fill)
      : w(width), h(height), px(static_cast<std::size_t>(width) * height, fill) {}
  void Put(int x, int y, std::uint32_t v) {
    // Writes outside the sheet are dropped, so callers may place sprites partly off-sheet, as
    // StageMock does with negative offsets.
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y) * w + x] = v;
  }
  // The row stride passed is w, matching the packed layout of px.
  bool Write(const std::string& path) const { return WritePng(path, px.data(), w, h, w); }
};

// Returns the first picture whose path contains name anywhere, so the order of pics decides among
// several matches. A leading '/' or a ".BMP" ending narrows a fragment toward a whole file name.
const PaintedPicture* Find(const std::vector<PaintedPicture>& pics, std::string_view name) {
  for (const PaintedPicture& p : pics)
    if (p.path.find(name) != std::string::npos) return &p;
  return nullptr;
}

// Draws a source rectangle of a picture the way the game does: black is transparent.
void Blit(Sheet& s, const PaintedPicture& p, int x, int y, int sx, int sy, int sw, int sh) {
  // The whole canvas is converted on every call, even when only a small cell is copied.
  const std::vector<std::uint32_t> game = GamePixels(p.canvas);
  for (int yy = 0; yy < sh; ++yy)
    for (int xx = 0; xx < sw; ++xx) {
      const int px = sx + xx, py = sy + yy;
      // Source pixels outside the picture are skipped, so oversize rectangles are allowed.
      if (px < 0 || py < 0 || px >= p.canvas.width() || py >= p.canvas.height()) continue;
      const std::uint32_t v = game[static_cast<std::size_t>(py) * p.canvas.width() + px];
      // Zero is the transparent key.
      if (v != 0) s.Put(x + xx, y + yy, v);
    }
}
void BlitWhole(Sheet& s, const PaintedPicture& p, int x, int y) {
  Blit(s, p, x, y, 0, 0, p.canvas.width(), p.canvas.height());
}

// Each character advances 6 pixels, which is glyph width 5 plus a one-pixel gap, unscaled.
void Label(Sheet& s, int x, int y, std::string_view text, std::uint32_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int row = 0; row < kGlyphH; ++row)
      for (int col = 0; col < kGlyphW; ++col)
        if (GlyphPixel(text[i], col, row))
          s.Put(x + static_cast<int>(i) * 6 + col, y + row, colour);
}

bool ContactSheet(const std::vector<PaintedPicture>& pics, const std::string& path) {
  constexpr int kWidth = 1800, kGap = 12, kLabel = 12;
  // Shelf packing in load order.
  struct Place {
    const PaintedPicture* p;
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap, shelf = 0;
  for (const PaintedPicture& p : pics) {
    if (!p.drawn) continue;
    // A cell is at least as wide as its label, so a small picture with a long path still leaves
    // room for its name.
    const int w = std::max(p.canvas.width(), static_cast<int>(p.path.size()) * 6);
    const int h = p.canvas.height() + kLabel;
    // A cell that would cross the right margin starts a new shelf, dropped below the tallest cell
    // of the current shelf.
    if (x + w + kGap > kWidth) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places.push_back({&p, x, y});
    x += w + kGap;
    shelf = std::max(shelf, h);
  }
  // The sheet height is known only after packing, from the last shelf's y plus its height.
  Sheet s(kWidth, y + shelf + kGap, 0x202028);
  for (const Place& pl : places) {
    // A dark checkerboard shows which pixels are transparent.
    for (int yy = 0; yy < pl.p->canvas.height(); ++yy)
      for (int xx = 0; xx < pl.p->canvas.width(); ++xx)
        s.Put(pl.x + xx, pl.y + yy, ((xx / 8 + yy / 8) & 1) ? 0x0c0c12 : 0x16161e);
    BlitWhole(s, *pl.p, pl.x, pl.y);
    const std::string_view name(pl.p->path);
    // rfind returns npos when there is no '/', and npos + 1 wraps to 0, so the whole path is used.
    Label(s, pl.x, pl.y + pl.p->canvas.height() + 3, name.substr(name.rfind('/') + 1), 0xb0b0c0);
  }
  return s.Write(path);
}

bool TitleMock(const std::vector<PaintedPicture>& pics, const std::string& path) {
  Sheet s(360, 600, 0);
  // If no title picture is found the sheet stays black but is still written.
  if (const PaintedPicture* t = Find(pics, "/TITLEC.BMP")) BlitWhole(s, *t, 0, 60);
  return s.Write(path);
}

// A frame of play as the stage frame would compose it: background, boss, enemies, shots,
// ship, HUD.
bool StageMock(const std::vector<PaintedPicture>& pics, const std::string& path, int stage) {
  Sheet s(360, 600, 0);
  auto pic = [&](std::string_view n) { return Find(pics, n); };
  auto draw = [&](std::string_view n, int x, int y, int sx, int sy, int sw, int sh) {
    if (const PaintedPicture* p = pic(n)) Blit(s, *p, x, y, sx, sy, sw, sh);
  };
  const char* backs[] = {"BBACK1S", "BBACK2S", "BBACK3S"};
  // stage must be 1 to 3 to index backs. The two 480-high copies at y 120 and y -360 meet at y 120
  // and fill the field.
  draw(backs[stage - 1], 0, 120, 0, 0, 360, 480);
  draw(backs[stage - 1], 0, -360, 0, 0, 360, 480);
  if (stage == 1) {
    draw("BOSS11.BMP", -40, 0, 0, 0, 440, 360);
  } else if (stage == 2) {
    draw("BOSS71_1.BMP", -70, 0, 0, 0, 500, 400);
    draw("ZBAK3B", -70 + 150, 70 + 28 * 3, 240, 0, 80, 80);
  } else {
    draw("BOSS41_2.BMP", -40, 0, 0, 0, 440, 380);
  }
  // Popcorn enemies with their flames.
  draw("ZFIRE1", 30 + 25, 330 - 40, 100, 0, 20, 70);
  draw("SZAK2.BMP", 30, 330, 0, 0, 70, 80);
  draw("ZFIRE2", 250 + 5, 300 - 54, 60, 0, 20, 70);
  draw("ZFIRE2", 250 + 55, 300 - 54, 140, 0, 20, 70);
  draw("SZAK3.BMP", 250, 300, 0, 0, 80, 80);
  draw("SZAK1.BMP", 140 + 5, 250 + 10, 0, 0, 60, 60);
  draw("ZBAK2B", 200, 380, 320, 0, 80, 80);
  // The stage's own enemy shots, and the popcorn enemies' shots, which every stage has.
  if (stage == 1) {
    for (int i = 0; i < 7; ++i) draw("VAL404", 40 + i * 42, 200 + (i % 2) * 10, 40 * i, 0, 40, 40);
    for (int i = 0; i < 8; ++i)
      draw("VAL20241", 60 + i * 30, 260 + i * 6, 20 * (i * 3 % 24), 0, 20, 20);
    draw("VAL40L.BMP", 300, 240, 0, 0, 39, 39);
    draw("VALARM12", 230, 60, 0, 0, 150, 180);
  } else if (stage == 2) {
    for (int i = 0; i < 5; ++i) draw("VAL402", 60 + i * 50, 200 + (i % 2) * 12, 40 * i, 0, 40, 40);
    for (int i = 0; i < 4; ++i) draw("VAL40L2", 40 + i * 80, 260, 0, 0, 39, 39);
    draw("VALARM71", 250, 120, 0, 0, 120, 120);
    for (int i = 0; i < 6; ++i) draw("VAL3017A", 30 + i * 22, 300 + i * 14, 0, 0, 30, 30);
    draw("VAL3015A", 30 + 6 * 22, 300 + 6 * 14, 0, 0, 30, 30);
    for (int i = 0; i < 6; ++i)
      draw("/VAL1.BMP", 200 + i * 20, 330 - i * 8, 16 * (i * 3 % 16), 0, 16, 16);
  } else {
    const char* curls[] = {"RAY4", "RAY5", "RAY6"};
    for (int i = 0; i < 9; ++i) draw(curls[i % 3], 20 + i * 36, 200 + (i % 3) * 30, 0, 0, 50, 50);
    for (int i = 0; i < 5; ++i) draw("VALL3011", 60 + i * 55, 300 - (i % 2) * 14, 0, 0, 30, 30);
    draw("VAL40L1.BMP", 300, 250, 0, 0, 39, 39);
    for (int i = 0; i < 6; ++i) draw("/VAL13.BMP", 40 + i * 18, 360 + (i % 2) * 10, 0, 0, 16, 16);
    draw("VAL3015A", 220, 350, 0, 0, 30, 30);
  }
  draw("VALL301", 120, 330, 0, 0, 30, 30);
  draw("VALL302", 150, 380, 0, 0, 30, 30);
  draw("VAL16241", 90, 420, 16 * 5, 0, 16, 16);
  // The sparks of missiles held on the boss, drawn after the shots as the game draws them:
  // a cloud over the boss that thins out down the field.
  std::uint32_t seed = 12345;
  // This is a linear congruential generator with a fixed seed, so the spark cloud is the same on
  // every run; it keeps the upper bits, seed >> 16.
  auto next = [&](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>(seed >> 16) % range;
  };
  for (int i = 0; i < 300; ++i) {
    // Taking the minimum of two draws skews depth toward the top: P(depth ≥ d) = ((420-d)/420)^2,
    // so about a quarter of the sparks land below y 210.
    const int depth = std::min(next(420), next(420));
    draw("HAHEN2", 20 + next(320), depth, 0, 0, 14, 14);
  }
  draw("COIN1", 80, 470, 0, 0, 30, 30);
  draw("SPOWER1", 280, 420, 0, 0, 60, 60);
  // The ship with every weapon: main and wide shots, missiles curling out to the sides, the
  // fan's forward shot, the flash, the engine flame.
  const int px = 150, py = 500;
  draw("SFLH6", px, py - 80, 0, 0, 60, 60);
  draw("SFLH7", px - 30, py - 140, 0, 0, 60, 60);
  draw("SFLH8", px + 30, py - 140, 0, 0, 60, 60);
  draw("FLW1_3", px - 30, py - 200, 0, 0, 120, 60);
  draw("SFLHV1", px, py - 250, 120, 0, 60, 60);
  for (int i = 0; i < 4; ++i) {
    draw("/RAY1.BMP", px - 40 - 12 * i, py - 30 - 40 * i, 0, 0, 30, 30);
    draw("/RAY2.BMP", px + 80 + 12 * i, py - 20 - 40 * i, 0, 0, 20, 20);
  }
  draw("FLHST12", px - 5, py - 15, 0, 0, 70, 50);
  draw("MYME1F1", px, py, 60, 0, 60, 80);
  draw("MYME1.BMP", px, py, 180, 0, 60, 70);
  // HUD: score, high score, life.
  const char* score = "000123450";
  // Each digit character selects the 20-pixel cell at 20 * digit, so '5' reads from source x 100.
  for (int i = 0; i < 9; ++i) draw("SUJI09_2", 20 * i - 20, 0, 20 * (score[i] - '0'), 0, 20, 25);
  const char* hi = "000500000";
  // Digits are 7-pixel cells starting at x 8 of row 70, so '5' reads from x 43.
  for (int i = 0; i < 9; ++i) draw("MYMY", 160 + 10 * i, 6, 7 * (hi[i] - '0') + 8, 70, 7, 10);
  const char* life = "999";
  for (int i = 0; i < 3; ++i) draw("MYMY", 280 + 10 * i, 6, 7 * (life[i] - '0') + 8, 70, 7, 10);
  draw("MYMY", 255, 6, 200, 70, 24, 10);
  return s.Write(path);
}

bool EndingMock(const std::vector<PaintedPicture>& pics, const std::string& path) {
  // Four 360-wide panels sit side by side.
  Sheet s(360 * 4, 600, 0);
  auto draw = [&](std::string_view n, int x, int y, int sx, int sy, int sw, int sh) {
    if (const PaintedPicture* p = Find(pics, n)) Blit(s, *p, x, y, sx, sy, sw, sh);
  };
  // Panel 1: flight demo with its caption and falling streaks; 2: ranking; 3, 4: closing.
  for (int i = 0; i < 60; ++i)
    draw("MYMY", (i * 97) % 360, (i * 53) % 600, 139 + 3 * (i % 7), 70, 3, 10);
  draw("MYGOODN", 30, 100, 0, 0, 300, 100);
  draw("MYME1F1", 150, 420, 0, 0, 60, 80);
  draw("MYME1.BMP", 150, 420, 180, 0, 60, 70);
  draw("RANKING1", 360 - 20, 100, 0, 0, 400, 100);
  const char* values[] = {"100000000", "070000000", "030000000", "020000000",
                          "001000000", "000700000", "000050000"};
  for (int r = 0; r < 7; ++r) {
    // The rank number r + 1 comes from the same digit strip.
    draw("SUJI09_2", 360 + 10, 225 + 40 * r, 20 * (r + 1), 0, 20, 25);
    for (int i = 0; i < 9; ++i)
      draw("SUJI09_2", 360 + 90 + 20 * i, 225 + 40 * r, 20 * (values[r][i] - '0'), 0, 20, 25);
  }
  draw("TEPX1", 720, 120, 0, 0, 360, 480);
  draw("TEPX2", 1080, 120, 0, 0, 360, 480);
  draw("CONTINU1", 1080 + 80, 190 - 120 + 300, 0, 0, 0, 0);
  return s.Write(path);
}

}  // namespace

// Each call sits before `&& ok`, so a failure never skips the later writes, and ok stays true only
// if all six files are written.
bool WriteReview(const std::vector<PaintedPicture>& pictures, const std::string& folder) {
  bool ok = ContactSheet(pictures, folder + "/contact_sheet.png");
  ok = TitleMock(pictures, folder + "/title_mock.png") && ok;
  for (int stage = 1; stage <= 3; ++stage)
    ok = StageMock(pictures, folder + "/stage" + std::to_string(stage) + "_mock.png", stage) && ok;
  ok = EndingMock(pictures, folder + "/ending_mock.png") && ok;
  return ok;
}

}  // namespace art
