#include "platform/host/host.h"

namespace zv {

Host* gCurrentHost = nullptr;

void SetCurrentHost(Host* host) {
  gCurrentHost = host;
}

}  // namespace zv
