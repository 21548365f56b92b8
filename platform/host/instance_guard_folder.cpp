#include "platform/host/instance_guard_folder.h"

#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zv {
namespace {

bool Set(const char* value) {
  return value != nullptr && value[0] != '\0';
}

// Makes the folder and those above it that are missing, for this user alone. Folders that are
// there already are left as they are; the guard's own folder is checked afterwards.
void MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string upTo = path.substr(0, slash);
    if (mkdir(upTo.c_str(), 0700) != 0 && errno != EEXIST) return;
    if (slash == std::string::npos) return;
  }
}

}  // namespace

std::string UntrustedFolderReason(const std::string& path) {
  if (path.empty() || path[0] != '/') return "'" + path + "' is not a full path";
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return path + ": " + std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return path + " is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return path + " is not a folder";
  if (st.st_uid != geteuid()) return path + " belongs to another user";
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return path + " can be written by other users";
  if (access(path.c_str(), W_OK | X_OK) != 0) return path + " cannot be written";
  return "";
}

GuardFolder ChooseGuardFolder(const char* runtimeDir, const char* stateHome, const char* home) {
  std::string why;
  if (Set(runtimeDir)) {
    why = UntrustedFolderReason(runtimeDir);
    if (why.empty()) return {runtimeDir, ""};
    why += "; ";
  } else {
    why = "XDG_RUNTIME_DIR is not set; ";
  }
  std::string base;
  if (Set(stateHome) && stateHome[0] == '/') {
    base = stateHome;
  } else if (Set(home)) {
    base = std::string(home) + "/.local/state";
  } else {
    return {"", why + "no home folder"};
  }
  const std::string own = base + "/zorvant";
  MakeFolders(own);
  const std::string reason = UntrustedFolderReason(own);
  if (reason.empty()) return {own, ""};
  return {"", why + reason};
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

std::string GuardFileStem(const std::string& folder, const std::string& name,
                          const std::string& machine) {
  std::string stem = name + "@" + machine;
  for (char& c : stem)
    if (c == '/' || c == '\0') c = '_';
  constexpr std::size_t kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;
  const bool fits =
      folder.size() + 1 + stem.size() + std::strlen(".socket") <= kLongestSocketPath &&
      stem.size() + std::strlen(".socket") <= NAME_MAX;
  if (fits) return stem;
  // FNV-1a: two guards of different names keep different files.
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : stem) hash = (hash ^ c) * 1099511628211ull;
  char shortStem[32];
  std::snprintf(shortStem, sizeof shortStem, "zorvant-%016llx",
                static_cast<unsigned long long>(hash));
  return shortStem;
}

}  // namespace zv
