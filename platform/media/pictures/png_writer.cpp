/*
 * Builds a PNG file in memory and writes it with one call: each row becomes a filter byte followed
 * by red, green and blue bytes, zlib compresses all rows into one IDAT chunk, and PutChunk frames
 * the signature's IHDR, IDAT and IEND chunks with their lengths and CRCs.
 */
#include "platform/media/pictures/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace {

// PNG stores every integer big-endian, so the highest byte goes first.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& body) {
  PutU32(out, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  // The CRC covers the chunk type and body but not the length, so it starts after the length that
  // was already written.
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              int pitchPixels) {
  if (width <= 0 || height <= 0 || pixels == nullptr) return false;
  std::vector<std::uint8_t> raw;
  // Each row takes one filter byte plus three bytes per pixel; at width 640 that is 1921 bytes per
  // row.
  raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    // pitchPixels lets the source rows be longer than width, so row y starts y × pitch pixels in.
    const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * pitchPixels;
    for (int x = 0; x < width; ++x) {
      // The top byte of each pixel is dropped, so the PNG carries no alpha.
      raw.push_back(static_cast<std::uint8_t>(row[x] >> 16));
      raw.push_back(static_cast<std::uint8_t>(row[x] >> 8));
      raw.push_back(static_cast<std::uint8_t>(row[x]));
    }
  }
  // compressBound gives the worst-case size, and compress2 stores the real size back into
  // packedSize at level 6.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return false;
  packed.resize(packedSize);

  std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(width));
  PutU32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
  // fclose is checked too, because buffered bytes may only fail to reach the file when it is
  // flushed.
  return std::fclose(f) == 0 && ok;
}
