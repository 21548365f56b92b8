// The program's folder, the error box and the one-time shutdown.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/draw/zv_draw.h"
#include "platform/host/host.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"

namespace {

char ExeFolderBuffer[256];
constexpr int kErrorTextSize = 256;

// Cuts a UTF-8 text to at most maxBytes bytes without splitting a character.
std::string CutUtf8(std::string text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

const char* zvSystem::GetExeFolder() {
  const std::string folder = zv::CurrentHost().ExeFolder();
  std::snprintf(ExeFolderBuffer, sizeof ExeFolderBuffer, "%s", folder.c_str());
  return ExeFolderBuffer;
}

int zvSystem::ShowError(const char* caption, const char* message, long) {
  const std::string text = CutUtf8(std::string(caption) + " : " + message, kErrorTextSize - 1);
  ErrorBeep();
  zv::CurrentHost().ShowMessageBox("エラー発生", text);
  ErrorShown = 1;
  return 0;
}

// The box itself draws the player's attention; there is no separate beep on this desktop.
void zvSystem::ErrorBeep() {}

int zvSystem::Shutdown() {
  if (ShutdownDone == 1) return 1;
  ShutdownDone = 1;
  ReleaseCursorClip();
  zvDraw::FreeFontBuffer();
  zvSound::ReleaseAll();
  zvDraw::ReleaseAll();
  zv::CurrentHost().ReleaseSingleInstance();
  if (CloseState == 0) PostAppMessage({WM_CLOSE, 0, 0});
  CloseState = 2;
  return 1;
}
