// The program entry: start-up, the window and the message loop that runs one frame whenever no
// message is waiting; and the window procedure that turns messages into platform state.
#include "platform/system/win_main.h"

#include "platform/build_config.h"
#include "platform/crt_random.h"
#include "platform/draw/draw_surfaces.h"
#include "platform/draw/picture_loading.h"
#include "platform/draw/zv_draw_text.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/frame_loop.h"
#include "platform/system/game_entry.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"

namespace {

// A 16-bit word of a message parameter as a signed value.
int SignedWord(std::uintptr_t word) {
  const int v = static_cast<int>(word & 0xFFFF);
  return v >= 32768 ? v - 65536 : v;
}

// Without a display there is no screen to draw on: the program says so and stops, rather than
// run a game nobody can see.
int NoScreen() {
  zvSystem::ShowError("zvDraw::Screen", "DirectDrawが使用できません");
  return 1;
}

void DestroyMainWindow() {
  zv::CurrentHost().DestroyMainWindow();
  MainWindow = 0;
  WindowProc(WM_DESTROY, 0, 0);
}

}  // namespace

int WinMain(zv::Host& host) {
  zv::SetCurrentHost(&host);
  zvSystem::InitState();
  if constexpr (zvbuild::kEdition.frameLimiter) FrameLimiterStartup();
  // Only a copy that can show its window claims the guard: one that is bound to fail must not
  // make a copy started meanwhile step aside.
  if (!host.OpenDisplay()) return NoScreen();
  if (!zvSystem::CheckSingleInstance(kWindowTitle)) return 0;

  if constexpr (!kFullScreenBuild) {
    // A window configuration: an ordinary window that keeps running while inactive. A
    // full-screen build keeps the start-up values: full screen, and no frames while inactive.
    WindowFlags = 3;
    FullScreen = 0;
    DefaultWidth = kClientWidth;
    DefaultHeight = kClientHeight;
    ClipCursorMode = 0;
  }

  // The pictures are decoded, and the font and the list of installed faces read, on worker
  // threads while the window and the screen are set up; the loading waits for them. Not
  // sooner: once the program has a second thread, the C library locks every character read
  // from a file, and the display's set-up reads a large file a character at a time. The
  // decoding's workers come first: making a thread waits while another thread opens a library.
  StartLoadingAssets();
  StartFontSetUp();
  if (!host.CreateMainWindow(kWindowTitle, kClientWidth, kClientHeight)) {
    zv::EndDecodingAhead();
    host.ReleaseSingleInstance();
    return NoScreen();
  }
  MainWindow = 1;

  SeedRand(host.WallClockSeconds());
  zvSystem::EnableIME(0);
  LoadAssets();
  if (GetBackSurface() == nullptr) {
    // zvDraw::Screen has shown why; a game without surfaces cannot draw a single frame.
    zvSystem::Shutdown();
    host.DestroyMainWindow();
    MainWindow = 0;
    return 1;
  }

  zvSystem::ResetFrameClock();
  for (;;) {
    zv::Message m;
    if (PeekAppMessage(m)) {
      if (m.id == WM_QUIT) break;
      WindowProc(m.id, m.wParam, m.lParam);
      continue;
    }
    if (AppActive == 0 && (WindowFlags & 2) == 0) {
      host.WaitMessage();
      continue;
    }
    RunIdlePass();
  }
  return 0;
}

std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  zv::Host& host = zv::CurrentHost();
  const auto lp = static_cast<std::uintptr_t>(lParam);
  switch (message) {
    case WM_MOVE:
      WindowX = SignedWord(lp);
      WindowY = SignedWord(lp >> 16);
      PresentDestRect = {WindowX, WindowY, WindowX + ScreenWidth, WindowY + ScreenHeight};
      if (ClipCursorMode) zvSystem::ClipCursorToScreen();
      return 0;
    case WM_CLOSE:
      if (CloseState == 0) CloseState = 1;
      if (CloseState < 2) zvSystem::Shutdown();
      DestroyMainWindow();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_ACTIVATEAPP:
      if (wParam == 0) {
        zvSystem::SetActive(0);
        if (CursorShown == 0) {
          host.SetCursorVisible(true);
          CursorShown = 1;
        }
        if (ClipCursorMode) zvSystem::UnclipCursor();
      } else {
        zvSystem::SetActive(1);
        // The time spent inactive does not count into the next frame.
        zvSystem::ResetFrameClock();
        if (ClipCursorMode) zvSystem::ClipCursorToScreen();
      }
      return 0;
    case WM_SETCURSOR:
      if (FullScreen) {
        host.SetCursorVisible(false);
        return 1;
      }
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      // Alt combinations, F10 and Alt+F4 do nothing in the game.
      if (SysKeyMode == 0) return 0;
      if (SysKeyMode == 2 && wParam == VK_MENU) return 0;
      OnKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_KEYUP:
      if (static_cast<int>(wParam) == LastKey) LastKey = 0;
      return 0;
    case WM_SYSCOMMAND:
      return 0;  // no screen saver while the game runs; nothing else arrives here
    case WM_MOUSEMOVE:
      MouseX = static_cast<unsigned>(lp & 0xFFFF);
      MouseY = static_cast<unsigned>((lp >> 16) & 0xFFFF);
      return 0;
    case WM_LBUTTONDOWN:
      MouseLeftDown = 1;
      return 0;
    case WM_LBUTTONUP:
      MouseLeftDown = 0;
      return 0;
    case WM_RBUTTONDOWN:
      MouseRightDown = 1;
      return 0;
    case WM_RBUTTONUP:
      MouseRightDown = 0;
      return 0;
    case WM_LBUTTONDBLCLK:
      return 0;
    case WM_RBUTTONDBLCLK:
      if (ClipCursorMode) {
        if (zvSystem::IsCursorClipped())
          zvSystem::UnclipCursor();
        else
          zvSystem::ClipCursorToScreen();
      }
      return 0;
    case MM_MCINOTIFY:
      // The tune reached its end: restart it if the sequencer says it has really stopped.
      if (wParam == MCI_NOTIFY_SUCCESSFUL && MidiOpen) {
        char reply[32] = {};
        SendMciString("status midi mode", reply, sizeof reply);
        if (reply[0] == 's' && reply[1] == 't') zvSound::OnMidiNotify();
      }
      return 0;
    default:
      return 0;
  }
}
