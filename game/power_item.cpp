/*
 * Holds the single power item and its life cycle: a run reset parks it, a stage's open power
 * window drops it from above the field, MovePowerItem lets it fall each frame, and a pick-up
 * flagged in taken is applied by the next UpdatePowerItem, which powers the ship up and parks the
 * item again.
 */
#include "game/power_item.h"

#include "game/game_state.h"
#include "game/load_assets.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"

PowerItemRecord PowerItem;

namespace {

constexpr int kItemSize = 60;
// The item may start up to 10 pixels out past the field's left edge.
constexpr int kSpawnSpread = 320, kSpawnLeft = -10;
constexpr float kSpawnY = -60.0f;

void Retire() {
  PowerItem.active = 0;
  PowerItem.x = kParkedX;
  PowerItem.y = kParkedY;
}

}  // namespace

void ParkPowerItem() {
  PowerItem.x = kParkedX;
  PowerItem.y = kParkedY;
  PowerItem.speed = 0.0f;
  PowerItem.active = 0;
  PowerItem.taken = 0;
}

void SpawnPowerItem() {
  if (PowerItem.active != 0) return;
  // Rand() % 320 gives 0 to 319, so the item's corner lands from 10 pixels left of FieldLeft to
  // 309 pixels right of it.
  PowerItem.x = static_cast<float>(Rand() % kSpawnSpread + kSpawnLeft + FieldLeft);
  PowerItem.y = kSpawnY;
  // The fall speed lies between 100 and 229 pixels per second.
  PowerItem.speed = static_cast<float>(Rand() % 130 + 100);
  PowerItem.active = 1;
  PowerItem.taken = 0;
}

void MovePowerItem() {
  if (PowerItem.active != 0) PowerItem.y = PowerItem.y + PowerItem.speed * FrameSeconds;
  if (PowerItem.y > static_cast<float>(ScreenHeight)) Retire();
}

void UpdatePowerItem() {
  // A pick-up skips the draw, so the taken item never shows again.
  if (PowerItem.taken > 0) {
    PowerUp = 1;
    PowerLevel = 1;
    PowerItem.taken = 0;
    Retire();
    return;
  }
  // Drawn active or not: an idle item lies outside the field.
  zvDraw::DrawObject(Px(PowerItem.x), Px(PowerItem.y), ImgSPOWER1, 0, 0, kItemSize, kItemSize);
}
