#pragma once
// The configuration the program is built in. Nothing is chosen at run time: the build picks
// one of four displays (ZV_DISPLAY_CONFIG 0 to 3 for A to D) and the edition
// (ZV_EARLIER_EDITION), and every value that follows from them is a constant here.
//
//   A  window       360 x 600, the field at x 0   (the default)
//   B  full screen  800 x 600, the field at x 220
//   C  window       360 x 480, the field at x 0
//   D  full screen  640 x 480, the field at x 140
//
// The field is always 360 wide. Every field x includes the field's left edge; the movers'
// right and bottom off-screen bounds are the screen's own size; on the 480-high screens what
// is anchored to the bottom of the screen sits 120 higher and what is centred on it 60 higher.
#ifndef ZV_DISPLAY_CONFIG
#define ZV_DISPLAY_CONFIG 0
#endif
#ifndef ZV_EARLIER_EDITION
#define ZV_EARLIER_EDITION 0
#endif

namespace zvbuild {

struct DisplayConfig {
  int screenWidth, screenHeight;
  int fieldLeft;
  bool fullScreen;
  int bottomRaise;  // how much higher the bottom-anchored y values sit
  int centreRaise;  // how much higher the centred y values sit
};

constexpr DisplayConfig kDisplayConfigs[] = {
    {360, 600, 0, false, 0, 0},      // A
    {800, 600, 220, true, 0, 0},     // B
    {360, 480, 0, false, 120, 60},   // C
    {640, 480, 140, true, 120, 60},  // D
};
static_assert(ZV_DISPLAY_CONFIG >= 0 && ZV_DISPLAY_CONFIG < 4, "ZV_DISPLAY_CONFIG is 0 to 3");
constexpr DisplayConfig kDisplay = kDisplayConfigs[ZV_DISPLAY_CONFIG];

struct EditionConfig {
  const char* windowTitle;
  bool frameLimiter;       // scene frames run only when a sixtieth of a second is due
  int titleSleepMs;        // pause after each title present
  int endingSleepMs;       // pause after each ending present
  bool escPostsQuit;       // Esc posts the quit message itself
  int newGameLifeCounter;  // the life gauge of a new game
  int fullScreenBits;      // display depth in full screen; 0 keeps the desktop's
};

constexpr EditionConfig kEditions[] = {
    {"ZORVANT SHOOTING GAME", false, 0, 0, true, 999, 0},
    {"ZORVANT SHOOTING GAME VERSION2", true, 5, 10, false, 1, 16},
};
constexpr bool kEarlierEdition = ZV_EARLIER_EDITION != 0;
constexpr EditionConfig kEdition = kEditions[kEarlierEdition ? 1 : 0];

}  // namespace zvbuild

// The screen: the back surface's size, which is also the window's client size.
constexpr int kClientWidth = zvbuild::kDisplay.screenWidth;
constexpr int kClientHeight = zvbuild::kDisplay.screenHeight;
constexpr bool kFullScreenBuild = zvbuild::kDisplay.fullScreen;
// The screen x of the field's left edge, and the field's width.
constexpr int kFieldLeft = zvbuild::kDisplay.fieldLeft;
constexpr int kFieldWidth = 360;
constexpr int kBottomAnchorRaise = zvbuild::kDisplay.bottomRaise;
constexpr int kCentreRaise = zvbuild::kDisplay.centreRaise;

constexpr const char* kWindowTitle = zvbuild::kEdition.windowTitle;
constexpr const char* kWindowClass = "DEFAULT";
