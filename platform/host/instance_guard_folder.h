#pragma once
// Where the single-instance guard keeps its files: a folder that no other user can reach, on a
// path that no other user can change, so that no other user can take the guard, hold it, knock
// at it, or move it away from under the game.
//
// The path is trusted only as far as it is checked from the root down, one folder at a time on
// its open handle, never following a symbolic link; the guard then works through the handle of
// its own folder, never through the path again.
#include <sys/un.h>

#include <string>

namespace zv {

// A folder for the guard's files, open, or none and why.
class GuardFolder {
 public:
  GuardFolder() = default;
  GuardFolder(int handle, std::string path, bool local)
      : handle_(handle), path_(std::move(path)), local_(local) {}
  explicit GuardFolder(std::string why) : why_(std::move(why)) {}
  ~GuardFolder() { Close(); }
  GuardFolder(GuardFolder&& other) noexcept { *this = std::move(other); }
  GuardFolder& operator=(GuardFolder&& other) noexcept;

  // The folder's handle (a path-only handle: it reaches what is inside, and reads nothing),
  // or -1 when no folder can be trusted.
  int Handle() const { return handle_; }
  // The path it was opened by, for what the game says.
  const std::string& Path() const { return path_; }
  // Whether it is on this machine alone (the runtime folder), rather than possibly shared with
  // other machines (under the home).
  bool Local() const { return local_; }
  // Why no folder can be trusted, for the line on standard error.
  const std::string& Why() const { return why_; }
  void Close();

 private:
  int handle_ = -1;
  std::string path_;
  bool local_ = false;
  std::string why_;
};

// The folder `path` as the guard's own, local folder (the runtime folder, or a test's): the
// path must pass the check from the root down. The folder itself must be this user's and give
// no one else any access; where it gives others access, the game's own folder "zorvant" is made
// inside it for this user alone and taken instead.
GuardFolder RuntimeGuardFolder(const std::string& path);

// The user's runtime folder `runtimeDir` (XDG_RUNTIME_DIR), as RuntimeGuardFolder takes it.
// Where that is not set or cannot be trusted, the game's own folder "zorvant" under
// `stateHome` (XDG_STATE_HOME, where it is a full path), else under `home`/.local/state; the
// missing folders on the way are made for this user alone, but only below folders that passed
// the check, and never for a path that is not a full one. Null or empty arguments count as not
// set.
GuardFolder ChooseGuardFolder(const char* runtimeDir, const char* stateHome, const char* home);

// ChooseGuardFolder from this process's environment (the home from the user's account where
// HOME is not set).
GuardFolder GuardFolderFromEnvironment();

// The address of the socket `name` in the folder `handle` opened as `folderPath`: reached
// through the handle itself where the system lets a path reach a handle's folder, so that
// neither the folder's path nor anything done to it meanwhile matters; else by the folder's
// path, where that fits an address. False where neither does.
bool SocketAddressIn(int handle, const std::string& folderPath, const std::string& name,
                     sockaddr_un& address);

// What names this machine for as long as it runs: its machine id, or its host name where it
// has none. A home may be shared between machines, and each machine's copy has a guard of its
// own there.
std::string MachineName();

// The name the guard `name` gives its files, before their ".lock" and ".socket": the guard's
// name, followed by "@" and `machine` where that is not empty, with every '/' made '_' so that
// it stays in the folder. Where the socket's name would be too long to reach through the
// folder's handle in a socket address, a short stand-in made from the same names.
std::string GuardFileStem(const std::string& name, const std::string& machine);

}  // namespace zv
