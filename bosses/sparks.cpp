#include "bosses/sparks.h"

#include <iterator>

#include "bosses/boss_records.h"
#include "game/load_assets.h"
#include "game/player_weapons.h"
#include "game/sparks.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "platform/draw/zv_draw.h"

namespace {

struct SparkArray {
  Spark* first;  // row r, spark s at first[r * kSparksPerRow + s]
  const Boss* boss;
  int rows;
  int used;        // sparks of each row drawn, moved and lit
  int killSpread;  // the kill line lies 320 + rand() % killSpread below the boss's top
};

constexpr int kSparkSize = 14;
constexpr float kKillLineDepth = 320;
// A lit spark shakes sideways by up to 4 pixels and sinks 4 pixels a frame on average.
constexpr int kShake = 5, kSink = 20, kRise = 12;
// Where a spark lights beside its missile.
constexpr int kSparkOffsetX = 23;

#define ZV_SPARK_ROW(array, boss, rows, used, depth) \
  const SparkArray k##array = {&array[0][0], &boss, rows, used, depth};
ZV_SPARK_ARRAYS(ZV_SPARK_ROW)
#undef ZV_SPARK_ROW

// Idle sparks are drawn too: they wait outside the field, where the clipped blit shows nothing.
void DrawSparks(const SparkArray& a) {
  for (int r = 0; r < a.rows; ++r) {
    for (int s = 0; s < a.used; ++s) {
      const Spark& k = a.first[r * kSparksPerRow + s];
      zvDraw::DrawObject(Px(k.X), Px(k.Y), ImgHAHEN2, 0, 0, kSparkSize, kSparkSize);
    }
  }
}

// The steps are per frame, not scaled by the frame time. Every spark, lit or not, draws its
// own kill line, so idle sparks are retired again every frame.
void MoveSparks(const SparkArray& a) {
  for (int r = 0; r < a.rows; ++r) {
    for (int s = 0; s < a.used; ++s) {
      Spark& k = a.first[r * kSparksPerRow + s];
      if (k.Active != 0) {
        k.X += static_cast<float>(Rand() % kShake);
        k.X -= static_cast<float>(Rand() % kShake);
        k.Y += static_cast<float>(Rand() % kSink);
        k.Y -= static_cast<float>(Rand() % kRise);
      }
      if (k.Y >= a.boss->Y + kKillLineDepth + static_cast<float>(Rand() % a.killSpread)) {
        k.Active = 0;
        k.X = kSparkParkX;
        k.Y = kSparkParkY;
      }
    }
  }
}

void LightSparks(const SparkArray& a) {
  for (int r = 0; r < a.rows; ++r) {
    const CurlShot& m = Missiles[r];
    for (int s = 0; s < a.used; ++s) {
      Spark& k = a.first[r * kSparksPerRow + s];
      if (k.Active != 0) continue;
      k.Active = 1;
      k.X = static_cast<float>(m.x + kSparkOffsetX);
      k.Y = static_cast<float>(m.y);
    }
  }
}

static_assert(kSparkRowsC == static_cast<int>(std::size(Missiles)),
              "one spark row per missile record");

}  // namespace

#define ZV_DEFINE_SPARK_ROUTINES(array, boss, rows, used, depth) \
  void Draw##array() {                                           \
    DrawSparks(k##array);                                        \
  }                                                              \
  void Move##array() {                                           \
    MoveSparks(k##array);                                        \
  }
ZV_SPARK_ARRAYS(ZV_DEFINE_SPARK_ROUTINES)
#undef ZV_DEFINE_SPARK_ROUTINES

void SpawnStage1SparksC() {
  LightSparks(kStage1SparksC);
}
void SpawnStage2SparksC() {
  LightSparks(kStage2SparksC);
}
void SpawnStage3SparksC() {
  LightSparks(kStage3SparksC);
}
