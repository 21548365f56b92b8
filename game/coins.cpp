#include "game/coins.h"

#include "game/game_state.h"

Coin Coins[kCoinCount];

void ParkCoin(Coin& coin) {
  coin.x = kParkedX;
  coin.y = kParkedY;
  coin.vy = 0.0f;
  coin.guard = 0;
  coin.active = 0;
  coin.collected = 0;
  coin.burstLoops = 0;
  coin.burstFrame = 0;
}

void ParkCoins() {
  for (Coin& c : Coins) ParkCoin(c);
}
