// Virtual keys made of several physical keys.
#include "platform/host/virtual_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The virtual key that both physical keys below stand for; every case checks only this one virtual
// key.
constexpr int kVkShift = 0x10;
constexpr int kLeftShift = 225, kRightShift = 229;  // any two distinct physical keys

// One event fed to the keyboard and what must follow it: keyUpSent is compared only for releases,
// since Press returns nothing checked, and downAfter is IsDown of the virtual key after the step.
struct Step {
  bool press;
  int physical;
  bool keyUpSent;  // for a release: whether the virtual key's key-up goes out
  bool downAfter;
};

// The virtual key stays down while any of its physical keys is held, and Release returns true only
// when the last held one goes up. A repeated press of the same physical key counts once, so a
// single release ends it. A release with nothing held still returns true.
TEST(VirtualKeyboardTest, AVirtualKeyComesUpWithTheLastOfItsKeys) {
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"one key", {{true, kLeftShift, false, true}, {false, kLeftShift, true, false}}},
      {"left released while right is held",
       {{true, kLeftShift, false, true},
        {true, kRightShift, false, true},
        {false, kLeftShift, false, true},
        {false, kRightShift, true, false}}},
      {"released in the order pressed, then pressed again",
       {{true, kRightShift, false, true},
        {true, kLeftShift, false, true},
        {false, kRightShift, false, true},
        {false, kLeftShift, true, false},
        {true, kLeftShift, false, true}}},
      {"auto-repeat of one key does not hold it down twice",
       {{true, kLeftShift, false, true},
        {true, kLeftShift, false, true},
        {false, kLeftShift, true, false}}},
      {"a release of a key never seen going down still sends its key-up",
       {{false, kRightShift, true, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh keyboard for each case, so keys held at the end of one case cannot hold the virtual
    // key down in the next.
    zv::VirtualKeyboard keys;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& s = c.steps[i];
      if (s.press)
        keys.Press(s.physical, kVkShift);
      else
        EXPECT_EQ(keys.Release(s.physical, kVkShift), s.keyUpSent);
      EXPECT_EQ(keys.IsDown(kVkShift), s.downAfter);
    }
  }
}

// ReleaseAll drops every held key at once. A later release of a key that was held then behaves
// like a release of a key never pressed: the key-up goes out and nothing is left down.
TEST(VirtualKeyboardTest, LosingTheKeyboardLetsEveryKeyGo) {
  zv::VirtualKeyboard keys;
  keys.Press(kLeftShift, kVkShift);
  keys.Press(kRightShift, kVkShift);
  keys.Press(80, 'A');
  keys.ReleaseAll();
  EXPECT_FALSE(keys.IsDown(kVkShift));
  EXPECT_FALSE(keys.IsDown('A'));
  // The keys held then come up later without holding anything.
  EXPECT_TRUE(keys.Release(kLeftShift, kVkShift));
  EXPECT_FALSE(keys.IsDown(kVkShift));
}

// Keys of different virtual keys do not hold each other.
TEST(VirtualKeyboardTest, DifferentVirtualKeysAreIndependent) {
  // Shift stays held while 'A' is released, yet 'A' sends its key-up at once because the count of
  // held keys is kept per virtual key.
  zv::VirtualKeyboard keys;
  keys.Press(kLeftShift, kVkShift);
  keys.Press(80, 'A');
  EXPECT_TRUE(keys.Release(80, 'A'));
  EXPECT_FALSE(keys.IsDown('A'));
  EXPECT_TRUE(keys.IsDown(kVkShift));
}

}  // namespace
