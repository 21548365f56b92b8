/*
 * Lists the windows currently viewable on the test's virtual X server by asking the server
 * directly. ShownWindows opens its own connection and walks the root window's direct children. It
 * keeps each one that is mapped and viewable, reading its WM name and its _NET_WM_PID property
 * when those are set. ShowsWindowOf scans that list for a process id. Each call opens and closes a
 * fresh connection, so each result is a snapshot taken at that moment.
 */
#include "shown_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "xvfb_server.h"

std::vector<ShownWindow> ShownWindows() {
  std::vector<ShownWindow> shown;
  Display* display = XOpenDisplay(StartXvfb().c_str());
  // When the connection cannot be opened, the result is an empty list.
  if (display == nullptr) return shown;
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  // Only the root's direct children are visited. The return value is not checked; on failure
  // children stays null and count stays 0, so the loop does not run.
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable)
      continue;
    // The entry is added before the name and pid are read, so a viewable window that sets neither
    // still appears, with an empty title and pid 0.
    ShownWindow& window = shown.emplace_back();
    XTextProperty name;
    if (XGetWMName(display, children[i], &name) && name.value != nullptr) {
      // Exactly nitems bytes are copied, so the text does not need a terminating null.
      window.title.assign(reinterpret_cast<const char*>(name.value), name.nitems);
      XFree(name.value);
    }
    Atom type;
    int format;
    unsigned long items, left;
    unsigned char* pid = nullptr;
    // Asks for one 32-bit item at offset 0, of type CARDINAL.
    if (XGetWindowProperty(display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &left, &pid) == Success &&
        pid != nullptr) {
      // Xlib hands back format-32 data as an array of long, so it is read as long rather than as a
      // 32-bit integer.
      if (items == 1 && format == 32) window.pid = *reinterpret_cast<const long*>(pid);
      XFree(pid);
    }
  }
  if (children != nullptr) XFree(children);
  XCloseDisplay(display);
  return shown;
}

bool ShowsWindowOf(pid_t pid) {
  // A window that states no pid has pid 0, so ShowsWindowOf(0) also matches every such window.
  for (const ShownWindow& w : ShownWindows())
    if (w.pid == pid) return true;
  return false;
}
