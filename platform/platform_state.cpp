// The platform's global state, which the game reads. Its resets, with activation, the frame
// clock and the cursor clip, are the system face's (platform/system/zv_system_state.cpp).
#include "platform/platform_state.h"

int MainWindow = 0;
int WindowX = 0, WindowY = 0;
int AppActive = 0;
int FullScreen = 1;
int WindowFlags = 0;
int DefaultWidth = 0, DefaultHeight = 0;
int ClipCursorMode = 0;
int CursorShown = 1;
int CursorClipped = 0;
int CloseState = 0;
float FrameSeconds = 0.0f;
std::uint32_t FrameBaseTime = 0;
int SceneNumber = 0;
int PrevScene = 0;
int SceneEntered = 0;
int ReturnScene = 0;
int BlinkOn = 1;
std::uint32_t BlinkDeadline = 0;
unsigned MouseX = 0, MouseY = 0;
int MouseLeftDown = 0, MouseRightDown = 0;
int LastKey = 0;
int SysKeyMode = 0;
int ShutdownDone = 0;
int ErrorShown = 0;

int ScreenWidth = 0, ScreenHeight = 0;
int DisplayBits = 0;
ZvRect ViewRect = {0, 0, 0, 0};
ZvRect PresentSrcRect = {0, 0, 0, 0};
ZvRect PresentDestRect = {0, 0, 0, 0};
int VSyncEnabled = 1;

int TransitionType = 0;
int TransitionSteps = 0;
int TransitionStep = 0;
int TransitionDirection = 0;
int TransitionTileSlot = 0;
