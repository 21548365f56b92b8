#pragma once
// The hit sparks' routines (the spark arrays are in game/sparks.h). Each stage draws and moves
// its three arrays every frame; the missile-against-boss test lights the C array's sparks at
// the missiles. A spark sinks and shakes a few pixels a frame and goes out once it falls past a
// line a little below its boss.

// Every spark array with the boss whose line retires its sparks:
//   X(array, boss, rows, sparks used per row, random depth of the kill line)
#define ZV_SPARK_ARRAYS(X)                 \
  X(Stage1SparksA, Stage1Boss, 78, 30, 80) \
  X(Stage1SparksB, Stage1Boss, 78, 30, 80) \
  X(Stage1SparksC, Stage1Boss, 200, 3, 40) \
  X(Stage2SparksA, Stage2Boss, 78, 30, 80) \
  X(Stage2SparksB, Stage2Boss, 78, 30, 80) \
  X(Stage2SparksC, Stage2Boss, 200, 3, 40) \
  X(Stage3SparksA, Stage3Boss, 78, 30, 80) \
  X(Stage3SparksB, Stage3Boss, 78, 30, 80) \
  X(Stage3SparksC, Stage3Boss, 200, 3, 40)

#define ZV_DECLARE_SPARK_ROUTINES(array, boss, rows, used, depth) \
  void Draw##array();                                             \
  void Move##array();
ZV_SPARK_ARRAYS(ZV_DECLARE_SPARK_ROUTINES)
#undef ZV_DECLARE_SPARK_ROUTINES

// Lights the first three sparks of every missile's row that are not already lit, at the
// missile (its x + 23, its y), whether or not that missile is in flight.
void SpawnStage1SparksC();
void SpawnStage2SparksC();
void SpawnStage3SparksC();
