#pragma once
// Things that stand where a file is expected but cannot be read as one: a folder, a FIFO that
// nobody writes to (opening it for reading waits for a writer), and a link to a device that
// never ends. Every reader of the program must treat each of them as a missing file.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zvtest {

enum class Unreadable { Folder, Fifo, EndlessDevice };

struct UnreadableCase {
  const char* what;
  Unreadable kind;
};

inline constexpr UnreadableCase kUnreadableCases[] = {
    {"a folder", Unreadable::Folder},
    {"a FIFO without a writer", Unreadable::Fifo},
    {"a link to /dev/zero", Unreadable::EndlessDevice},
};

// Puts `kind` at `path` (making its folders), in place of whatever was there. False when the
// machine would not make it.
inline bool MakeUnreadable(const std::string& path, Unreadable kind) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::filesystem::remove_all(path, ec);
  switch (kind) {
    case Unreadable::Folder:
      return std::filesystem::create_directory(path, ec);
    case Unreadable::Fifo:
      return mkfifo(path.c_str(), 0600) == 0;
    case Unreadable::EndlessDevice:
      return symlink("/dev/zero", path.c_str()) == 0;
  }
  return false;
}

}  // namespace zvtest
