// The error box of the real host.
//
// SDL shows the box from a child process that it forks, and waits for it. Such a child gets a
// copy of everything the program holds open: its connection to the display (which keeps the
// program's window on screen) and the single-instance guard (which sends every later copy
// away). The child lets go of the guard at once and is ended by the system when the program
// ends, however it ends, so that neither the box nor the window outlives the program.
#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iterator>

#include "platform/host/sdl_host.h"

namespace zv {
namespace {

// Set while a box is being shown, for the child forked meanwhile.
std::atomic<bool> gShowingBox{false};
// The guard's lock file and socket: the lock is held while any process has the file open.
int gBoxGuardFiles[2] = {-1, -1};
pid_t gBoxParent = 0;

// Runs in every child forked from the program, before the fork returns there.
void LetGoInBoxChild() {
  if (!gShowingBox.load()) return;
  for (const int fd : gBoxGuardFiles)
    if (fd >= 0) close(fd);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The program may have ended before the line above took effect.
  if (getppid() != gBoxParent) _exit(1);
}

// While the box waits for its button the program runs no frame, so the end request that SDL's
// handlers make of these signals would wait for the box: meanwhile the signals end the program
// as they end any other, and the box with it.
constexpr int kEndSignals[] = {SIGTERM, SIGINT};

}  // namespace

void SdlHost::ShowMessageBox(const std::string& title, const std::string& text) {
  static const bool childHandled = pthread_atfork(nullptr, nullptr, LetGoInBoxChild) == 0;
  (void)childHandled;
  gBoxGuardFiles[0] = guard_.LockFile();
  gBoxGuardFiles[1] = guard_.Socket();
  gBoxParent = getpid();
  struct sigaction byDefault = {}, kept[std::size(kEndSignals)] = {};
  byDefault.sa_handler = SIG_DFL;
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
    sigaction(kEndSignals[i], &byDefault, &kept[i]);
  gShowingBox = true;
  const int shown =
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), window_);
  gShowingBox = false;
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i)
    sigaction(kEndSignals[i], &kept[i], nullptr);
  if (shown != 0) std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
}

}  // namespace zv
