#include "platform/host/instance_guard_folder.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

namespace zv {
namespace {

// The game's own folder, made where the folder it is given is not private enough.
constexpr char kOwnFolder[] = "zorvant";
// A folder reached from its parent's handle, as a handle that reads nothing: it needs no read
// permission, and a symbolic link in its place is refused rather than followed.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// The longest address through a handle: "/proc/self/fd/" and the largest descriptor number.
constexpr std::size_t kHandlePrefix = sizeof "/proc/self/fd/2147483647/" - 1;

bool Set(const char* value) {
  return value != nullptr && value[0] != '\0';
}

std::string Joined(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Why the folder open as `handle` cannot stand on the way to the guard's folder (empty when it
// can): it belongs to root or this user, and no one else can write to it, unless it is sticky,
// where others cannot move or remove what they do not own, such as the next folder down, which
// must itself be root's or this user's.
std::string UntrustedOnTheWay(int handle, const std::string& path) {
  struct stat st {};
  if (fstat(handle, &st) != 0) return path + ": " + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return path + " is not a folder";
  if (st.st_uid != 0 && st.st_uid != geteuid()) return path + " belongs to another user";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (st.st_mode & S_ISVTX) == 0)
    return path + " can be written by other users";
  return "";
}

// Why the folder open as `handle` cannot hold the guard's files itself (empty when it can):
// it is this user's, which no one else can even look into, and this user can make files in.
std::string NotOwnFolder(int handle, const std::string& path) {
  struct stat st {};
  if (fstat(handle, &st) != 0) return path + ": " + std::strerror(errno);
  if (st.st_uid != geteuid()) return path + " belongs to another user";
  if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0) return path + " can be reached by other users";
  if ((st.st_mode & (S_IWUSR | S_IXUSR)) != (S_IWUSR | S_IXUSR)) return path + " cannot be written";
  return "";
}

// Opens `name` in the folder `parent` (at `path`), making it for this user alone where it is
// missing and `make` is set, and checks it on the way; -1 and why where it cannot be trusted.
int OpenStep(int parent, const std::string& name, const std::string& path, bool make,
             std::string& why) {
  int handle = openat(parent, name.c_str(), kFolderFlags);
  if (handle < 0 && errno == ENOENT && make) {
    if (mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST) {
      why = path + " cannot be made (" + std::strerror(errno) + ")";
      return -1;
    }
    handle = openat(parent, name.c_str(), kFolderFlags);
  }
  if (handle < 0) {
    struct stat st {};
    const int error = errno;
    why = (error == ENOTDIR || error == ELOOP) &&
                  fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                  S_ISLNK(st.st_mode)
              ? path + " is a symbolic link"
              : path + ": " + std::strerror(error);
    return -1;
  }
  why = UntrustedOnTheWay(handle, path);
  if (why.empty()) return handle;
  close(handle);
  return -1;
}

// Opens the folder at the full path `path` one folder at a time from the root, checking each
// on its handle (see UntrustedOnTheWay); with `make`, folders that are missing are made on the
// way. A path that is not a full one makes nothing. The folder's handle, or -1 and why not.
int OpenFromRoot(const std::string& path, bool make, std::string& why) {
  if (path.empty() || path[0] != '/') {
    why = "'" + path + "' is not a full path";
    return -1;
  }
  int handle = open("/", kFolderFlags);
  if (handle < 0) {
    why = std::string("/: ") + std::strerror(errno);
    return -1;
  }
  why = UntrustedOnTheWay(handle, "/");
  std::string reached = "/";
  for (std::size_t start = 1; why.empty() && start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string name = path.substr(start, end - start);
    start = end + 1;
    if (name.empty() || name == ".") continue;
    reached = Joined(reached, name);
    const int next = OpenStep(handle, name, reached, make, why);
    close(handle);
    handle = next;
  }
  if (why.empty()) return handle;
  if (handle >= 0) close(handle);
  return -1;
}

// The guard's own folder at `handle`, or, where that is not private to this user, the game's
// own folder inside it.
GuardFolder OwnFolderIn(int handle, const std::string& path, bool local, bool alwaysInside) {
  if (!alwaysInside && NotOwnFolder(handle, path).empty()) return {handle, path, local};
  const std::string inside = Joined(path, kOwnFolder);
  std::string why;
  const int own = OpenStep(handle, kOwnFolder, inside, true, why);
  close(handle);
  if (own < 0) return GuardFolder(why);
  why = NotOwnFolder(own, inside);
  if (why.empty()) return {own, inside, local};
  close(own);
  return GuardFolder(why);
}

// The id of this machine from the system's file, or empty: a line of hexadecimal digits.
std::string MachineId() {
  std::ifstream file("/etc/machine-id");
  std::string id;
  if (!std::getline(file, id) || id.empty()) return "";
  for (const unsigned char c : id)
    if (!std::isxdigit(c)) return "";
  return id;
}

}  // namespace

GuardFolder& GuardFolder::operator=(GuardFolder&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    other.handle_ = -1;
    path_ = std::move(other.path_);
    local_ = other.local_;
    why_ = std::move(other.why_);
  }
  return *this;
}

void GuardFolder::Close() {
  if (handle_ >= 0) close(handle_);
  handle_ = -1;
}

GuardFolder RuntimeGuardFolder(const std::string& path) {
  std::string why;
  const int handle = OpenFromRoot(path, false, why);
  if (handle < 0) return GuardFolder(why);
  return OwnFolderIn(handle, path, true, false);
}

GuardFolder ChooseGuardFolder(const char* runtimeDir, const char* stateHome, const char* home) {
  std::string why;
  if (Set(runtimeDir)) {
    GuardFolder runtime = RuntimeGuardFolder(runtimeDir);
    if (runtime.Handle() >= 0) return runtime;
    why = runtime.Why() + "; ";
  } else {
    why = "XDG_RUNTIME_DIR is not set; ";
  }
  std::string base;
  if (Set(stateHome) && stateHome[0] == '/') {
    base = stateHome;
  } else if (Set(home)) {
    if (home[0] != '/') return GuardFolder(why + "the home '" + home + "' is not a full path");
    base = Joined(home, ".local/state");
  } else {
    return GuardFolder(why + "no home folder");
  }
  std::string reason;
  const int handle = OpenFromRoot(base, true, reason);
  if (handle < 0) return GuardFolder(why + reason);
  GuardFolder own = OwnFolderIn(handle, base, false, true);
  if (own.Handle() < 0) return GuardFolder(why + own.Why());
  return own;
}

GuardFolder GuardFolderFromEnvironment() {
  const char* home = std::getenv("HOME");
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (!Set(home) && getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr)
    home = found->pw_dir;
  return ChooseGuardFolder(std::getenv("XDG_RUNTIME_DIR"), std::getenv("XDG_STATE_HOME"), home);
}

bool SocketAddressIn(int handle, const std::string& folderPath, const std::string& name,
                     sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  // The system's own view of this process's handles reaches the folder itself, wherever it
  // is now; it is used only where it does reach this very folder.
  const std::string byHandle = "/proc/self/fd/" + std::to_string(handle);
  struct stat folder {
  }, reached{};
  std::string path = folderPath + "/" + name;
  if (fstat(handle, &folder) == 0 && stat(byHandle.c_str(), &reached) == 0 &&
      folder.st_dev == reached.st_dev && folder.st_ino == reached.st_ino)
    path = byHandle + "/" + name;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

std::string MachineName() {
  const std::string id = MachineId();
  if (!id.empty()) return id;
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "unknown";
  return name;
}

std::string GuardFileStem(const std::string& name, const std::string& machine) {
  std::string stem = machine.empty() ? name : name + "@" + machine;
  for (char& c : stem)
    if (c == '/' || c == '\0') c = '_';
  constexpr std::size_t kLongestName = sizeof(sockaddr_un::sun_path) - 1 - kHandlePrefix;
  if (stem.size() + std::strlen(".socket") <= kLongestName) return stem;
  // FNV-1a: two guards of different names keep different files.
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : stem) hash = (hash ^ c) * 1099511628211ull;
  char shortStem[32];
  std::snprintf(shortStem, sizeof shortStem, "zorvant-%016llx",
                static_cast<unsigned long long>(hash));
  return shortStem;
}

}  // namespace zv
