/*
 * Defines the shared game globals and the three resets that restore them. ResetGameState sets
 * new-game values such as score, lives, level, the ship's start and the power-up. ResetRunState
 * reseeds the random generator and then clears the per-run flags. It also parks the player's and
 * the enemies' pools and rescatters the stars. ResetObjectPools parks the bosses, their intros and
 * blasts, the enemy-shot pools and the stage pickups. Callers combine the resets in the orders
 * listed in the header.
 */
#include "game/game_state.h"

#include "bosses/boss_records.h"
#include "game/backgrounds.h"
#include "game/beam_anchors.h"
#include "game/coins.h"
#include "game/ending.h"
#include "game/player_weapons.h"
#include "game/popcorn_enemies.h"
#include "game/power_item.h"
#include "game/ship_explosion.h"
#include "game/sparks.h"
#include "game/stage_pickups.h"
#include "platform/build_config.h"
#include "platform/crt_random.h"
#include "platform/host/host.h"
#include "shots/pools.h"

float StageClock;
int StageFrameCount;
int Score;
int HiScore;
int LifeCounter;

float PlayerX, PlayerY;
float PlayerVX, PlayerVY;
int PlayerAlive;
int PlayerRespawning;
int RespawnCounter;
int FlameFrame;

int Paused;
int ContinuePrompt;
int ClearShots;
int CountdownMode;
int CountdownSeconds;
int InputLock;
float TimeoutAccumulator;

int Level;
int DifficultyMode;
int DoubleSpeedMode;
int ShipType;
int MouseSteering;
int KeySteering;
int Invincible;
int ExplosionStyle;
int OverlayTranslucent;
int AutoFire;

int PowerUp, PowerLevel;

int RankingTable[7];
DebrisPoint DebrisAnchor;

void ResetGameState() {
  // The stage-1 backdrop and the stacked tiles of the stage strips go back to their start.
  ResetBackgrounds();

  AutoFire = 0;
  Level = 0;
  Score = 0;
  // The starting life count comes from the build's edition settings, not from a constant here.
  LifeCounter = zvbuild::kEdition.newGameLifeCounter;
  PlayerX = FieldLeft + 150;
  PlayerY = 520 - kBottomAnchorRaise;

  ParkPowerItem();
  PowerItem.spawnCount = 0;
  PowerUp = 0;
  PowerLevel = 0;
}

void ResetRunState() {
  // A new run draws a new random sequence. The draws below (enemy variants, shared shot
  // animation counters, stars) then follow in a fixed order.
  SeedRand(zv::CurrentHost().WallClockSeconds());

  ParkPowerItem();
  ResetEndingDebris();
  // The same point as kParkedX and kParkedY, which lies outside the field.
  DebrisAnchor = {-500, 2550};

  StageFrameCount = 0;
  StageClock = 0;
  PlayerVX = PlayerVY = 0;
  PlayerAlive = 1;
  PlayerRespawning = 0;
  FlameFrame = 0;
  Paused = 0;
  ContinuePrompt = 0;
  CountdownMode = 0;
  // This value is only a preset: CountdownMode is set to 0 just above.
  CountdownSeconds = 800;
  InputLock = 0;
  ClearShots = 0;
  RespawnCounter = 0;

  ParkBeamAnchors();
  ParkPlayerFragments();
  ParkSparks();
  ParkPlayerWeapons();
  ParkPopcornEnemies();
  ParkCoins();
  ParkSharedShotPools();
  ScatterStars();
}

void ResetObjectPools() {
  ParkBossIntros();
  ParkBossRecords();
  ParkEnemyShotPools();
  ParkBossBlasts();
  ParkStagePickups();
}
