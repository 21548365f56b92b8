/*
 * Accepts the current video driver when the user named one, and otherwise refuses none at all or
 * any of three listed drivers.
 */
#include "platform/host/video_driver_choice.h"

#include <string_view>

namespace zv {

bool AcceptVideoDriver(const char* current, const char* named) {
  if (named != nullptr && *named != '\0') return true;  // the user's choice stands
  // Must come before the loop, where comparing with a null pointer would be undefined.
  if (current == nullptr) return false;
  constexpr std::string_view kUnseen[] = {"offscreen", "dummy", "evdev"};
  for (std::string_view unseen : kUnseen)
    if (unseen == current) return false;
  return true;
}

}  // namespace zv
