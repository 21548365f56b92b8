#pragma once
// Which of the display's drivers the program may show its window with.

namespace zv {

// True when the driver `current` shows a window to a person, or when the user named the
// driver to use (`named`, from SDL_VIDEODRIVER; null or empty when not named). The drivers
// that draw into memory only are what is left when there is no display: a game started there
// would run unseen.
bool AcceptVideoDriver(const char* current, const char* named);

}  // namespace zv
