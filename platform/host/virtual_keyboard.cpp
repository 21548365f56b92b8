#include "platform/host/virtual_keyboard.h"

namespace zv {

void VirtualKeyboard::Press(int physicalKey, int virtualKey) {
  down_[virtualKey].insert(physicalKey);
}

bool VirtualKeyboard::Release(int physicalKey, int virtualKey) {
  const auto it = down_.find(virtualKey);
  // A key that went down before the window had the keyboard still comes up as a key-up.
  if (it == down_.end()) return true;
  it->second.erase(physicalKey);
  if (!it->second.empty()) return false;
  down_.erase(it);
  return true;
}

}  // namespace zv
