// The earlier edition's frame limiter: lets a frame run only when a sixtieth of a second has
// passed since the last one. The other edition's loop paces by the vertical blank alone and
// never starts it.
#include "platform/draw/zv_draw.h"
#include "platform/host/host.h"
#include "platform/platform_state.h"
#include "platform/system/frame_loop.h"
#include "platform/system/zv_system.h"

namespace {
int LimiterOn = 0;
std::int64_t TicksPerFrame = 0;
std::int64_t LastDueCount = 0;
std::uint32_t LimiterBaseTime = 0;
}  // namespace

void ResetFrameLimiter() {
  LimiterOn = 0;
  TicksPerFrame = 0;
  LastDueCount = 0;
  LimiterBaseTime = 0;
}

// The host's millisecond clock is the only counter here, so the limiter counts milliseconds.
int zvSystem::SetFrameRate(int rate) {
  zv::Host& host = zv::CurrentHost();
  TicksPerFrame = rate > 0 ? 1000 / rate : 0;
  LastDueCount = host.Milliseconds();
  LimiterBaseTime = host.Milliseconds();
  LimiterOn = 1;
  return 1;
}

int zvSystem::FrameDue() {
  zv::Host& host = zv::CurrentHost();
  const std::int64_t counter = host.Milliseconds();
  const std::int64_t elapsed = counter - LastDueCount;
  if (elapsed < 0) {
    LastDueCount = counter;
    return 0;
  }
  if (LimiterOn && elapsed < TicksPerFrame) return 0;
  LastDueCount = counter;
  FrameSeconds = static_cast<float>(host.Milliseconds() - LimiterBaseTime) / 1000.0f;
  LimiterBaseTime = host.Milliseconds();
  return 1;
}

void FrameLimiterStartup() {
  zvSystem::SetFrameRate(60);
  // The scenes turn the blank wait back on every frame, so both waits apply from the first
  // frame on.
  zvDraw::SetVSync(0);
}
