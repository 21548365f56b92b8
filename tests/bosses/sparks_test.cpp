// The hit sparks: where the missiles light them, how they shake and sink, the kill line below
// their boss, and which sparks of each array are drawn.
#include "bosses/sparks.h"

#include <gtest/gtest.h>

#include <array>

#include "bosses/boss_records.h"
#include "game/load_assets.h"
#include "game/player_weapons.h"
#include "game/sparks.h"
#include "platform/crt_random.h"
#include "shots/draw_probe.h"

namespace {

class Sparks : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    ParkSparks();
    ParkPlayerWeapons();
    ParkBossRecords();
    ImgHAHEN2 = MakeProbe(1, 14, 14);
  }
};

TEST_F(Sparks, MissileTouchLightsTheFirstThreeSparksOfEveryMissilesRow) {
  Missiles[4] = {100, 200, 0, 20, 5, 1};
  Stage1SparksC[9][1] = {7, 8, 1};  // already lit: keeps its place
  SpawnStage1SparksC();
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(Stage1SparksC[4][s].Active, 1);
    EXPECT_EQ(Stage1SparksC[4][s].X, 123);
    EXPECT_EQ(Stage1SparksC[4][s].Y, 200);
    // Idle missiles light theirs at the missiles' parking place.
    EXPECT_EQ(Stage1SparksC[199][s].Active, 1);
    EXPECT_EQ(Stage1SparksC[199][s].X, -477);
    EXPECT_EQ(Stage1SparksC[199][s].Y, 500);
  }
  EXPECT_EQ(Stage1SparksC[9][1].X, 7);
  EXPECT_EQ(Stage1SparksC[4][3].Active, 0);
  EXPECT_EQ(Stage2SparksC[4][0].Active, 0);
  EXPECT_EQ(Stage3SparksC[4][0].Active, 0);
  EXPECT_EQ(Stage1SparksA[4][0].Active, 0);
}

struct ArrayCase {
  const char* name;
  void (*move)();
  Spark* first;  // spark 0 of row 0
  Boss* boss;
  int killSpread;
  int sparksMoved;
};

// clang-format off
const ArrayCase kArrays[] = {
    {"stage 1 C", MoveStage1SparksC, &Stage1SparksC[0][0], &Stage1Boss, 40, 600},
    {"stage 2 C", MoveStage2SparksC, &Stage2SparksC[0][0], &Stage2Boss, 40, 600},
    {"stage 3 C", MoveStage3SparksC, &Stage3SparksC[0][0], &Stage3Boss, 40, 600},
    {"stage 1 A", MoveStage1SparksA, &Stage1SparksA[0][0], &Stage1Boss, 80, 2340},
    {"stage 2 B", MoveStage2SparksB, &Stage2SparksB[0][0], &Stage2Boss, 80, 2340},
    {"stage 3 B", MoveStage3SparksB, &Stage3SparksB[0][0], &Stage3Boss, 80, 2340},
};
// clang-format on

// A lit spark shakes and sinks by four draws, then every spark draws its own kill line
// 320 + rand() % spread below its boss's top; a spark on the line is retired.
TEST_F(Sparks, LitSparkShakesSinksAndGoesOutOnTheKillLine) {
  for (const ArrayCase& c : kArrays) {
    for (int above : {0, 1}) {
      SCOPED_TRACE(testing::Message() << c.name << (above ? ", one above the line" : ", on it"));
      ParkSparks();
      c.boss->Y = 12;
      SeedRand(77);
      std::array<int, 5> r{};
      for (int& v : r) v = Rand();
      SeedRand(77);

      const float killLine = 12 + 320 + static_cast<float>(r[4] % c.killSpread);
      const float sink = static_cast<float>(r[2] % 20) - static_cast<float>(r[3] % 12);
      c.first[0] = {100, killLine - sink - static_cast<float>(above), 1};
      c.move();
      const Spark& s = c.first[0];
      if (above) {
        EXPECT_EQ(s.Active, 1);
        EXPECT_EQ(s.X, 100 + static_cast<float>(r[0] % 5) - static_cast<float>(r[1] % 5));
        EXPECT_EQ(s.Y, killLine - 1);
      } else {
        EXPECT_EQ(s.Active, 0);
        EXPECT_EQ(s.X, 1000);
        EXPECT_EQ(s.Y, 5000);
      }
    }
  }
}

// Idle sparks are retired again every frame, each with a draw of its own: the random sequence
// moves on by one draw per spark the array uses.
TEST_F(Sparks, EverySparkUsedDrawsItsKillLineEveryFrame) {
  for (const ArrayCase& c : kArrays) {
    SCOPED_TRACE(c.name);
    ParkSparks();
    SeedRand(5);
    for (int i = 0; i < c.sparksMoved; ++i) Rand();
    const int next = Rand();
    SeedRand(5);
    c.move();
    EXPECT_EQ(Rand(), next);
    EXPECT_EQ(c.first[0].X, 1000);
    EXPECT_EQ(c.first[0].Y, 5000);
  }
}

TEST_F(Sparks, CArraysDrawTheFirstThreeOfEachRowAndTheOthersDrawAll) {
  Stage1SparksC[5][2] = {10, 10, 1};
  Stage1SparksC[5][3] = {50, 50, 1};    // never used
  Stage1SparksC[6][0] = {200, 200, 0};  // drawn whether lit or not
  Stage1SparksA[77][29] = {100, 100, 0};
  Stage1SparksB[0][0] = {300, 300, 0};
  DrawStage1SparksC();
  DrawStage1SparksA();
  DrawStage1SparksB();
  EXPECT_EQ(At(12, 12), (ProbePixel{1, 2, 2}));
  EXPECT_EQ(At(52, 52), std::nullopt);
  EXPECT_EQ(At(202, 202), (ProbePixel{1, 2, 2}));
  EXPECT_EQ(At(102, 102), (ProbePixel{1, 2, 2}));
  EXPECT_EQ(At(302, 302), (ProbePixel{1, 2, 2}));
  // Parked sparks show nothing; another stage's arrays are not this stage's to draw.
  Stage2SparksC[0][0] = {150, 150, 1};
  DrawStage1SparksC();
  EXPECT_EQ(At(152, 152), std::nullopt);
}

}  // namespace
