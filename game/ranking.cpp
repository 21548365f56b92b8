// The ranking board of the ending.
#include "game/ranking.h"

#include "game/game_state.h"
#include "game/load_assets.h"
#include "platform/build_config.h"
#include "platform/draw/zv_draw.h"
#include "platform/system/zv_system.h"

namespace {

constexpr int kRankingRows = 7;
// The board is centred on the screen.
constexpr int kRankingTitleY = 100 - kCentreRaise;
constexpr int kRankingFirstRowY = 225 - kCentreRaise;  // rows are 40 apart

constexpr int kFixedScores[kRankingRows] = {100000000, 70000000, 30000000, 20000000,
                                            1000000,   700000,   50000};

void DrawDigit(int x, int y, int digit) {
  zvDraw::DrawObject(x, y, ImgSUJI09_2, 20 * digit, 0, 20 * digit + 20, 25);
}

}  // namespace

void DrawRanking() {
  for (int i = 0; i < kRankingRows; ++i) RankingTable[i] = kFixedScores[i];
  // The high score takes the place of the first fixed score it reaches; the rows after it are
  // not moved down, so the board always has seven rows and a low high score changes nothing.
  for (int i = 0; i < kRankingRows; ++i) {
    if (RankingTable[i] <= HiScore) {
      RankingTable[i] = HiScore;
      break;
    }
  }

  zvDraw::DrawObject(FieldLeft - 20, kRankingTitleY, ImgRANKING1, 0, 0, 400, 100);
  for (int r = 0; r < kRankingRows; ++r) {
    const int y = kRankingFirstRowY + 40 * r;
    DrawDigit(FieldLeft + 10, y, r + 1);
    char digits[32];
    zvSystem::FormatShortString(digits, "%09d", RankingTable[r]);
    for (int i = 0; i < 9; ++i) DrawDigit(FieldLeft + 90 + 20 * i, y, digits[i] - '0');
  }
}
