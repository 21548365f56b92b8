#pragma once
// Where the single-instance guard keeps its files: a folder that no other user can reach, so
// that no other user can take the guard, hold it, or knock at it.
#include <string>

namespace zv {

// A folder for the guard's files, or none and why.
struct GuardFolder {
  std::string path;  // empty when no folder can be trusted
  std::string why;   // why not, for the line on standard error
};

// Why the folder cannot be trusted with the guard (empty when it can): it must be a folder,
// not a symbolic link, owned by this user, and writable by this user and by no one else.
std::string UntrustedFolderReason(const std::string& path);

// The user's runtime folder `runtimeDir` (XDG_RUNTIME_DIR), which the system makes for the user
// alone. Where that is not set or cannot be trusted, the game's own folder "zorvant" under
// `stateHome` (XDG_STATE_HOME), else under `home`/.local/state, made where it is missing. Null
// or empty arguments count as not set.
GuardFolder ChooseGuardFolder(const char* runtimeDir, const char* stateHome, const char* home);

// ChooseGuardFolder from this process's environment (the home from the user's account where
// HOME is not set).
GuardFolder GuardFolderFromEnvironment();

// The name the guard `name` gives its files in `folder` on the machine `machine`, before their
// ".lock" and ".socket": the guard's name and the machine's, with every '/' made '_' so that it
// stays in the folder. Where the socket's whole path would be longer than the system takes, or
// the name longer than a file's, a short stand-in made from the same names.
std::string GuardFileStem(const std::string& folder, const std::string& name,
                          const std::string& machine);

}  // namespace zv
