// Keys the tests press on their shared virtual X server are let go whatever became of the
// window they were sent to: a key left held would be held in every window the later tests open.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "program_process.h"
#include "xvfb_server.h"

// After the test framework, whose names the X headers' macros (None among them) would replace.
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;

// A plain window of the test's own on its server, shown and able to take the keyboard's focus.
class TestWindow {
 public:
  explicit TestWindow(Display* display) : display_(display) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 10, 10, 100, 100, 0, 0, 0);
    XSelectInput(display_, window_, StructureNotifyMask);
    XMapWindow(display_, window_);
    XEvent event;
    do XNextEvent(display_, &event);
    while (event.type != MapNotify);
  }
  ~TestWindow() { Destroy(); }
  std::string Id() const { return std::to_string(window_); }
  void Destroy() {
    if (window_ == 0) return;
    XDestroyWindow(display_, window_);
    XSync(display_, False);
    window_ = 0;
  }

 private:
  Display* display_;
  Window window_ = 0;
};

class HeldKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
    display_ = XOpenDisplay(StartXvfb().c_str());
    ASSERT_NE(display_, nullptr);
  }
  void TearDown() override {
    ReleaseHeldKeys();
    if (display_) XCloseDisplay(display_);
  }

  // Whether the server has the key down now.
  bool Down(const char* key) {
    char keys[32];
    XQueryKeymap(display_, keys);
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key));
    return code != 0 && (keys[code / 8] >> (code % 8) & 1) != 0;
  }
  // Waits a little for the server to take in what xdotool sent on its own connection.
  bool BecomesDown(const char* key, bool down) {
    return WaitUntil([&] { return Down(key) == down; }, 10s);
  }

  Display* display_ = nullptr;
};

TEST_F(HeldKeysTest, AKeyIsLetGoEvenWhenItsWindowHasGone) {
  TestWindow window(display_);
  const std::string id = window.Id();
  SendKey(id, "keydown", "Escape");
  ASSERT_TRUE(BecomesDown("Escape", true)) << "the key press reached the server";
  // The key ended the program whose window it was.
  window.Destroy();
  SendKey(id, "keyup", "Escape");
  EXPECT_TRUE(BecomesDown("Escape", false)) << "Escape is still held on the server";
}

TEST_F(HeldKeysTest, KeysStillHeldWhenTheTestsProgramEndsAreLetGo) {
  TestWindow window(display_);
  {
    ProgramProcess program("/bin/true", {});
    ASSERT_TRUE(program.Started());
    // A test that stops between a press and its release (a failed assertion) ends here.
    SendKey(window.Id(), "keydown", "Right");
    SendKey(window.Id(), "keydown", "shift");
    ASSERT_TRUE(BecomesDown("Right", true) && BecomesDown("Shift_L", true));
  }
  EXPECT_TRUE(BecomesDown("Right", false)) << "Right is still held on the server";
  EXPECT_TRUE(BecomesDown("Shift_L", false)) << "Shift is still held on the server";
}

}  // namespace
