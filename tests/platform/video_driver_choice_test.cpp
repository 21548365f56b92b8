// The display drivers the program accepts to show its window with.
#include "platform/host/video_driver_choice.h"

#include <gtest/gtest.h>

namespace {

TEST(VideoDriverChoiceTest, OnlyADriverThatShowsTheWindowUnlessTheUserNamedOne) {
  const struct {
    const char* current;
    const char* named;
    bool accepted;
  } cases[] = {
      {"x11", nullptr, true},
      {"wayland", nullptr, true},
      {"KMSDRM", "", true},
      // What is left when there is no display: nobody would see the game.
      {"offscreen", nullptr, false},
      {"dummy", nullptr, false},
      {"evdev", "", false},
      {nullptr, nullptr, false},
      // Named by the user: taken as asked, whatever it is.
      {"offscreen", "offscreen", true},
      {"dummy", "dummy", true},
      {"x11", "x11", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.current ? c.current : "(none)") + " named " +
                 (c.named ? c.named : "(unset)"));
    EXPECT_EQ(zv::AcceptVideoDriver(c.current, c.named), c.accepted);
  }
}

}  // namespace
