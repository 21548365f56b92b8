#pragma once
// What the test's virtual X server shows, asked of the server itself.
#include <sys/types.h>

#include <string>
#include <vector>

// A window shown on the test's server: its title, and the process of the program that says it
// made it (0 when it does not say).
struct ShownWindow {
  std::string title;
  long pid = 0;
};
// The windows shown on the test's server: with no window manager, the root's mapped children.
std::vector<ShownWindow> ShownWindows();
// Whether a window that the process says it made is shown.
bool ShowsWindowOf(pid_t pid);
