#pragma once
// The sparks that flicker where the player's missiles touch a boss. Each stage has three
// arrays: C holds a row of 30 sparks per missile record (only the first three of a row are
// used), A and B are 78 rows of 30 that nothing ever arms.
struct Spark {
  float X, Y;  // top-left corner of the 14 x 14 spark sprite
  int Active;
};

constexpr int kSparksPerRow = 30;
constexpr int kSparkRowsC = 200;  // one row per missile record
constexpr int kSparkRowsAB = 78;

extern Spark Stage1SparksA[kSparkRowsAB][kSparksPerRow];
extern Spark Stage1SparksB[kSparkRowsAB][kSparksPerRow];
extern Spark Stage1SparksC[kSparkRowsC][kSparksPerRow];
extern Spark Stage2SparksA[kSparkRowsAB][kSparksPerRow];
extern Spark Stage2SparksB[kSparkRowsAB][kSparksPerRow];
extern Spark Stage2SparksC[kSparkRowsC][kSparksPerRow];
extern Spark Stage3SparksA[kSparkRowsAB][kSparksPerRow];
extern Spark Stage3SparksB[kSparkRowsAB][kSparksPerRow];
extern Spark Stage3SparksC[kSparkRowsC][kSparksPerRow];

// Idle sparks wait far below the field: the move retires them again every frame.
constexpr float kSparkParkX = 1000.0f;
constexpr float kSparkParkY = 5000.0f;

// Parks every spark of all nine arrays (start of every run), so that no spark shows before
// the first hit of a stage.
void ParkSparks();
