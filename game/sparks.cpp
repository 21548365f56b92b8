/*
 * Defines the nine spark arrays and parks them all. Flat views each two-dimensional array as one
 * run of rows times 30 sparks, so one loop walks every array alike.
 */
#include "game/sparks.h"

#include <initializer_list>
#include <span>

Spark Stage1SparksA[kSparkRowsAB][kSparksPerRow];
Spark Stage1SparksB[kSparkRowsAB][kSparksPerRow];
Spark Stage1SparksC[kSparkRowsC][kSparksPerRow];
Spark Stage2SparksA[kSparkRowsAB][kSparksPerRow];
Spark Stage2SparksB[kSparkRowsAB][kSparksPerRow];
Spark Stage2SparksC[kSparkRowsC][kSparksPerRow];
Spark Stage3SparksA[kSparkRowsAB][kSparksPerRow];
Spark Stage3SparksB[kSparkRowsAB][kSparksPerRow];
Spark Stage3SparksC[kSparkRowsC][kSparksPerRow];

namespace {

template <int Rows>
std::span<Spark> Flat(Spark (&array)[Rows][kSparksPerRow]) {
  // The rows of a built-in array lie back to back, so the first element and Rows × 30 cover it
  // whole; for C that is 200 × 30 = 6000 sparks.
  return {&array[0][0], static_cast<std::size_t>(Rows) * kSparksPerRow};
}

}  // namespace

void ParkSparks() {
  for (std::span<Spark> array : {Flat(Stage1SparksA), Flat(Stage1SparksB), Flat(Stage1SparksC),
                                 Flat(Stage2SparksA), Flat(Stage2SparksB), Flat(Stage2SparksC),
                                 Flat(Stage3SparksA), Flat(Stage3SparksB), Flat(Stage3SparksC)}) {
    for (Spark& s : array) s = Spark{kSparkParkX, kSparkParkY, 0};
  }
}
