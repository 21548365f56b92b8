// The BMP reader: the kinds of picture files the game may find, and damaged ones.
#include "platform/media/pictures/bmp_reader.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform_fixture.h"

namespace {

std::vector<std::uint32_t> Gradient(int w, int h) {
  std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px[y * w + x] = (x * 40 << 16) | (y * 50 << 8) | 0x33;
  return px;
}

void Put32(std::vector<std::uint8_t>& b, int at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// An 8-bit picture with a palette of four colours, rows bottom-up.
std::vector<std::uint8_t> PalettedBmp() {
  const int w = 3, h = 2, rowBytes = 4, colours = 4;
  const int offset = 54 + colours * 4;
  std::vector<std::uint8_t> b(offset + rowBytes * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, offset);
  Put32(b, 14, 40);
  Put32(b, 18, w);
  Put32(b, 22, h);
  b[26] = 1;
  b[28] = 8;
  Put32(b, 46, colours);
  const std::uint32_t palette[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  for (int i = 0; i < colours; ++i) Put32(b, 54 + i * 4, palette[i]);  // B, G, R, 0
  const std::uint8_t bottom[] = {3, 2, 1}, top[] = {0, 1, 2};
  std::memcpy(&b[offset], bottom, 3);
  std::memcpy(&b[offset + rowBytes], top, 3);
  return b;
}

TEST(BmpReaderTest, ReadsTheKindsOfPictureTheGameUses) {
  const auto px = Gradient(5, 3);
  auto bottomUp = MakeBmp(5, 3, px);
  auto pic = zv::DecodeBmp(bottomUp.data(), bottomUp.size());
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->width, 5);
  EXPECT_EQ(pic->height, 3);
  EXPECT_EQ(pic->pixels, px);

  // The same rows stored top-down (negative height).
  auto topDown = bottomUp;
  Put32(topDown, 22, static_cast<std::uint32_t>(-3));
  const int rowBytes = 16;
  for (int y = 0; y < 3; ++y)
    std::memcpy(&topDown[54 + y * rowBytes], &bottomUp[54 + (2 - y) * rowBytes], rowBytes);
  pic = zv::DecodeBmp(topDown.data(), topDown.size());
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->pixels, px);

  // Rows with no padding after them, the last ending where the file ends, and a row of one.
  for (const int w : {1, 4}) {
    const auto unpadded = Gradient(w, 2);
    const auto file = MakeBmp(w, 2, unpadded);
    pic = zv::DecodeBmp(file.data(), file.size());
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->pixels, unpadded) << w;
  }

  const auto paletted = PalettedBmp();
  pic = zv::DecodeBmp(paletted.data(), paletted.size());
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->pixels, (std::vector<std::uint32_t>{0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                                     0x00FF00, 0xFF0000}));
}

TEST(BmpReaderTest, EveryTruncatedFileIsRefused) {
  for (const auto& whole : {MakeBmp(7, 5, Gradient(7, 5)), PalettedBmp()}) {
    for (std::size_t len = 0; len < whole.size(); ++len) {
      std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(len));
      EXPECT_FALSE(zv::DecodeBmp(cut.data(), cut.size())) << "length " << len;
    }
  }
}

TEST(BmpReaderTest, HeadersThatLieAreRefused) {
  const auto good = MakeBmp(4, 4, Gradient(4, 4));
  const struct {
    const char* name;
    int at;
    std::uint32_t value;
  } lies[] = {
      {"not BM", 0, 0x0000504E},
      {"pixels beyond the end", 10, 5000},
      {"width far too large", 18, 100000},
      {"height far too large", 22, 0x7FFFFFFF},
      {"zero width", 18, 0},
      {"zero height", 22, 0},
      {"no bits per pixel", 28, 0},
      {"odd bits per pixel", 28, 7},
      {"header size nonsense", 14, 3},
  };
  for (const auto& lie : lies) {
    SCOPED_TRACE(lie.name);
    auto bad = good;
    if (lie.at == 28)
      bad[28] = static_cast<std::uint8_t>(lie.value), bad[29] = 0;
    else
      Put32(bad, lie.at, lie.value);
    EXPECT_FALSE(zv::DecodeBmp(bad.data(), bad.size()));
  }
  EXPECT_FALSE(zv::DecodeBmp(nullptr, 100));
}

TEST(BmpReaderTest, NoPictureHoldsMorePixelsThanTheLargestScreen) {
  // Run-length files of a few bytes can declare any size; what decides is the pixel count.
  const struct {
    int width, height;
    bool read;
  } sizes[] = {
      {640, 600, true},  {800, 80, true},   {600, 640, true},
      {641, 600, false}, {640, 601, false}, {8192, 2048, false},
      {65535, 5, true},  {65535, 6, false}, {65536, 1, false},
  };
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    const auto file = MakeRle8Bmp(size.width, size.height, {0, 1});
    const auto pic = zv::DecodeBmp(file.data(), file.size());
    ASSERT_EQ(pic.has_value(), size.read);
    if (pic) {
      EXPECT_EQ(pic->width, size.width);
      EXPECT_EQ(pic->height, size.height);
    }
  }
}

TEST(BmpReaderTest, DamagedFilesNeverReadOutsideTheirBytes) {
  // Single-byte damage at every place of the header and palette, with a few values each; the
  // reader either refuses or returns a picture of the size it says (the sanitizer build checks
  // that nothing was read outside the file).
  for (const auto& whole : {MakeBmp(6, 4, Gradient(6, 4)), PalettedBmp()}) {
    const std::size_t headerEnd = std::min<std::size_t>(whole.size(), 80);
    for (std::size_t at = 0; at < headerEnd; ++at)
      for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
        auto bad = whole;
        bad[at] = value;
        const auto pic = zv::DecodeBmp(bad.data(), bad.size());
        if (pic) {
          EXPECT_EQ(pic->pixels.size(), static_cast<std::size_t>(pic->width) * pic->height);
        }
      }
  }
}

}  // namespace
