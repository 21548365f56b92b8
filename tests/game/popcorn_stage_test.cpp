// Stage 1's popcorn enemies as a player meets them: played headless with the game's own
// pictures, the ship holding its fire keys in the middle of the field. The enemies come in
// their windows, fire aimed shots and lines, explode under the ship's fire and drop coins that
// the ship gathers. Set ZV_SHOT_DIR to a folder to keep a picture of the busiest frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/coins.h"
#include "game/game_state.h"
#include "game/popcorn_enemies.h"
#include "platform/system/win_messages.h"
#include "shots/pools.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

int CountActive(auto& records) {
  int n = 0;
  for (const auto& r : records) n += r.active != 0 ? 1 : 0;
  return n;
}

TEST(PopcornStage, EnemiesComeFireExplodeAndDropCoinsTheShipGathers) {
  GameProgram program;
  program.LoadAssets();
  StartNewGameAt(2);
  Invincible = 1;
  for (int key : {int{VK_SHIFT}, int{'C'}}) PressKey(key);

  int mostEnemies = 0, mostShots = 0, mostLines = 0, mostCoins = 0, busiest = 0;
  int explosions = 0;
  bool wasExploding[kPopcornSlots] = {};
  // Up to the boss's entrance (stage clock 1460 at 20 a second), 1/16 s a frame.
  while (StageClock < 1400) {
    StepFrame(kSixteenth);
    const int enemies = CountActive(PopcornEnemies);
    const int shots = CountActive(SharedAimedA);
    const int lines = CountActive(SharedAimedLineA);
    const int coins = CountActive(Coins);
    for (int i = 0; i < kPopcornSlots; ++i) {
      const bool exploding = PopcornEnemies[i].exploding != 0;
      explosions += exploding && !wasExploding[i] ? 1 : 0;
      wasExploding[i] = exploding;
    }
    mostEnemies = std::max(mostEnemies, enemies);
    mostShots = std::max(mostShots, shots);
    mostLines = std::max(mostLines, lines);
    mostCoins = std::max(mostCoins, coins);
    const int busy = enemies + shots + lines + coins;
    if (busy > busiest && StageClock > 300) {
      busiest = busy;
      if (const char* dir = std::getenv("ZV_SHOT_DIR")) {
        static_cast<zv::ScriptHost&>(zv::CurrentHost())
            .WriteLastFramePng(std::string(dir) + "/stage1_popcorn.png");
      }
    }
  }
  EXPECT_GE(mostEnemies, 4);
  EXPECT_GE(mostShots, 3);
  EXPECT_GE(mostLines, 5);
  EXPECT_GE(mostCoins, 1);
  EXPECT_GE(explosions, 10);
  // 100 points a hit, 558 a coin: the ship has shot enemies and gathered coins.
  EXPECT_GE(Score, explosions * 100 + 558);
}

}  // namespace
