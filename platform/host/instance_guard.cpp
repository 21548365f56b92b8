#include "platform/host/instance_guard.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>

namespace zv {
namespace {

// A name that refuses a knock, or whose queue is full, is tried again for a short while (a copy
// of ours may be between naming its socket and listening on it), then counts as held by
// something that is not a copy of ours.
constexpr int kKnockAttempts = 4;
constexpr int kKnockRetryMs = 25;

struct Address {
  explicit Address(const std::string& name) {
    addr.sun_family = AF_UNIX;
    const std::size_t n = std::min(name.size(), sizeof addr.sun_path - 1);
    std::memcpy(addr.sun_path + 1, name.data(), n);
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + n);
  }
  const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&addr); }
  sockaddr_un addr{};
  socklen_t length = 0;
};

int NewSocket() {
  return socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// Whether the process at the other end of a connected socket runs as this user. For a knock
// the system reports the owner of the listening socket, even before it has taken the knock.
bool PeerIsThisUser(int fd) {
  ucred cred{};
  socklen_t length = sizeof cred;
  return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) == 0 && length == sizeof cred &&
         cred.uid == geteuid();
}

// Knocks at whoever holds the name: true when that is a live copy of this user's game, which
// is asked to come to the front. Never blocks: a first copy held in a modal box takes no knocks
// for a while, but its long queue keeps room for them.
bool KnockAt(const Address& address) {
  for (int attempt = 0; attempt < kKnockAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kKnockRetryMs));
    const int knock = NewSocket();
    if (knock < 0) return false;
    if (connect(knock, address.Get(), address.length) == 0) {
      const bool ours = PeerIsThisUser(knock);
      if (ours) {
        const char msg[] = "raise";
        (void)!write(knock, msg, sizeof msg - 1);
      }
      close(knock);
      return ours;
    }
    const int error = errno;
    close(knock);
    if (error != ECONNREFUSED && error != EAGAIN) return false;
  }
  return false;
}

}  // namespace

std::string InstanceGuardAddress(const std::string& name, const std::string& tag, int place) {
  const std::string suffix = place > 0 ? ":" + std::to_string(place) : "";
  std::string address = name + ":" + std::to_string(geteuid()) + tag;
  // The place's number survives a name too long for a socket address.
  address.resize(std::min(address.size(), sizeof(sockaddr_un::sun_path) - 1 - suffix.size()));
  return address + suffix;
}

bool InstanceGuard::Claim(const std::string& name) {
  Release();
  for (int place = 0; place < kInstanceGuardPlaces; ++place) {
    const Address address(InstanceGuardAddress(name, tag_, place));
    const int fd = NewSocket();
    if (fd < 0) return true;  // no guard to be had; run rather than refuse
    if (bind(fd, address.Get(), address.length) == 0 && listen(fd, SOMAXCONN) == 0) {
      socket_ = fd;
      return true;
    }
    const bool taken = errno == EADDRINUSE;
    close(fd);
    if (!taken) return true;
    if (KnockAt(address)) return false;
  }
  return true;  // every place is held by others: run without a guard
}

bool InstanceGuard::TakeKnocks() {
  bool knocked = false;
  for (int taken = 0; socket_ >= 0 && taken < kKnocksPerLook; ++taken) {
    const int peer = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) break;
    knocked = knocked || PeerIsThisUser(peer);
    close(peer);
  }
  return knocked;
}

void InstanceGuard::Release() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
}

}  // namespace zv
