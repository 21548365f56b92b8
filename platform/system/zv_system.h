#pragma once
// System services: state reset, instance guard, keys, waits, folder, error box, shutdown,
// cursor clip, formatted strings and the frame limiter.
#include <cstdint>

class zvSystem {
 public:
  static void InitState();
  static int CheckSingleInstance(const char* title);
  static void ResetFrameClock();
  static void SetActive(int flag);
  static void EnableIME(int flag);

  // The cursor clip (kept as state: this configuration never clips the cursor).
  static void ClipCursorRect(int left, int top, int right, int bottom);
  static void UnclipCursor();
  static void ReleaseCursorClip();
  static int IsCursorClipped();
  static void ClipCursorToScreen();

  static void PollKey(int virtualKey, int* state);
  static int Init();
  static int SetWait(int number, int milliseconds);
  static int IsWaitOver(int number);
  static void SetSysKeyMode(int mode);
  static void ClearKeyInput();
  static void InitJoysticks();
  static void ReadJoysticks();
  static const char* GetExeFolder();
  static int ShowError(const char* caption, const char* message, long code = 0);
  static void ErrorBeep();
  static int Shutdown();

  static void FormatString(char* buffer, const char* format, ...);       // 256-byte buffer
  static void FormatShortString(char* buffer, const char* format, ...);  // 32-byte buffer

  // The frame limiter of the earlier edition's loop (the other edition paces by the present).
  static int SetFrameRate(int rate);
  static int FrameDue();
};
