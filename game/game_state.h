#pragma once
// The game-wide state that the scenes, the ship, the weapons, the enemies and the bosses share,
// and the three routines that put it back to its starting values. Everything here lives for
// the whole run and is zero when the program starts; nothing is allocated during play.
//
// Which resets run, in which order:
//   start-up                     HiScore := 500, ResetGameState
//   Enter on the title, T key    ResetGameState, ResetRunState, ResetObjectPools
//   a boss defeat (next stage)   ResetRunState, ResetObjectPools
//   the end of the ending        ResetRunState, ResetObjectPools, ResetGameState
#include <cstdint>

#include "platform/build_config.h"

// The screen x of the field's left edge (0 in the windows, 220 on the 800 x 600 screen, 140 on
// the 640 x 480 one); every field x includes it.
constexpr int FieldLeft = kFieldLeft;

// --- the running stage ----------------------------------------------------------------------
extern float StageClock;     // progress of the running stage or of the ending
extern int StageFrameCount;  // frames of stage 1 and of the ending; 1 starts their music
extern int Score;            // 0 to 999999999
extern int HiScore;          // 500 at start-up; survives every reset
extern int LifeCounter;      // the continue prompt comes up at 0 or below

// --- the ship ---------------------------------------------------------------------------------
extern float PlayerX, PlayerY;    // top-left corner of the 60 x 70 ship
extern float PlayerVX, PlayerVY;  // pixels per second
extern int PlayerAlive;           // an enemy shot that meets the ship clears it
extern int PlayerRespawning;      // 1 during the respawn guard
extern int RespawnCounter;        // frames counted by the running respawn guard
extern int FlameFrame;            // engine flame frame, 0 to 2

// --- pause, continue and the stage timeout ---------------------------------------------------
extern int Paused;            // 1: a stage frame runs and presents nothing
extern int ContinuePrompt;    // 1 while the continue picture is up
extern int ClearShots;        // pool-clear flag of the shot movers; the game only writes 0
extern int CountdownMode;     // countdown of the stage timeout check; only ever 0
extern int CountdownSeconds;  // seconds left in countdown mode
extern int InputLock;         // 1: the game key poll sees the arrows and C, Shift, V, B as up
extern float TimeoutAccumulator;

// --- modes chosen by the title (and the T key) -------------------------------------------------
extern int Level;            // 0 after ResetGameState, 1 from the title's Enter
extern int DifficultyMode;   // 1 from the title's Enter
extern int DoubleSpeedMode;  // 0 from the title's Enter
extern int ShipType;         // 0 on the title, 1 in play
extern int MouseSteering;    // exactly one of the two steering flags is 1
extern int KeySteering;
extern int Invincible;          // 1 after O on the title
extern int ExplosionStyle;      // popcorn enemy explosion drawing; 1 from the title
extern int OverlayTranslucent;  // the overlay layer runs only while 1; the game keeps it 0
extern int AutoFire;            // 1 would fire every frame in stages 1 and 3; always 0

// --- power-up -------------------------------------------------------------------------------
extern int PowerUp, PowerLevel;  // set and cleared together

// --- the ending -----------------------------------------------------------------------------
extern int RankingTable[7];  // the values shown on the ranking board
struct DebrisPoint {
  int x, y;
};
extern DebrisPoint DebrisAnchor;  // reference point of the ending debris

// Where most idle objects wait: outside the field, so drawing them shows nothing.
constexpr float kParkedX = -500.0f;
constexpr float kParkedY = 2550.0f;

// The three resets.
void ResetGameState();    // a new game: ship start, score, lives, backgrounds, power-up, level
void ResetRunState();     // a new stage run: clock, flags, player shots, enemies, coins, ...
void ResetObjectPools();  // every enemy-shot pool but the shared two, bosses, stage pickups
