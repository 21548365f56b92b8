// Polled key states, the numbered wait timers and the (absent) joysticks.
#include "platform/host/host.h"
#include "platform/platform_state.h"
#include "platform/system/zv_system.h"

namespace {

constexpr int kWaitCount = 11;                       // numbered 1 to 11
constexpr std::uint32_t kUnsetDeadline = 999999999;  // the mark of a wait never set
std::uint32_t WaitDeadlines[kWaitCount + 1];
// Whether each wait was set: the deadline alone cannot say, since the millisecond clock
// passes 999999999 after eleven and a half days.
bool WaitSet[kWaitCount + 1];

int JoystickX[2], JoystickY[2];

}  // namespace

void ResetWaitState() {
  for (int i = 0; i <= kWaitCount; ++i) {
    WaitDeadlines[i] = kUnsetDeadline;
    WaitSet[i] = false;
  }
}

void zvSystem::PollKey(int virtualKey, int* state) {
  if (zv::CurrentHost().IsKeyDown(virtualKey))
    *state = (*state != 0) ? 3 : 1;
  else
    *state = (*state == 1 || *state == 3) ? 2 : 0;
  // Keys are dead while a screen transition runs.
  if (TransitionStep != 0) *state = 0;
}

int zvSystem::Init() {
  for (int i = 1; i <= kWaitCount; ++i) {
    WaitDeadlines[i] = kUnsetDeadline;
    WaitSet[i] = false;
  }
  ClearKeyInput();
  SetSysKeyMode(0);
  if (FullScreen) ClipCursorToScreen();
  return 1;
}

int zvSystem::SetWait(int number, int milliseconds) {
  if (number < 1 || number > 10) return ShowError("zvSystem::SetWait", "ウェイトNoが範囲外です");
  WaitDeadlines[number] =
      zv::CurrentHost().Milliseconds() + static_cast<std::uint32_t>(milliseconds);
  WaitSet[number] = true;
  return 1;
}

int zvSystem::IsWaitOver(int number) {
  // Only the eleven waits exist; any other number reads as a wait never set.
  if (number < 1 || number > kWaitCount || !WaitSet[number]) return 0;
  // Compared across the clock's wrap: a deadline up to 24 days ahead is still ahead.
  const std::uint32_t now = zv::CurrentHost().Milliseconds();
  return static_cast<std::int32_t>(now - WaitDeadlines[number]) >= 0 ? 1 : 0;
}

void zvSystem::SetSysKeyMode(int mode) {
  SysKeyMode = mode;
}
void zvSystem::ClearKeyInput() {
  LastKey = 0;
}

// The game detects joysticks but never plays with them; they read as absent.
void zvSystem::InitJoysticks() {
  ReadJoysticks();
}
void zvSystem::ReadJoysticks() {
  for (int i = 0; i < 2; ++i) JoystickX[i] = JoystickY[i] = 0;
}
