#include "platform/host/instance_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/host/instance_guard_folder.h"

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

std::string MachineName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "unknown";
  return name;
}

// The socket's address; false when the path is longer than an address holds.
bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.data(), path.size());
  return true;
}

// Connects to the running copy's socket, which asks it to come to the front, and waits for its
// answer until `deadline`. False when it did not answer: it is not listening (yet), its queue is
// full, it let the guard go meanwhile, or the time is up.
bool AskToComeForward(const std::string& path, Clock::time_point deadline) {
  sockaddr_un address;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd >= 0 && SocketAddress(path, address) &&
      connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd answer{fd, POLLIN, 0};
    char c = 0;
    const bool answered = poll(&answer, 1, static_cast<int>(std::max<long long>(left, 0))) > 0 &&
                          recv(fd, &c, 1, 0) == 1;
    close(fd);
    return answered;
  }
  if (fd >= 0) close(fd);
  std::this_thread::sleep_for(std::min<Clock::duration>(kRetryPause, deadline - Clock::now()));
  return false;
}

// The process id the running copy wrote into the lock file, or empty.
std::string HolderPid(int lock) {
  char text[32] = {};
  const ssize_t n = pread(lock, text, sizeof text - 1, 0);
  if (n <= 0) return "";
  char* end = nullptr;
  const long pid = std::strtol(text, &end, 10);
  return pid > 0 && end != text ? std::to_string(pid) : "";
}

}  // namespace

bool InstanceGuard::Claim(const std::string& name) {
  Release();
  GuardFolder folder;
  if (folder_.empty()) {
    folder = GuardFolderFromEnvironment();
  } else {
    folder.why = UntrustedFolderReason(folder_);
    if (folder.why.empty()) folder.path = folder_;
  }
  if (folder.path.empty()) {
    Say("the single-instance guard has no folder of this user's own (" + folder.why +
        "): the game runs without it");
    return true;
  }
  const std::string stem = GuardFileStem(folder.path, name, MachineName());
  lockPath_ = folder.path + "/" + stem + ".lock";
  socketPath_ = folder.path + "/" + stem + ".socket";
  const int lock = open(lockPath_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock < 0) {
    Say(lockPath_ + " cannot be opened (" + std::strerror(errno) +
        "): the game runs without a single-instance guard");
    return true;
  }

  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
  for (;;) {
    if (flock(lock, LOCK_EX | LOCK_NB) == 0) {
      lock_ = lock;
      Hold();
      return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      Say(lockPath_ + " cannot be locked (" + std::strerror(errno) +
          "): the game runs without a single-instance guard");
      close(lock);
      return true;
    }
    // Another copy holds the lock. Once it has answered, it comes to the front and this copy
    // ends; a copy that let the guard go meanwhile leaves the lock to this one.
    if (AskToComeForward(socketPath_, deadline)) {
      close(lock);
      return false;
    }
    if (Clock::now() >= deadline) break;
  }
  const std::string pid = HolderPid(lock);
  Say("a copy of the game already runs" + (pid.empty() ? "" : " (process " + pid + ")") +
      " and does not answer: this copy ends");
  close(lock);
  return false;
}

void InstanceGuard::Hold() {
  // Who holds the guard, for a later copy that gets no answer to name.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(lock_, 0) == 0) (void)!pwrite(lock_, pid.data(), pid.size(), 0);

  // A socket left by a copy that ended without letting go is in the way; only the copy that
  // holds the lock ever makes or removes it.
  sockaddr_un address;
  if (!SocketAddress(socketPath_, address)) return;
  unlink(socketPath_.c_str());
  socket_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket_ >= 0 &&
      (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
       listen(socket_, kRequestQueue) != 0)) {
    // The guard still holds; later copies only cannot bring this one to the front.
    close(socket_);
    socket_ = -1;
  }
}

bool InstanceGuard::TakeKnocks() {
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
    unlink(socketPath_.c_str());
  }
  socket_ = -1;
  // Closing the lock file lets go of the lock. The file stays: a copy may be about to lock it.
  if (lock_ >= 0) close(lock_);
  lock_ = -1;
}

}  // namespace zv
