#include "platform/host/instance_guard.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/host/instance_guard_holders.h"

namespace zv {
namespace {

// Where knocks alone tell who holds a name, one that refuses a knock is tried again for a
// short while (a copy of ours may be between naming its socket and listening on it), then
// counts as held by something that is not a copy of ours.
constexpr int kKnockAttempts = 4;
constexpr int kKnockRetryMs = 25;
// How long a knock waits for room in a full queue. A first copy that another user floods with
// knocks still takes some at every look, and the knocks waiting for room get it in turn.
constexpr int kKnockWaitMs = 250;
// How many knocks can wait in a running copy's queue: room for every copy a user could start
// while the first is held in a modal box, and few enough that a knock of ours waits behind no
// more than a few looks' worth of another user's.
constexpr int kKnockQueue = 256;
// How long a copy sleeps before it looks again at a copy of ours still deciding.
constexpr int kPauseMs = 1;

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

enum class Knocked { kOurs, kNotOurs, kRefused };

// Knocks once at whoever listens on the name; a copy of ours that answers is asked to come to
// the front. Never waits long: a first copy held in a modal box takes no knocks for a while,
// but its long queue keeps room for them.
Knocked KnockAt(const Address& address) {
  const int knock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (knock < 0) return Knocked::kNotOurs;
  const timeval wait{0, kKnockWaitMs * 1000};
  setsockopt(knock, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  if (connect(knock, address.Get(), address.length) == 0) {
    const bool ours = PeerIsThisUser(knock);
    if (ours) {
      const char msg[] = "raise";
      (void)!write(knock, msg, sizeof msg - 1);
    }
    close(knock);
    return ours ? Knocked::kOurs : Knocked::kNotOurs;
  }
  const int error = errno;
  close(knock);
  return error == ECONNREFUSED ? Knocked::kRefused : Knocked::kNotOurs;
}

// Who holds the name, as knocks tell: only a listening socket of ours counts as ours, and it
// has been asked to come to the front.
GuardHolder HolderByKnocking(const Address& address) {
  for (int attempt = 0; attempt < kKnockAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kKnockRetryMs));
    switch (KnockAt(address)) {
      case Knocked::kOurs:
        return GuardHolder::kOursRunning;
      case Knocked::kNotOurs:
        return GuardHolder::kOther;
      case Knocked::kRefused:
        break;
    }
  }
  return GuardHolder::kOther;
}

// The guard's places for one claim, and who holds them.
class Places {
 public:
  Places(const std::string& name, const std::string& tag, bool useSocketList) {
    for (int place = 0; place < kInstanceGuardPlaces; ++place) {
      names_.push_back(InstanceGuardAddress(name, tag, place));
      addresses_.emplace_back(names_.back());
    }
    listed_ = useSocketList && ListGuardHolders(names_, geteuid()).has_value();
  }

  // Whether the system's list tells who holds the places; without it, knocks do.
  bool Listed() const { return listed_; }
  const Address& At(int place) const { return addresses_[place]; }

  GuardHolder HolderOf(int place) const {
    if (listed_) {
      if (auto holders = ListGuardHolders({names_[place]}, geteuid())) return (*holders)[0];
    }
    return HolderByKnocking(addresses_[place]);
  }

  // Who holds each place but `mine`.
  std::vector<GuardHolder> HoldersBut(int mine) const {
    if (listed_) {
      if (auto holders = ListGuardHolders(names_, geteuid())) return *holders;
      // The list failed this once: knocks still find a copy of ours that runs.
    }
    std::vector<GuardHolder> holders(kInstanceGuardPlaces, GuardHolder::kNobody);
    for (int place = 0; place < kInstanceGuardPlaces; ++place)
      if (place != mine && Held(place)) holders[place] = HolderByKnocking(addresses_[place]);
    return holders;
  }

  // Asks the copy of ours that runs at the place to come to the front. Where knocks tell who
  // holds a place, looking at it has asked already.
  void Raise(int place) const {
    if (listed_) (void)KnockAt(addresses_[place]);
  }

 private:
  // Whether anything has the place's name. A free name refuses knocks just as one whose
  // socket does not listen (yet), so knocks alone would wait in vain at every free place.
  bool Held(int place) const {
    const int fd = NewSocket();
    if (fd < 0) return true;
    const bool free = bind(fd, addresses_[place].Get(), addresses_[place].length) == 0;
    close(fd);
    return !free;
  }

  std::vector<std::string> names_;
  std::vector<Address> addresses_;
  bool listed_ = false;
};

}  // namespace

std::string InstanceGuardAddress(const std::string& name, const std::string& tag, int place) {
  const std::string suffix = place > 0 ? ":" + std::to_string(place) : "";
  std::string address = name + ":" + std::to_string(geteuid()) + tag;
  // The place's number survives a name too long for a socket address.
  address.resize(std::min(address.size(), sizeof(sockaddr_un::sun_path) - 1 - suffix.size()));
  return address + suffix;
}

InstanceGuard::InstanceGuard()
    : pause_([] { std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs)); }) {}

bool InstanceGuard::Claim(const std::string& name) {
  Release();
  const Places places(name, tag_, useSocketList_);

  // The first place nobody holds. A copy of ours at a place before it, running or deciding,
  // runs rather than this one (or gives way to one that does).
  int fd = -1;
  int mine = -1;
  for (int place = 0; place < kInstanceGuardPlaces; ++place) {
    fd = NewSocket();
    if (fd < 0) return true;  // no guard to be had; run rather than refuse
    if (bind(fd, places.At(place).Get(), places.At(place).length) == 0) {
      mine = place;
      break;
    }
    const bool taken = errno == EADDRINUSE;
    close(fd);
    fd = -1;
    if (!taken) return true;
    const GuardHolder holder = places.HolderOf(place);
    if (holder == GuardHolder::kOursRunning) places.Raise(place);
    if (holder == GuardHolder::kOursRunning || holder == GuardHolder::kOursDeciding) return false;
  }
  if (mine < 0) return true;  // every place is held by others: run without a guard
  // Where knocks alone tell, a copy can only be seen once it listens.
  if (!places.Listed() && listen(fd, kKnockQueue) != 0) {
    close(fd);
    return true;
  }

  // Every other place, until no copy of ours there is still deciding.
  for (;;) {
    const std::vector<GuardHolder> holders = places.HoldersBut(mine);
    bool deciding = false;
    for (int place = 0; place < kInstanceGuardPlaces; ++place) {
      if (place == mine) continue;
      const GuardHolder holder = holders[place];
      if (holder == GuardHolder::kOursRunning ||
          (holder == GuardHolder::kOursDeciding && place < mine)) {
        close(fd);
        if (holder == GuardHolder::kOursRunning) places.Raise(place);
        return false;
      }
      deciding = deciding || holder == GuardHolder::kOursDeciding;
    }
    if (!deciding) break;
    pause_();
  }
  if (places.Listed() && listen(fd, kKnockQueue) != 0) {
    close(fd);
    return true;
  }
  socket_ = fd;
  return true;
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
