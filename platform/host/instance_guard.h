#pragma once
// The single-instance guard: one running copy of the game per user.
//
// The guard is a lock (flock) on a file in a folder that only this user can reach (see
// instance_guard_folder.h), named after the guard, and after the machine where the folder may
// be shared between machines. No other user can take the lock, and the system lets go of it
// when the copy that holds it ends, however it ends, so nothing stale is left behind.
//
// Beside the lock the running copy listens on a socket. A later copy that finds the lock taken
// connects there, which asks the running copy to come to the front, and ends once the running
// copy answers. A running copy that does not answer (stopped or hung), or cannot be reached,
// is named on standard error, and the later copy ends all the same: it never waits unseen.
#include <sys/types.h>
#include <sys/un.h>

#include <chrono>
#include <string>

#include "platform/host/instance_guard_folder.h"

namespace zv {

// How many requests one look at the guard takes at most: copies started in a burst must not
// hold the game up, and the rest wait for the next look.
constexpr int kKnocksPerLook = 32;
// How long a later copy waits for the running copy to answer before it ends on its own: long
// enough for a game that is merely slow on a loaded machine to reach its next look.
constexpr int kAnswerWaitMs = 2000;
// How often the running copy makes sure that its files are still the ones at their names.
constexpr auto kFileCheckPeriod = std::chrono::seconds(1);

class InstanceGuard {
 public:
  InstanceGuard() = default;
  ~InstanceGuard() { Release(); }
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;

  // Puts the guard's files in this folder rather than the user's own (see
  // ChooseGuardFolder), so that test programs running side by side use guards of their own. It
  // is taken as the runtime folder is (see RuntimeGuardFolder).
  void SetFolder(std::string folder) { chosenFolder_ = std::move(folder); }

  // False when a copy of this user's game already runs with the guard `name`: it has been asked
  // to come to the front, or named on standard error when it could not be. Otherwise true, and
  // this copy holds the guard from now on, or runs without one where no folder private to the
  // user can be had (which is said on standard error).
  bool Claim(const std::string& name);
  // Whether a later copy has asked this one to come to the front, among the requests this look
  // takes (at most kKnocksPerLook of those waiting). Each is answered. At most once in
  // kFileCheckPeriod, the look also puts back the guard's files where they were removed.
  bool TakeKnocks();
  void Release();

  // Whether this copy holds the guard.
  bool Holds() const { return lock_ >= 0; }
  // The open lock file and the listening socket this copy holds the guard with, or -1: a child
  // process forked without a new program closes them, so as not to hold the guard.
  int LockFile() const { return lock_; }
  int Socket() const { return socket_; }
  // The lock file and the socket of the guard last claimed (empty before).
  std::string LockPath() const { return FilePath(lockName_); }
  std::string SocketPath() const { return FilePath(socketName_); }

 private:
  // Which file a name held when it was looked at.
  struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
  };

  std::string FilePath(const std::string& name) const;
  int OpenLockFile() const;
  static FileId IdOf(int fd);
  FileId IdAtName(const std::string& name) const;
  void Hold();
  void Listen();
  void KeepFiles();

  std::string chosenFolder_;
  GuardFolder folder_;
  std::string folderPath_, lockName_, socketName_;
  // The socket's address, through the folder's handle where it can be (SocketAddressIn).
  sockaddr_un address_{};
  bool addressed_ = false;
  int lock_ = -1;
  int socket_ = -1;
  FileId lockId_, socketId_;
  std::chrono::steady_clock::time_point lastCheck_;
  bool saidNoSocket_ = false;
};

}  // namespace zv
