#pragma once
// Reading the files that lie beside the program (pictures, sounds, tunes, the pack) and the
// font. Only a regular file is read: a folder, a FIFO, a device or anything else at that name,
// a file larger than its kind allows, and every error on the way are reported as "no file",
// so the caller takes the same path as for a missing one. Nothing here throws.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zv {

// The whole file, in one read of its size; nothing when it cannot be read whole or holds
// more than maxBytes.
std::optional<std::vector<std::uint8_t>> ReadMediaFile(const std::string& path,
                                                       std::size_t maxBytes);
// The same into `bytes`, whose memory a caller that reads many files keeps for the next one;
// false (and `bytes` of no use) when the file cannot be read whole or holds more than maxBytes.
bool ReadMediaFileInto(const std::string& path, std::size_t maxBytes,
                       std::vector<std::uint8_t>& bytes);

// An open regular file and its size, for a reader that takes it piece by piece. The
// descriptor is closed with the object.
class MediaFile {
 public:
  // Opens the file at `path` when it is a regular file; otherwise IsOpen() is false.
  explicit MediaFile(const std::string& path);
  ~MediaFile();
  MediaFile(const MediaFile&) = delete;
  MediaFile& operator=(const MediaFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const { return size_; }
  // Reads exactly `size` bytes from the current position; false at a short read or an error.
  bool Read(void* out, std::size_t size);
  // Moves the current position forward by `size` bytes; false when that passes the end.
  bool Skip(std::uint64_t size);
  // Bytes from the current position to the end of the file.
  std::uint64_t Left() const { return size_ - position_; }

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
};

}  // namespace zv
