// Formatted strings into the callers' fixed buffers; a result too long for its buffer is cut
// there, never written past it.
#include <cstdarg>
#include <cstdio>

#include "platform/system/zv_system.h"

namespace {

constexpr int kStringSize = 256;
constexpr int kShortStringSize = 32;

}  // namespace

void zvSystem::FormatString(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, kStringSize, format, args);
  va_end(args);
}

void zvSystem::FormatShortString(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, kShortStringSize, format, args);
  va_end(args);
}
