#pragma once
// The painters, grouped by what they depict. `variant` picks one of several related pictures.
#include <cstdint>

#include "canvas.h"

namespace art {

// Items: coins, the collect burst, the power item, the hit spark, the bomb ring.
void PaintCoin(Canvas& c, int variant);
void PaintCoinBurst(Canvas& c, int variant);
void PaintPowerItem(Canvas& c, int variant);
void PaintHitSpark(Canvas& c, int variant);
void PaintBombRing(Canvas& c, int variant);

// The player's ship and what it carries.
void PaintPlayerShip(Canvas& c, int variant);
void PaintPlayerFlame(Canvas& c, int variant);
void PaintShipFragments(Canvas& c, int variant);
void PaintBeamPanel(Canvas& c, int variant);
// The ship alone (60x70 times `scale`, nose up), for the title and closing pictures.
Canvas PlayerShipPicture(float scale);
// A starry sky with a soft nebula, for the title and closing pictures.
void PaintStarrySky(Canvas& c, std::uint32_t seed);

// The player's shots. Level variants: 0 normal, 1 the third-level look.
enum ShotLane { kLaneUp = 0, kLaneLeft = 1, kLaneRight = 2 };
void PaintMainShot(Canvas& c, int variant);  // variant = lane + 3 * level
void PaintWideShot(Canvas& c, int variant);  // variant = lane + 3 * level
void PaintFanShotForward(Canvas& c, int variant);
void PaintFanShotsBack(Canvas& c, int variant);
void PaintMuzzleFlash(Canvas& c, int variant);  // 0 main, 1 small, 2 big, 3 small L3, 4 big L3
void PaintMissile(Canvas& c, int variant);      // 0 large, 1 small, 2 large L3, 3 small L3
void PaintBeamFrame(Canvas& c, int variant);    // frame 1 to 16

// Popcorn enemies (variant = file number 1..10) and their engine flames (1 or 2).
void PaintPopcornEnemy(Canvas& c, int variant);
void PaintEnemyFlame(Canvas& c, int variant);

// Enemy shots, one look per picture.
enum EnemyShotLook {
  kShotPopcornStrip,  // 24 frames 16x16
  kShotRingStrip,     // 24 frames 20x20
  kShotSmall,         // 20x20
  kShotLineStrip,     // 20x20 frames
  kShotFan5,          // five 40x40 lane frames
  kShotFan7,          // seven 40x40 lane frames
  kShotPairSheet,     // 40x40 cells: left pair, drop, right pair
  kShotLargeRed,      // 39x39
  kShotLargeViolet,
  kShotLargeGreen,
  kShotHugeA,  // 150x180
  kShotHugeB,
  kShotHugeDrop,       // 120x120
  kShotHugeDownLeft,   // 120x120
  kShotHugeDownRight,  // 120x120
  kShotTall,           // 60x120
  kShotDiagDownLeft,   // 60x60
  kShotDiagDownRight,  // 60x60
  kShotLineRed,        // 30x30
  kShotLineMagenta,    // 30x30
  kShotCurveHeadA,     // 30x30
  kShotCurveHeadB,
  kShotCurveA,
  kShotCurveB,
  kShotAimedYellow,  // 30x30
  kShotBurstA,       // 16x16
  kShotBurstB,
  kShotBurstStrip,  // 16 frames 16x16
};
void PaintEnemyShot(Canvas& c, int variant);
void PaintCurlShot(Canvas& c, int variant);  // 0 small, 1 medium, 2 large

// Explosions and fire.
void PaintSmallBlastStrip(Canvas& c, int variant);
void PaintEnemyBlastStrip(Canvas& c, int variant);
void PaintFireStrip(Canvas& c, int variant);
void PaintDebrisStrip(Canvas& c, int variant);
void PaintBigBlastStrip(Canvas& c, int variant);

// Bosses. Damage 0 (whole) to 3 (wrecked).
void PaintStage1Boss(Canvas& c, int variant);
void PaintStage1BossEntrance(Canvas& c, int variant);
void PaintStage2Boss(Canvas& c, int variant);
void PaintStage3Boss(Canvas& c, int variant);

// Backgrounds.
void PaintStageBackground(Canvas& c, int variant);  // stage 1..3, 8 the overlay
void PaintStage1Backdrop(Canvas& c, int variant);

// Screens, captions and HUD.
void PaintTitle(Canvas& c, int variant);
void PaintClosingPicture(Canvas& c, int variant);  // 1 or 2
void PaintEndingCaption(Canvas& c, int variant);
void PaintRankingHeading(Canvas& c, int variant);
void PaintContinuePrompt(Canvas& c, int variant);
void PaintHudSheet(Canvas& c, int variant);
void PaintBigDigits(Canvas& c, int variant);

}  // namespace art
