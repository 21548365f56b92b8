#include "platform/host/instance_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace zv {
namespace {

using Clock = std::chrono::steady_clock;

// Room for every copy a user could start while the running one is busy; those that find no
// room try again until they give up.
constexpr int kRequestQueue = 256;
// How long a later copy waits before it tries again to reach a running copy that is not
// listening yet (still starting) or whose queue is full.
constexpr auto kRetryPause = std::chrono::milliseconds(10);

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stderr);
}

enum class Knock {
  kNotReached,  // no one took the request: not listening (yet), or the queue is full
  kAnswered,    // the running copy answered: it comes to the front
  kNoAnswer,    // the request was taken, but no answer came in time
};

// Connects to the running copy's socket at `address`, which asks it to come to the front, and
// waits for its answer until `deadline`. Without an address, only waits a little before the
// next try at the lock.
Knock AskToComeForward(const sockaddr_un* address, Clock::time_point deadline) {
  const int fd = address ? socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0) : -1;
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(address), sizeof *address) == 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd answer{fd, POLLIN, 0};
    const int ready = poll(&answer, 1, static_cast<int>(std::max<long long>(left, 0)));
    char c = 0;
    const bool answered = ready > 0 && recv(fd, &c, 1, 0) == 1;
    close(fd);
    if (answered) return Knock::kAnswered;
    // A copy that let the guard go meanwhile closed the request unanswered: the lock may be
    // free now.
    return ready > 0 ? Knock::kNotReached : Knock::kNoAnswer;
  }
  if (fd >= 0) close(fd);
  std::this_thread::sleep_for(std::min<Clock::duration>(kRetryPause, deadline - Clock::now()));
  return Knock::kNotReached;
}

// The process id the running copy wrote into the lock file, or empty: it writes it once it
// holds the lock and clears it before it lets go.
std::string HolderPid(int lock) {
  char text[32] = {};
  const ssize_t n = pread(lock, text, sizeof text - 1, 0);
  if (n <= 0) return "";
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 && end != text ? std::to_string(pid) : "";
}

// Writes who holds the guard, for a later copy that gets no answer to name, and gives the file
// the sticky bit, which tells the system's cleaning of the runtime folder to leave it.
void MarkHeld(int lock) {
  (void)!fchmod(lock, S_ISVTX | S_IRUSR | S_IWUSR);
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(lock, 0) == 0) (void)!pwrite(lock, pid.data(), pid.size(), 0);
}

}  // namespace

std::string InstanceGuard::FilePath(const std::string& name) const {
  return name.empty() ? "" : folderPath_ + "/" + name;
}

int InstanceGuard::OpenLockFile() const {
  return openat(folder_.Handle(), lockName_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                0600);
}

InstanceGuard::FileId InstanceGuard::IdOf(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return {};
  return {st.st_dev, st.st_ino};
}

InstanceGuard::FileId InstanceGuard::IdAtName(const std::string& name) const {
  struct stat st {};
  if (fstatat(folder_.Handle(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return {st.st_dev, st.st_ino};
}

bool InstanceGuard::Claim(const std::string& name) {
  Release();
  folder_ =
      chosenFolder_.empty() ? GuardFolderFromEnvironment() : RuntimeGuardFolder(chosenFolder_);
  if (folder_.Handle() < 0) {
    Say("the single-instance guard has no folder of this user's own (" + folder_.Why() +
        "): the game runs without it");
    return true;
  }
  folderPath_ = folder_.Path();
  // The runtime folder is this machine's alone; a home may be shared between machines.
  const std::string stem = GuardFileStem(name, folder_.Local() ? "" : MachineName());
  lockName_ = stem + ".lock";
  socketName_ = stem + ".socket";
  addressed_ = SocketAddressIn(folder_.Handle(), folderPath_, socketName_, address_);

  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
  int lock = -1;
  Knock knock = Knock::kNotReached;
  for (;;) {
    if (lock < 0) lock = OpenLockFile();
    if (lock < 0) {
      Say(LockPath() + " cannot be opened (" + std::strerror(errno) +
          "): the game runs without a single-instance guard");
      return true;
    }
    if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
      // The file may have been removed, or another put in its place, since it was opened: a
      // lock on a file no longer at the name guards nothing.
      if (IdOf(lock) != IdAtName(lockName_)) {
        close(lock);
        lock = -1;
        continue;
      }
      lock_ = lock;
      Hold();
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      Say(LockPath() + " cannot be locked (" + std::strerror(errno) +
          "): the game runs without a single-instance guard");
      close(lock);
      return true;
    }
    // Another copy holds the lock. Once it has answered, it comes to the front and this copy
    // ends; a copy that let the guard go meanwhile leaves the lock to this one.
    knock = AskToComeForward(addressed_ ? &address_ : nullptr, deadline);
    if (knock == Knock::kAnswered) {
      close(lock);
      return false;
    }
    if (Clock::now() >= deadline) break;
  }
  const std::string pid = HolderPid(lock);
  const std::string runs =
      "a copy of the game already runs" + (pid.empty() ? "" : " (process " + pid + ")");
  Say(runs + (knock == Knock::kNoAnswer ? " and does not answer: this copy ends"
                                        : " but cannot be brought to the front: this copy ends"));
  close(lock);
  return false;
}

void InstanceGuard::Hold() {
  MarkHeld(lock_);
  lockId_ = IdOf(lock_);
  Listen();
  lastCheck_ = Clock::now();
}

void InstanceGuard::Listen() {
  int error = ENAMETOOLONG;
  if (addressed_) {
    // A socket left by a copy that ended without letting go is in the way; only the copy that
    // holds the lock ever makes or removes it.
    unlinkat(folder_.Handle(), socketName_.c_str(), 0);
    socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket_ >= 0 &&
        bind(socket_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) == 0 &&
        listen(socket_, kRequestQueue) == 0) {
      socketId_ = IdAtName(socketName_);
      return;
    }
    error = errno;
    if (socket_ >= 0) close(socket_);
    socket_ = -1;
  }
  // The guard still holds; later copies only cannot bring this one to the front.
  if (!saidNoSocket_)
    Say(SocketPath() + " cannot be listened on (" + std::strerror(error) +
        "): a later copy cannot bring this game to the front");
  saidNoSocket_ = true;
}

void InstanceGuard::KeepFiles() {
  lastCheck_ = Clock::now();
  // The lock file was removed (the system cleans the runtime folder of files it thinks
  // forgotten) or replaced: a later copy would lock the new file and run. A new file is made
  // and locked in its place, unless a copy has got there first.
  if (IdAtName(lockName_) != lockId_) {
    const int fresh = OpenLockFile();
    if (fresh < 0 || flock(fresh, LOCK_EX | LOCK_NB) != 0 || IdOf(fresh) != IdAtName(lockName_)) {
      if (fresh >= 0) close(fresh);
      return;
    }
    close(lock_);
    lock_ = fresh;
    MarkHeld(lock_);
    lockId_ = IdOf(lock_);
  }
  // With the lock at its name, a socket missing there is made again.
  if (socket_ >= 0 && IdAtName(socketName_) != socketId_) {
    close(socket_);
    socket_ = -1;
    Listen();
  }
}

bool InstanceGuard::TakeKnocks() {
  if (lock_ >= 0 && Clock::now() - lastCheck_ >= kFileCheckPeriod) KeepFiles();
  bool asked = false;
  for (int taken = 0; socket_ >= 0 && taken < kKnocksPerLook; ++taken) {
    const int peer = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) break;
    // The answer lets the later copy end quietly. It may have given up and gone already, which
    // must not end this copy.
    (void)!send(peer, "y", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    close(peer);
    asked = true;
  }
  return asked;
}

void InstanceGuard::Release() {
  if (socket_ >= 0) {
    close(socket_);
    // Only the socket this copy made: a copy that runs now may have made its own at the name.
    if (IdAtName(socketName_) == socketId_) unlinkat(folder_.Handle(), socketName_.c_str(), 0);
  }
  socket_ = -1;
  // Closing the lock file lets go of the lock, once it no longer names this copy. The file
  // stays: a copy may be about to lock it.
  if (lock_ >= 0) {
    (void)!ftruncate(lock_, 0);
    close(lock_);
  }
  lock_ = -1;
  folder_.Close();
  lockId_ = socketId_ = {};
}

}  // namespace zv
