/*
 * Holds a mutex-guarded FIFO of messages the program posts to itself; PeekAppMessage hands these
 * out oldest first and polls the host only when none remain.
 */
#include "platform/system/message_queue.h"

#include <deque>
#include <mutex>

#include "platform/system/win_messages.h"

namespace {
std::mutex gMutex;
std::deque<zv::Message> gPosted;
}  // namespace

void PostAppMessage(const zv::Message& message) {
  std::lock_guard<std::mutex> lock(gMutex);
  gPosted.push_back(message);
}

void PostQuitMessage(int exitCode) {
  PostAppMessage({WM_QUIT, static_cast<std::uintptr_t>(exitCode), 0});
}

bool PeekAppMessage(zv::Message& out) {
  {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gPosted.empty()) {
      out = gPosted.front();
      gPosted.pop_front();
      return true;
    }
  }
  // The lock is released before polling the host, so posting threads never wait on it.
  return zv::CurrentHost().PollMessage(out);
}

void ClearAppMessages() {
  std::lock_guard<std::mutex> lock(gMutex);
  gPosted.clear();
}
