#include "game/coins.h"

#include "game/burst_loops.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/popcorn_enemies.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"

Coin Coins[kCoinCount];

namespace {

// The coin drops a little inside the enemy's box.
constexpr float kDropInset = 20.0f;
// The collect burst: 10 frames of 80 x 80 side by side, drawn centred on the 30 x 30 coin,
// played twice.
constexpr int kBurstSize = 80, kBurstFrames = 10;
constexpr float kBurstInset = 25.0f;
constexpr int kCoinSize = 30;

}  // namespace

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

void SpawnCoin(int i) {
  Coin& c = Coins[i];
  if (c.active != 0) return;
  const PopcornEnemy& e = PopcornEnemies[i];
  c.x = e.x + kDropInset;
  c.y = e.y + kDropInset;
  c.vy = static_cast<float>(Rand() % 160 + 110);
  c.active = 1;
  c.collected = 0;
  c.burstFrame = 0;
  // A coin that passed the bottom while bursting is idle before its burst has ended; the new
  // coin must not inherit that pick-up's guard, or it could never be collected.
  c.guard = 0;
}

void MoveCoinRecord(Coin& c) {
  if (c.active != 0) c.y = c.y + c.vy * FrameSeconds;
  if (c.y > static_cast<float>(ScreenHeight)) {
    c.active = 0;
    c.x = kParkedX;
    c.y = kParkedY;
  }
}

void DrawCoinRecord(Coin& c, int picture) {
  if (c.collected == 0) {
    // Drawn active or not: an idle coin lies outside the field.
    zvDraw::DrawObject(Px(c.x), Px(c.y), picture, 0, 0, kCoinSize, kCoinSize);
    return;
  }
  const int f = c.burstFrame;
  zvDraw::DrawObject(Px(c.x - kBurstInset), Px(c.y - kBurstInset), ImgCOINBK1, kBurstSize * f, 0,
                     kBurstSize * f + kBurstSize, kBurstSize);
  if (StepTwoLoopBurst(c.burstFrame, c.burstLoops, kBurstFrames)) {
    c.active = 0;
    c.collected = 0;
    c.guard = 0;
    c.burstFrame = 0;
    c.burstLoops = 0;
    c.x = kParkedX;
    c.y = kParkedY;
  }
}

void MoveCoin(int i) {
  MoveCoinRecord(Coins[i]);
}
void DrawCoin(int i) {
  DrawCoinRecord(Coins[i], ImgCOIN1);
}
