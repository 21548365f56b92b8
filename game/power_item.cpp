#include "game/power_item.h"

#include "game/game_state.h"

PowerItemRecord PowerItem;

void ParkPowerItem() {
  PowerItem.x = kParkedX;
  PowerItem.y = kParkedY;
  PowerItem.speed = 0.0f;
  PowerItem.active = 0;
  PowerItem.taken = 0;
}
