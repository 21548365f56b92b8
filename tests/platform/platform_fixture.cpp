/*
 * Implements the PlatformTest steps that open a screen and tidy up after a test, plus helpers that
 * build BMP files in memory and write bytes to disk. TempFolder makes its folder only on first
 * use. TearDown ends decoding ahead, shuts the system down and resets state before clearing the
 * host and removing that folder. MakeBmp and MakeRle8Bmp write the 54-byte header by hand in
 * little-endian order.
 */
#include "platform_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/draw/picture_loading.h"
#include "platform/draw/zv_draw.h"
#include "platform/system/zv_system.h"

void PlatformTest::OpenScreen(int width, int height) {
  ASSERT_EQ(zvDraw::Screen(width, height, 1), 1);
  zvDraw::SetViewRect(0, 0, width, height);
}

std::vector<std::uint8_t> MakeBmp(int width, int height, const std::vector<std::uint32_t>& pixels) {
  // Rows are padded to a multiple of four bytes, so a width of 3 gives 9 bytes, rounded up to 12.
  const int rowBytes = (width * 3 + 3) / 4 * 4;
  const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * height);
  const std::uint32_t fileSize = 54 + dataSize;
  std::vector<std::uint8_t> b(fileSize, 0);
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  auto put16 = [&](int at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, fileSize);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  put16(26, 1);
  put16(28, 24);
  put32(34, dataSize);
  for (int y = 0; y < height; ++y) {
    const int fileRow = height - 1 - y;  // bottom-up
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      std::uint8_t* d = &b[54 + fileRow * rowBytes + x * 3];
      // The file stores each pixel blue, green, red, so 0x00RRGGBB is written low byte first.
      d[0] = static_cast<std::uint8_t>(p);
      d[1] = static_cast<std::uint8_t>(p >> 8);
      d[2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  return b;
}

std::vector<std::uint8_t> MakeRle8Bmp(int width, int height, const std::vector<std::uint8_t>& rle) {
  // Pixel data starts after the header and a palette of two four-byte entries, at byte 62.
  const std::uint32_t offset = 54 + 2 * 4;
  std::vector<std::uint8_t> b(offset + rle.size(), 0);
  auto put32 = [&](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, offset + static_cast<std::uint32_t>(rle.size()));
  put32(10, offset);
  put32(14, 40);
  put32(18, static_cast<std::uint32_t>(width));
  put32(22, static_cast<std::uint32_t>(height));
  b[26] = 1;
  b[28] = 8;
  put32(30, 1);  // run-length, 8 bits
  put32(34, static_cast<std::uint32_t>(rle.size()));
  put32(46, 2);
  // Palette entry 0 at byte 54 is left zero as black.
  put32(58, 0xFFFFFF);  // palette: black, white
  std::copy(rle.begin(), rle.end(), b.begin() + offset);
  return b;
}

std::vector<std::uint8_t> MakeSolidBmp(int width, int height, std::uint32_t rgb) {
  return MakeBmp(width, height,
                 std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, rgb));
}

void PlatformTest::TearDown() {
  // No worker may still be decoding ahead from the host once it is gone.
  zv::EndDecodingAhead();
  // Everything the test made goes while its host still exists (pictures, sounds, the music,
  // the pack's name), so that no later test finds them without one.
  zvSystem::Shutdown();
  ResetPlatformState();
  zv::SetCurrentHost(nullptr);
  if (!tempFolder_.empty()) std::filesystem::remove_all(tempFolder_);
}

const std::string& PlatformTest::TempFolder() {
  // If mkdtemp fails, tempFolder_ stays empty, so the next call tries again and TearDown has
  // nothing to remove.
  if (tempFolder_.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zv-platform-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) tempFolder_ = tmpl + "/";
  }
  return tempFolder_;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Parent folders are made first, so nested names such as IMAGE/SHIP.BMP can be written straight
  // into the temporary folder.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}
