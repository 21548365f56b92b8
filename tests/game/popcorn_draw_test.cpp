// What a popcorn enemy draws: each look's flames and body, the flame frame that steps only for
// looks with flames, and the explosion pictures of each variant and style.
#include <gtest/gtest.h>

#include <vector>

#include "game/coins.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/popcorn_enemies.h"
#include "shots/draw_probe.h"

namespace {

// Each picture the popcorn code draws becomes a probe with its own number: flames 1 and 2, the ten
// bodies 3 to 12, the explosions 13 to 15. At(x, y) then names the picture and the pixel of it
// that landed there.
class PopcornDraw : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    ImgZFIRE1 = MakeProbe(1, 400, 70);
    ImgZFIRE2 = MakeProbe(2, 400, 70);
    int picture = 3;
    // Bodies are numbered in order, so ImgSZAK1 is probe 3 and ImgSZAK10 is probe 12, as the look
    // table expects.
    for (int* body : {&ImgSZAK1, &ImgSZAK2, &ImgSZAK3, &ImgSZAK4, &ImgSZAK5, &ImgSZAK6, &ImgSZAK7,
                      &ImgSZAK8, &ImgSZAK9, &ImgSZAK10}) {
      *body = MakeProbe(picture++, 240, 440);
    }
    ImgZBAK2B = MakeProbe(13, 800, 80);
    ImgZBAK3B = MakeProbe(14, 800, 80);
    ImgZBAK6B = MakeProbe(15, 400, 40);
    // Enemies and coins start parked, so the coin seen active after an explosion draw is the one
    // that draw dropped.
    ParkPopcornEnemies();
    ParkCoins();
    ExplosionStyle = 1;
  }
  // Puts slot 0 in flight at (x + 0.75, y + 0.75). With .75 a rounding draw would land one pixel
  // off, so the checks at (x, y) pass only when the position is truncated.
  static PopcornEnemy& Placed(int x, int y) {
    PopcornEnemy& e = PopcornEnemies[0];
    e.active = 1;
    e.exploding = 0;
    e.x = static_cast<float>(x) + 0.75f;  // drawn at whole pixels, truncated
    e.y = static_cast<float>(y) + 0.75f;
    return e;
  }
};

// An offset from the enemy's position.
struct Spot {
  int dx, dy;
};

// For one look: the flame probe, each flame's offset, and the body's probe, offset and size.
struct LookCase {
  int kind;
  int flamePicture;  // 0: no flames
  std::vector<Spot> flames;
  int bodyPicture;
  Spot bodyAt;
  int bodyWidth, bodyHeight;
};

// For look 7 the body's top-left is (20, 190) and its far corner (259, 489) shows pixel (239,
// 299). Pixel (260, 190) stays empty, so the body is drawn exactly 240 wide.
TEST_F(PopcornDraw, EachLookDrawsItsFlamesUnderItsBody) {
  const LookCase cases[] = {
      {0, 0, {}, 3, {5, 10}, 60, 60},
      {1, 1, {{25, -40}}, 4, {0, 0}, 70, 80},
      {2, 2, {{5, -54}, {55, -54}}, 5, {0, 0}, 80, 80},
      {3, 2, {{17, -38}, {43, -38}}, 6, {0, 0}, 80, 80},
      {4, 2, {{12, -42}, {48, -42}}, 7, {0, 0}, 80, 80},
      {5, 0, {}, 8, {0, 0}, 80, 80},
      {6, 0, {}, 8, {0, 0}, 80, 80},
      {7, 2, {{0, -115}, {60, -115}}, 9, {-80, -110}, 240, 300},
      {8, 2, {{0, -115}, {60, -115}}, 10, {-80, -110}, 240, 300},
      {9, 2, {{0, -115}, {60, -115}}, 11, {-80, -110}, 240, 300},
      {10, 2, {{-10, -185}, {70, -185}}, 12, {-80, -180}, 240, 440},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.kind);
    zvDraw::ClearScreen();
    PopcornEnemy& e = Placed(100, 300);
    // Flame frames are 20 pixels wide, so frame 3 starts at column 60 and ends at column 79.
    e.flameFrame = 3;
    DrawEnemy(0, c.kind);
    for (const Spot& f : c.flames) {
      // Frame 3 of the strip: its left column is x 60 of the picture.
      EXPECT_EQ(At(100 + f.dx, 300 + f.dy), (ProbePixel{c.flamePicture, 60, 0}));
      EXPECT_EQ(At(100 + f.dx + 19, 300 + f.dy), (ProbePixel{c.flamePicture, 79, 0}));
    }
    const int bx = 100 + c.bodyAt.dx, by = 300 + c.bodyAt.dy;
    EXPECT_EQ(At(bx, by), (ProbePixel{c.bodyPicture, 0, 0}));
    EXPECT_EQ(At(bx + c.bodyWidth - 1, by + c.bodyHeight - 1),
              (ProbePixel{c.bodyPicture, c.bodyWidth - 1, c.bodyHeight - 1}));
    EXPECT_EQ(At(bx + c.bodyWidth, by), std::nullopt);
    EXPECT_EQ(e.flameFrame, c.flamePicture != 0 ? 4 : 3);
  }
}

// A flame frame of 19 steps to 0. Kinds outside 0 to 10 draw nothing and leave the frame alone.
TEST_F(PopcornDraw, FlameFrameWrapsAfterTwentyAndUnknownLooksDrawNothing) {
  PopcornEnemy& e = Placed(100, 300);
  e.flameFrame = 19;
  DrawEnemy(0, 2);
  EXPECT_EQ(e.flameFrame, 0);
  zvDraw::ClearScreen();
  for (int kind : {-1, 11}) DrawEnemy(0, kind);
  EXPECT_FALSE(AnythingDrawn());
  EXPECT_EQ(e.flameFrame, 0);
}

// A fireball's probe, square size and top-left pixel.
struct Fireball {
  int picture, size;
  int x, y;  // for the enemy at (150, 300) in explosion frame 3
};

struct ExplosionCase {
  int style, variant;
  std::vector<Fireball> fireballs;  // in drawing order
};

// Five 80-pixel blasts, all from probe 14.
const std::vector<Fireball> kFiveBlasts = {{14, 80, 150, 300},
                                           {14, 80, 152, 302},
                                           {14, 80, 188, 326},
                                           {14, 80, 152, 338},
                                           {14, 80, 173, 302}};

TEST_F(PopcornDraw, EachVariantExplodesInItsOwnPicture) {
  const ExplosionCase cases[] = {
      {1, 0, kFiveBlasts},
      {1, 1, kFiveBlasts},
      {1,
       2,
       {{13, 80, 150, 300},
        {15, 40, 158, 302},
        {15, 40, 173, 341},
        {15, 40, 191, 317},
        {15, 40, 152, 329},
        {15, 40, 149, 302},
        {15, 40, 185, 296}}},
      {1,
       3,
       {{13, 80, 188, 317},
        {13, 80, 188, 338},
        {13, 80, 152, 332},
        {13, 80, 176, 302},
        {13, 80, 150, 300},
        {13, 80, 152, 302}}},
      {0, 3, kFiveBlasts},  // the other style draws the five blasts for every variant
      {2, 0, {}},           // and any further style nothing
  };
  for (const ExplosionCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " variant " << c.variant);
    zvDraw::ClearScreen();
    ExplosionStyle = c.style;
    PopcornEnemy& e = Placed(150, 300);
    e.variant = c.variant;
    e.exploding = 1;
    e.explodeFrame = 3;
    e.explodeLoops = 0;
    DrawEnemy(0, 2);
    // Each fireball's top-left pixel shows frame 3 of its strip, unless a later one covers it.
    for (std::size_t i = 0; i < c.fireballs.size(); ++i) {
      const Fireball& f = c.fireballs[i];
      bool covered = false;
      // A fireball drawn later whose square holds this one's top-left hides it. For variant 3,
      // (188, 317) lies inside the fourth fireball's square, (176, 302) to (256, 382), so it is
      // not checked.
      for (std::size_t j = i + 1; j < c.fireballs.size(); ++j) {
        const Fireball& g = c.fireballs[j];
        covered |= g.x <= f.x && f.x < g.x + g.size && g.y <= f.y && f.y < g.y + g.size;
      }
      if (!covered) {
        // Frame 3 of a strip of size-wide frames starts at column 3 × size, for example 240 for an
        // 80-pixel fireball.
        EXPECT_EQ(At(f.x, f.y), (ProbePixel{f.picture, 3 * f.size, 0})) << i;
      }
    }
    if (c.fireballs.empty()) {
      EXPECT_FALSE(AnythingDrawn());
    }
    // One draw moves the explosion one frame forward. The coin is parked again so the next case
    // starts without it.
    EXPECT_EQ(e.explodeFrame, 4);
    EXPECT_EQ(Coins[0].active, 1) << "every style drops the coin";
    ParkCoins();
  }
}

}  // namespace
