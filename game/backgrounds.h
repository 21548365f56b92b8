#pragma once
// The scrolling pictures behind the action: one strip of 360 x 480 tiles per stage, stage 1's
// backdrop picture, the overlay strip (built, never switched on) and the ending's starfield.
#include <cstdint>

struct BackgroundTile {
  float x, y;  // top-left corner
};

// 5000 tiles stacked upwards reach 2.4 million pixels above the field, more than any stage
// scrolls before it ends.
inline constexpr int kStripTileCount = 5000;
extern BackgroundTile Stage1Strip[kStripTileCount];
extern BackgroundTile Stage2Strip[kStripTileCount];
extern BackgroundTile Stage3Strip[kStripTileCount];
extern BackgroundTile OverlayStrip[kStripTileCount];

struct BackdropPicture {
  float x, y;
};
extern BackdropPicture Stage1Backdrop;

struct Star {
  std::int32_t kind;  // which of the seven streaks, 0 to 6
  float x, y, vx, vy;
};
inline constexpr int kStarCount = 100;
extern Star Stars[kStarCount];

// New-game layout: the three stage strips stacked upwards from the field's lower part, the
// overlay strip off to the side, the backdrop at its start.
void ResetBackgrounds();
// Run-reset scatter of the stars over a band wider than the field (five draws per star).
void ScatterStars();

void ScrollStage1Background();
void ScrollStage2Background();
void ScrollStage3Background();
void ScrollOverlayLayer();
void ScrollStage1Backdrop();
// Draws and moves the 100 stars; a star that falls off the bottom starts again at the top
// with a speed of rand() % range + base pixels per second.
void UpdateStarfield(int range, int base);
