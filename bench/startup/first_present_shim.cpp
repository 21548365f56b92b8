// Preloaded into a program whose start-up is measured: when the program's first picture has
// been handed to the display (the first SDL_UpdateWindowSurface or SDL_RenderPresent returns),
// it writes the monotonic clock, in nanoseconds, to the file descriptor named by
// ZV_FIRST_PRESENT_FD and ends the process at once.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void ReportAndEnd() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
  const char* fdText = std::getenv("ZV_FIRST_PRESENT_FD");
  if (fdText != nullptr) {
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%lld\n", ns);
    (void)!write(std::atoi(fdText), line, static_cast<std::size_t>(n));
  }
  _exit(0);
}

template <class Fn>
Fn Next(const char* name) {
  return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static const auto next = Next<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
  const int result = next(window);
  ReportAndEnd();
  return result;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  next(renderer);
  ReportAndEnd();
}

}  // extern "C"
