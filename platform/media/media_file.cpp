#include "platform/media/media_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace zv {

MediaFile::MediaFile(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO that nobody writes to would wait for a writer for ever;
  // with it the open returns at once and the check below turns the FIFO away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
}

MediaFile::~MediaFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool MediaFile::Read(void* out, std::size_t size) {
  if (fd_ < 0 || size > Left()) return false;
  auto* at = static_cast<std::uint8_t*>(out);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd_, at + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    // An error, or a file that shrank under us.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  position_ += size;
  return true;
}

bool MediaFile::Skip(std::uint64_t size) {
  if (fd_ < 0 || size > Left()) return false;
  if (::lseek(fd_, static_cast<off_t>(position_ + size), SEEK_SET) < 0) return false;
  position_ += size;
  return true;
}

bool ReadMediaFileInto(const std::string& path, std::size_t maxBytes,
                       std::vector<std::uint8_t>& bytes) {
  MediaFile file(path);
  if (!file.IsOpen() || file.Size() > maxBytes) return false;
  try {
    bytes.resize(static_cast<std::size_t>(file.Size()));
  } catch (const std::bad_alloc&) {
    return false;
  }
  return file.Read(bytes.data(), bytes.size());
}

std::optional<std::vector<std::uint8_t>> ReadMediaFile(const std::string& path,
                                                       std::size_t maxBytes) {
  std::vector<std::uint8_t> bytes;
  if (!ReadMediaFileInto(path, maxBytes, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace zv
