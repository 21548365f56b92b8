/*
 * Pauses by handing the whole wait to the current host's sleep.
 */
#include "platform/system/sleep.h"

#include "platform/host/host.h"

void Sleep(std::uint32_t milliseconds) {
  zv::CurrentHost().SleepMilliseconds(milliseconds);
}
