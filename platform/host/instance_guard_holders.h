#pragma once
// Who holds the single-instance guard's names, read from the system's list of the Unix stream
// sockets of this network namespace. The list tells a socket's owner and whether it listens
// without knocking at it, so neither a full queue nor a name that refuses knocks can hide a
// copy of ours, and nothing another user does to a name can make it look like ours.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace zv {

enum class GuardHolder {
  kNobody,        // no stream socket has the name
  kOther,         // a socket of another user (or one whose owner cannot be told)
  kOursDeciding,  // a copy of ours that has the name and does not listen yet: it is still
                  // looking whether another copy runs
  kOursRunning,   // a copy of ours that listens on it: that copy runs
};

// The holders of these abstract socket names (each without its leading zero byte), one per
// name, as the system lists them for user `ours`; nothing when the system gives no such list
// or leaves the owners out of it.
std::optional<std::vector<GuardHolder>> ListGuardHolders(const std::vector<std::string>& names,
                                                         uid_t ours);

}  // namespace zv
