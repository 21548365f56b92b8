#include <cassert>

#include "platform/host/host.h"

namespace zv {
namespace {
Host* gHost = nullptr;
}

Host& CurrentHost() {
  assert(gHost != nullptr && "no host set");
  return *gHost;
}

void SetCurrentHost(Host* host) {
  gHost = host;
}

}  // namespace zv
