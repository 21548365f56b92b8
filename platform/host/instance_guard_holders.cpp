#include "platform/host/instance_guard_holders.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace zv {
namespace {

// The states the system gives Unix sockets (numbered as for TCP): a socket that has a name
// and listens, and one that has a name (or none) and does not.
constexpr int kStateListening = 10;
constexpr int kStateUnconnected = 7;

// Closes the descriptor when the listing is done, whichever way.
struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

// Where a listed socket stands against what was known of its name so far: a socket being
// closed and another taking its name may both be listed, and the strongest claim of ours
// counts, so that a copy of ours is never missed.
GuardHolder Stronger(GuardHolder a, GuardHolder b) {
  return static_cast<int>(a) > static_cast<int>(b) ? a : b;
}

}  // namespace

std::optional<std::vector<GuardHolder>> ListGuardHolders(const std::vector<std::string>& names,
                                                         uid_t ours) {
  const Descriptor list(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
  if (list.fd < 0) return std::nullopt;

  struct {
    nlmsghdr header;
    unix_diag_req request;
  } ask{};
  ask.header.nlmsg_len = sizeof ask;
  ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  ask.request.sdiag_family = AF_UNIX;
  // Connected sockets (every knock among them) are left out: a name belongs to a socket that
  // listens or waits to.
  ask.request.udiag_states = (1u << kStateListening) | (1u << kStateUnconnected);
  ask.request.udiag_show = UDIAG_SHOW_NAME | UDIAG_SHOW_UID;
  if (send(list.fd, &ask, sizeof ask, 0) != static_cast<ssize_t>(sizeof ask)) return std::nullopt;

  std::vector<GuardHolder> holders(names.size(), GuardHolder::kNobody);
  // The system sends the list in parts of at most 32 KiB.
  std::vector<char> buffer(64 * 1024);
  for (;;) {
    // A part longer than the buffer says so, and cannot be read whole.
    const ssize_t got = recv(list.fd, buffer.data(), buffer.size(), MSG_TRUNC);
    if (got <= 0 || static_cast<std::size_t>(got) > buffer.size()) return std::nullopt;
    int left = static_cast<int>(got);
    for (auto* h = reinterpret_cast<nlmsghdr*>(buffer.data()); NLMSG_OK(h, left);
         h = NLMSG_NEXT(h, left)) {
      if (h->nlmsg_type == NLMSG_DONE) return holders;
      if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
          h->nlmsg_len < NLMSG_LENGTH(sizeof(unix_diag_msg)))
        return std::nullopt;  // an error, or a list this program cannot read
      const auto* socketInfo = static_cast<const unix_diag_msg*>(NLMSG_DATA(h));
      // Sockets of the other kinds have names of their own: a datagram socket of the same
      // name takes nothing from a stream socket.
      if (socketInfo->udiag_type != SOCK_STREAM) continue;
      const char* name = nullptr;
      std::size_t nameLength = 0;
      std::optional<std::uint32_t> owner;
      int attributesLeft = static_cast<int>(h->nlmsg_len - NLMSG_LENGTH(sizeof(unix_diag_msg)));
      for (auto* a = reinterpret_cast<const rtattr*>(socketInfo + 1); RTA_OK(a, attributesLeft);
           a = RTA_NEXT(a, attributesLeft)) {
        if (a->rta_type == UNIX_DIAG_NAME) {
          name = static_cast<const char*>(RTA_DATA(a));
          nameLength = RTA_PAYLOAD(a);
        } else if (a->rta_type == UNIX_DIAG_UID && RTA_PAYLOAD(a) >= sizeof(std::uint32_t)) {
          std::uint32_t uid;
          std::memcpy(&uid, RTA_DATA(a), sizeof uid);
          owner = uid;
        }
      }
      // An abstract name starts with a zero byte.
      if (name == nullptr || nameLength < 1 || name[0] != '\0') continue;
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].size() != nameLength - 1 ||
            std::memcmp(names[i].data(), name + 1, nameLength - 1) != 0)
          continue;
        // A system too old to say who owns a socket cannot tell ours from another user's.
        if (!owner) return std::nullopt;
        GuardHolder holder = GuardHolder::kOther;
        if (*owner == ours)
          holder = socketInfo->udiag_state == kStateListening ? GuardHolder::kOursRunning
                                                              : GuardHolder::kOursDeciding;
        holders[i] = Stronger(holders[i], holder);
      }
    }
  }
}

}  // namespace zv
