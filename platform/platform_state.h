#pragma once
// The platform's global state that the game reads and writes: window, frame clock, scene,
// mouse and keys, screen size and view, and the running screen transition.
#include <cstdint>

// --- window and frame loop ---------------------------------------------------------------
extern int MainWindow;        // 1 while the main window exists
extern int WindowX, WindowY;  // screen position of the client area (from WM_MOVE)
extern int AppActive;         // 1 while the application is active
extern int FullScreen;        // 1 = full-screen configuration, 0 = window
extern int WindowFlags;       // bit 0 not topmost, bit 1 run while inactive, bit 2 hidden
extern int DefaultWidth, DefaultHeight;
extern int ClipCursorMode;
extern int CursorShown;
extern int CursorClipped;
extern int CloseState;      // 0 open, 1 closing (WM_CLOSE), 2 shut down
extern float FrameSeconds;  // seconds of the previous frame
extern std::uint32_t FrameBaseTime;
extern int SceneNumber;  // 1 title, 2 stage 1, 3 stage 2, 6 stage 3, 4 ending
extern int PrevScene;
extern int SceneEntered;  // 1 during the first frame of a scene
extern int ReturnScene;
extern int BlinkOn;
extern std::uint32_t BlinkDeadline;
extern unsigned MouseX, MouseY;  // cursor in client pixels (unsigned 16-bit values)
extern int MouseLeftDown, MouseRightDown;
extern int LastKey;       // virtual-key code of the last key press
extern int SysKeyMode;    // 0: Alt combinations and F10 do nothing
extern int ShutdownDone;  // 1 once zvSystem::Shutdown has run
extern int ErrorShown;    // 1 after any error box

// --- screen --------------------------------------------------------------------------------
extern int ScreenWidth, ScreenHeight;
extern int DisplayBits;
struct ZvRect {
  int left, top, right, bottom;  // right and bottom exclusive
};
extern ZvRect ViewRect;
extern ZvRect PresentSrcRect;
extern ZvRect PresentDestRect;
extern int VSyncEnabled;

// --- the screen transition drawn by the present (its picture is sprite slot 1) -------------
extern int TransitionType;
extern int TransitionSteps;
extern int TransitionStep;
extern int TransitionDirection;  // -1 counting down, +1 counting up, 0 idle
extern int TransitionTileSlot;   // the tile strip of type 0

// Puts every platform value back to its program-start state (sprite table, waits, shutdown
// flag, queued messages, the losses of music already said and all of the above), so a test can
// start a fresh program in the same process. zvSystem::InitState resets only what the program
// itself resets at start-up.
void ResetPlatformState();
