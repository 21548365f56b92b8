#pragma once
// What each stage frame runs besides its boss: which popcorn enemy slots it moves and draws,
// the clock windows in which it spawns enemies and the power item, and which records and
// groups of the two shared popcorn shot pools it moves and draws. Index 0 is stage 1.
#include <span>

// One popcorn enemy slot as a stage frame moves and draws it.
struct EnemySlotRow {
  int slot;
  int pattern;        // movement pattern of MoveEnemy
  int kind;           // look of DrawEnemy
  int width, height;  // the box of the off-field test
};

// While the stage clock lies strictly inside (lower, upper), the slot is kept filled, and the
// enemy fires into the shared pools that the row names.
struct SpawnWindowRow {
  int slot;
  float lower, upper;
  int width, height;  // spawn size; may differ from the size the slot moves with
  bool fireAimed;     // SharedAimedA
  bool fireLine;      // SharedAimedLineA
};

// The power item spawns while the stage clock lies in [lower, upper], ends included.
struct PowerWindow {
  float lower, upper;
};

// A record (or group) of a shared popcorn pool and the drawing style it is drawn with.
struct SharedShotRow {
  int index;
  int style;
};

constexpr bool SpawnWindowOpen(const SpawnWindowRow& w, float clock) {
  return w.lower < clock && clock < w.upper;
}

constexpr bool PowerWindowOpen(const PowerWindow& w, float clock) {
  return w.lower <= clock && clock <= w.upper;
}

struct StageLayout {
  std::span<const EnemySlotRow> enemies;
  std::span<const SpawnWindowRow> spawns;
  std::span<const PowerWindow> powerWindows;
  std::span<const SharedShotRow> sharedAimed;       // SharedAimedA records
  std::span<const SharedShotRow> sharedLineGroups;  // SharedAimedLineA groups
};

inline constexpr EnemySlotRow kStage1Enemies[] = {
    {0, 1, 1, 80, 80},  {1, 2, 1, 80, 80},  {2, 2, 1, 80, 80},   {3, 3, 2, 80, 80},
    {4, 4, 2, 80, 80},  {5, 5, 0, 80, 80},  {6, 6, 0, 80, 80},   {7, 7, 0, 80, 80},
    {8, 8, 0, 80, 80},  {9, 9, 5, 80, 80},  {10, 10, 6, 80, 80}, {11, 5, 0, 80, 80},
    {12, 6, 0, 80, 80}, {13, 7, 4, 80, 80}, {14, 8, 4, 80, 80},
};

// Stages 2 and 3 share their slots: big ships in 15 to 20 instead of stage 1's 11 to 14.
inline constexpr EnemySlotRow kLaterStageEnemies[] = {
    {0, 1, 4, 80, 80},     {1, 2, 4, 80, 80},    {2, 2, 4, 80, 80},    {3, 3, 2, 80, 80},
    {4, 4, 2, 80, 80},     {5, 5, 0, 80, 80},    {6, 6, 0, 80, 80},    {7, 7, 0, 80, 80},
    {8, 8, 0, 80, 80},     {9, 9, 5, 80, 80},    {10, 10, 6, 80, 80},  {15, 0, 7, 240, 450},
    {16, 0, 7, 240, 450},  {17, 3, 9, 240, 450}, {18, 4, 9, 240, 450}, {19, 0, 10, 240, 660},
    {20, 0, 10, 240, 660},
};

inline constexpr SpawnWindowRow kStage1Spawns[] = {
    {9, 120, 700, 80, 80, false, false},   {10, 120, 700, 80, 80, false, false},
    {0, 250, 500, 80, 80, true, false},    {1, 300, 600, 80, 80, true, true},
    {2, 350, 600, 80, 80, true, true},     {3, 600, 900, 80, 80, true, true},
    {4, 700, 900, 80, 80, true, true},     {5, 800, 1200, 80, 80, true, false},
    {6, 900, 1250, 80, 80, true, false},   {7, 1050, 1200, 80, 80, true, true},
    {8, 1050, 1200, 80, 80, true, true},   {9, 1200, 1300, 80, 80, true, true},
    {10, 1300, 1400, 80, 80, true, true},  {11, 1300, 1450, 80, 80, true, false},
    {12, 1300, 1450, 80, 80, true, false}, {13, 1350, 1500, 80, 80, true, true},
    {14, 1350, 1500, 80, 80, true, true},
};

inline constexpr SpawnWindowRow kStage2Spawns[] = {
    {5, 80, 150, 80, 80, true, false},    {6, 90, 160, 80, 80, true, false},
    {7, 100, 180, 80, 80, true, true},    {8, 105, 180, 80, 80, true, true},
    {9, 120, 200, 80, 80, true, true},    {10, 130, 200, 80, 80, true, true},
    {15, 180, 250, 240, 300, true, true}, {16, 180, 250, 240, 300, true, true},
    {17, 240, 300, 240, 300, true, true}, {18, 240, 300, 240, 300, true, true},
    {19, 280, 350, 240, 440, true, true}, {20, 340, 400, 240, 440, true, true},
    {0, 300, 400, 80, 80, true, false},   {1, 300, 400, 80, 80, true, false},
};

inline constexpr SpawnWindowRow kStage3Spawns[] = {
    {5, 80, 150, 80, 80, true, false},    {6, 90, 160, 80, 80, true, false},
    {7, 100, 180, 80, 80, true, true},    {8, 105, 180, 80, 80, true, true},
    {9, 120, 200, 80, 80, true, true},    {10, 130, 200, 80, 80, true, true},
    {15, 180, 450, 240, 300, true, true}, {16, 180, 450, 240, 300, true, true},
    {17, 240, 550, 240, 300, true, true}, {18, 260, 550, 240, 300, true, true},
    {19, 280, 550, 240, 440, true, true}, {20, 300, 620, 240, 440, true, true},
    {0, 300, 620, 80, 80, true, false},   {1, 300, 600, 80, 80, true, false},
    {5, 300, 550, 80, 80, true, false},   {6, 300, 550, 80, 80, true, false},
    {7, 400, 600, 80, 80, true, true},    {8, 400, 600, 80, 80, true, true},
    {9, 400, 650, 80, 80, true, true},    {10, 400, 650, 80, 80, true, true},
};

inline constexpr PowerWindow kStage1PowerWindows[] = {{500, 550}, {800, 850}, {950, 1000}};
inline constexpr PowerWindow kStage2PowerWindows[] = {
    {300, 350}, {500, 550}, {800, 850}, {1000, 1050}};
inline constexpr PowerWindow kStage3PowerWindows[] = {
    {100, 150}, {300, 350}, {500, 550}, {800, 850}, {1000, 1050}};

// Every stage moves and draws the aimed shots of slots 0 to 8; the other slots' shots are
// armed but never flown (they stay armed, unseen and harmless, until the next run reset).
inline constexpr SharedShotRow kSharedAimedRows[] = {
    {0, 0}, {1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}, {8, 1},
};
inline constexpr SharedShotRow kStage1LineGroups[] = {
    {1, 0}, {2, 0}, {3, 1}, {4, 1}, {7, 0}, {8, 0},
};
inline constexpr SharedShotRow kLaterStageLineGroups[] = {
    {1, 0},  {2, 0},  {3, 1},  {4, 1},  {7, 0},  {8, 0},
    {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 0}, {20, 0},
};

inline constexpr StageLayout kStageLayouts[] = {
    {kStage1Enemies, kStage1Spawns, kStage1PowerWindows, kSharedAimedRows, kStage1LineGroups},
    {kLaterStageEnemies, kStage2Spawns, kStage2PowerWindows, kSharedAimedRows,
     kLaterStageLineGroups},
    {kLaterStageEnemies, kStage3Spawns, kStage3PowerWindows, kSharedAimedRows,
     kLaterStageLineGroups},
};
