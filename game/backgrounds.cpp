// Scrolling backgrounds and the ending's starfield.
#include "game/backgrounds.h"

#include <iterator>
#include <limits>

#include "game/game_state.h"
#include "game/load_assets.h"
#include "platform/build_config.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"

BackgroundTile Stage1Strip[kStripTileCount];
BackgroundTile Stage2Strip[kStripTileCount];
BackgroundTile Stage3Strip[kStripTileCount];
BackgroundTile OverlayStrip[kStripTileCount];
BackdropPicture Stage1Backdrop;
Star Stars[kStarCount];

namespace {

constexpr int kTileHeight = 480;
// Tile 0 covers the field from this y; the others stack above it.
constexpr int kStripBaseY = 120 - kBottomAnchorRaise;
constexpr float kBackdropStartY = 240 - kBottomAnchorRaise;

// A clock window of a speed schedule, both ends included; every window that holds the clock
// adds its speed, so on a shared end both apply.
struct SpeedWindow {
  float from, to;
  float speed;
};
constexpr float kForever = std::numeric_limits<float>::infinity();

constexpr SpeedWindow kStage3Schedule[] = {
    {0, 500, 140},   {500, 530, 150},  {530, 560, 250},   {560, 590, 350},       {590, 620, 450},
    {620, 650, 550}, {650, 1000, 650}, {1000, 1150, 300}, {1150, kForever, 150},
};
constexpr SpeedWindow kOverlaySchedule[] = {
    {0, 500, 150},   {500, 530, 200},  {530, 560, 300},   {560, 590, 400},       {590, 620, 300},
    {620, 650, 400}, {650, 1000, 250}, {1000, 1150, 200}, {1150, kForever, 150},
};

struct StripRow {
  const char* name;
  BackgroundTile* tiles;
  const int* image;
  float fixedSpeed;             // used when there is no schedule
  const SpeedWindow* schedule;  // speed by the stage clock, or null
  int windows;
  bool additiveWhenTranslucent;  // the overlay blends additively while switched to it
};

enum StripId { kStage1, kStage2, kStage3, kOverlay };
constexpr StripRow kStrips[] = {
    {"Stage1Strip", Stage1Strip, &ImgBBACK1S, 130, nullptr, 0, false},
    {"Stage2Strip", Stage2Strip, &ImgBBACK2S, 100, nullptr, 0, false},
    {"Stage3Strip", Stage3Strip, &ImgBBACK3S, 0, kStage3Schedule, std::size(kStage3Schedule),
     false},
    {"OverlayStrip", OverlayStrip, &ImgBBACK8S, 0, kOverlaySchedule, std::size(kOverlaySchedule),
     true},
};

float StripSpeed(const StripRow& row) {
  if (row.schedule == nullptr) return row.fixedSpeed;
  float speed = 0;
  for (int w = 0; w < row.windows; ++w) {
    const SpeedWindow& window = row.schedule[w];
    if (StageClock >= window.from && StageClock <= window.to) speed += window.speed;
  }
  return speed;
}

// Every tile is drawn every frame (the view rectangle drops the ones off the field), and
// drawn before it moves, so the first frame after a new game still shows the laid-out x.
void ScrollStrip(const StripRow& row) {
  const float v = StripSpeed(row);
  const float dt = FrameSeconds;
  const bool additive = row.additiveWhenTranslucent && OverlayTranslucent == 1;
  for (int i = 0; i < kStripTileCount; ++i) {
    BackgroundTile& tile = row.tiles[i];
    if (additive) {
      zvDraw::DrawObjectAdditive(Px(tile.x), Px(tile.y), *row.image, 0, 0, 360, kTileHeight);
    } else {
      zvDraw::DrawObject(Px(tile.x), Px(tile.y), *row.image, 0, 0, 360, kTileHeight);
    }
    tile.x = FieldLeft;
    tile.y += v * dt;
  }
}

void LayStrip(BackgroundTile* tiles, float x) {
  for (int i = 0; i < kStripTileCount; ++i) {
    tiles[i].x = x;
    tiles[i].y = static_cast<float>(kStripBaseY - kTileHeight * i);
  }
}

}  // namespace

void ResetBackgrounds() {
  Stage1Backdrop.x = FieldLeft - 40;
  Stage1Backdrop.y = kBackdropStartY;
  LayStrip(Stage1Strip, FieldLeft - 40);
  LayStrip(Stage2Strip, FieldLeft - 40);
  LayStrip(Stage3Strip, FieldLeft - 40);
  LayStrip(OverlayStrip, -500);
}

void ScatterStars() {
  for (Star& s : Stars) {
    s.kind = Rand() % 7;
    s.x = static_cast<float>(Rand() % 1240 - 400);
    s.vx = 0;
    s.y = static_cast<float>(Rand() % 480);
    s.vy = static_cast<float>(Rand() % 100 + 100);
  }
}

void ScrollStage1Background() {
  ScrollStrip(kStrips[kStage1]);
}
void ScrollStage2Background() {
  ScrollStrip(kStrips[kStage2]);
}
void ScrollStage3Background() {
  ScrollStrip(kStrips[kStage3]);
}
void ScrollOverlayLayer() {
  ScrollStrip(kStrips[kOverlay]);
}

void ScrollStage1Backdrop() {
  BackdropPicture& b = Stage1Backdrop;
  zvDraw::DrawObject(Px(b.x), Px(b.y), ImgKiti01, 0, 0, 360, 360);
  b.x = FieldLeft;
  // It holds still for the stage's first seven seconds, then slides down once and is parked
  // for good when it has gone past the bottom.
  if (StageClock >= 140 && StageClock <= 1000) b.y += 150 * FrameSeconds;
  if (b.y > 650) {
    b.x = -100;
    b.y = 2550;
  }
}

void UpdateStarfield(int range, int base) {
  const float dt = FrameSeconds;
  for (Star& s : Stars) {
    zvDraw::DrawObject(Px(s.x), Px(s.y), ImgMYMY, 3 * s.kind + 139, 70, 3 * s.kind + 142, 80);
    s.y += s.vy * dt;
    s.x += s.vx * dt;
    s.vx = 0;
    if (s.y > ScreenHeight) {
      // New stars spread over 640 pixels whatever the screen's width.
      s.kind = Rand() % 7;
      s.x = static_cast<float>(Rand() % 640);
      s.y = static_cast<float>(-(Rand() % 50));
      s.vy = static_cast<float>(Rand() % range + base);
    }
  }
}
