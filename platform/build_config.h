#pragma once
// The display configuration the program is built in: a window whose client area is 360 x 600.
// The window's outer size, its centring and the cursor test use these literal sizes.
constexpr int kClientWidth = 360;
constexpr int kClientHeight = 600;
constexpr const char* kWindowTitle = "ZORVANT SHOOTING GAME";
constexpr const char* kWindowClass = "DEFAULT";
