#pragma once
// Which virtual keys are down, from the physical keys behind them. Some virtual keys stand for
// more than one physical key (left and right Shift, left and right Ctrl, Enter and the keypad's
// Enter): such a key is down while any of its keys is down, and comes up with the last one.
#include <map>
#include <set>

namespace zv {

class VirtualKeyboard {
 public:
  // A physical key went down (auto-repeat included).
  void Press(int physicalKey, int virtualKey);
  // A physical key came up. True when its virtual key is now up, so that the key-up message
  // goes out; false while another of its keys is still held.
  bool Release(int physicalKey, int virtualKey);
  bool IsDown(int virtualKey) const { return down_.count(virtualKey) != 0; }
  // Every key up, as when the window loses the keyboard.
  void ReleaseAll() { down_.clear(); }

 private:
  std::map<int, std::set<int>> down_;  // virtual key -> its physical keys held
};

}  // namespace zv
