// How a popcorn enemy looks (eleven looks, most with engine flames under the body) and how it
// explodes (three pictures, picked by the variant drawn at spawn).
#include <array>
#include <span>

#include "game/burst_loops.h"
#include "game/coins.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/popcorn_enemies.h"
#include "platform/crt_math.h"
#include "platform/draw/zv_draw.h"
#include "platform/sound/zv_sound.h"

namespace {

// --- looks ------------------------------------------------------------------------------------

// An engine flame strip holds 20 frames of 20 x 70 side by side.
constexpr int kFlameWidth = 20, kFlameHeight = 70, kFlameFrames = 20;

struct Offset {
  float dx, dy;
};

struct Look {
  const int* flameImage;  // nullptr: no flames (and the flame frame stands still)
  std::span<const Offset> flames;
  const int* body;
  int bodyWidth, bodyHeight;
  Offset bodyAt;
};

constexpr Offset kSingleFlame[] = {{25, -40}};
constexpr Offset kWideFlames[] = {{5, -54}, {55, -54}};
constexpr Offset kNarrowFlames[] = {{17, -38}, {43, -38}};
constexpr Offset kMiddleFlames[] = {{12, -42}, {48, -42}};
constexpr Offset kBigShipFlames[] = {{0, -115}, {60, -115}};
constexpr Offset kCarrierFlames[] = {{-10, -185}, {70, -185}};

constexpr Look kLooks[] = {
    {nullptr, {}, &ImgSZAK1, 60, 60, {5, 10}},
    {&ImgZFIRE1, kSingleFlame, &ImgSZAK2, 70, 80, {0, 0}},
    {&ImgZFIRE2, kWideFlames, &ImgSZAK3, 80, 80, {0, 0}},
    {&ImgZFIRE2, kNarrowFlames, &ImgSZAK4, 80, 80, {0, 0}},
    {&ImgZFIRE2, kMiddleFlames, &ImgSZAK5, 80, 80, {0, 0}},
    {nullptr, {}, &ImgSZAK6, 80, 80, {0, 0}},
    {nullptr, {}, &ImgSZAK6, 80, 80, {0, 0}},
    {&ImgZFIRE2, kBigShipFlames, &ImgSZAK7, 240, 300, {-80, -110}},
    {&ImgZFIRE2, kBigShipFlames, &ImgSZAK8, 240, 300, {-80, -110}},
    {&ImgZFIRE2, kBigShipFlames, &ImgSZAK9, 240, 300, {-80, -110}},
    {&ImgZFIRE2, kCarrierFlames, &ImgSZAK10, 240, 440, {-80, -180}},
};
constexpr int kLookCount = static_cast<int>(std::size(kLooks));

void DrawLook(PopcornEnemy& e, const Look& look) {
  if (look.flameImage != nullptr) {
    const int f = e.flameFrame;
    for (const Offset& at : look.flames) {
      zvDraw::DrawObject(Px(e.x + at.dx), Px(e.y + at.dy), *look.flameImage, kFlameWidth * f, 0,
                         kFlameWidth * f + kFlameWidth, kFlameHeight);
    }
    e.flameFrame = e.flameFrame + 1;
    if (e.flameFrame >= kFlameFrames) e.flameFrame = 0;
  }
  zvDraw::DrawObject(Px(e.x + look.bodyAt.dx), Px(e.y + look.bodyAt.dy), *look.body, 0, 0,
                     look.bodyWidth, look.bodyHeight);
}

// --- explosions -------------------------------------------------------------------------------

// Explosion strips hold 10 frames side by side: 80 x 80 in the big ones, 40 x 40 in the small.
constexpr int kExplosionFrames = 10;

// One fireball of an explosion: at (x + ex * e + fx, y + ey * e + fy) in explosion frame e,
// so that most fireballs drift outwards as the explosion runs.
struct Fireball {
  const int* image;
  int size;
  float ex, fx, ey, fy;
};

constexpr int kBig = 80, kSmall = 40;

constexpr Fireball kFiveBlasts[] = {
    {&ImgZBAK3B, kBig, 0, 0, 0, 0},    {&ImgZBAK3B, kBig, -6, 20, -6, 20},
    {&ImgZBAK3B, kBig, 6, 20, 2, 20},  {&ImgZBAK3B, kBig, -6, 20, 6, 20},
    {&ImgZBAK3B, kBig, 1, 20, -6, 20},
};
constexpr Fireball kBlastWithSparks[] = {
    {&ImgZBAK2B, kBig, 0, 0, 0, 0},      {&ImgZBAK6B, kSmall, -4, 20, -6, 20},
    {&ImgZBAK6B, kSmall, 1, 20, 7, 20},  {&ImgZBAK6B, kSmall, 7, 20, -1, 20},
    {&ImgZBAK6B, kSmall, -6, 20, 3, 20}, {&ImgZBAK6B, kSmall, -7, 20, -6, 20},
    {&ImgZBAK6B, kSmall, 5, 20, -8, 20},
};
constexpr Fireball kSixBlasts[] = {
    {&ImgZBAK2B, kBig, 6, 20, -1, 20}, {&ImgZBAK2B, kBig, 6, 20, 6, 20},
    {&ImgZBAK2B, kBig, -6, 20, 4, 20}, {&ImgZBAK2B, kBig, 2, 20, -6, 20},
    {&ImgZBAK2B, kBig, 0, 0, 0, 0},    {&ImgZBAK2B, kBig, -6, 20, -6, 20},
};

// The explosion of each variant in the game's explosion style 1; style 0 draws the five
// blasts for every variant, any other style nothing.
constexpr std::array<std::span<const Fireball>, 4> kExplosionOfVariant = {
    kFiveBlasts, kFiveBlasts, kBlastWithSparks, kSixBlasts};

std::span<const Fireball> ExplosionPicture(const PopcornEnemy& e) {
  if (ExplosionStyle == 0) return kFiveBlasts;
  if (ExplosionStyle == 1 && e.variant >= 0 && e.variant < 4) return kExplosionOfVariant[e.variant];
  return {};
}

void DrawExplosion(int slot, PopcornEnemy& e) {
  const int n = e.explodeFrame;
  const float ef = static_cast<float>(n);
  for (const Fireball& b : ExplosionPicture(e)) {
    zvDraw::DrawObject(Px(e.x + b.ex * ef + b.fx), Px(e.y + b.ey * ef + b.fy), *b.image, b.size * n,
                       0, b.size * n + b.size, b.size);
  }
  // The coin drops in the first frame (unless the slot's last coin is still in play), and
  // the enemy stops where it is, apart from the patterns that do not move by its speed.
  SpawnCoin(slot);
  e.vx = 0.0f;
  e.vy = 0.0f;
  if (n == 0) zvSound::Play(SndBOM, -1);
  // Two loops: 20 frames, with the blast sound at the start of each.
  if (StepTwoLoopBurst(e.explodeFrame, e.explodeLoops, kExplosionFrames)) {
    e.active = 0;
    e.exploding = 0;
    e.guard = 0;
    e.explodeFrame = 0;
    e.explodeLoops = 0;
    e.x = kParkedX;
    e.y = kParkedY;
  }
}

}  // namespace

void DrawEnemy(int slot, int kind) {
  PopcornEnemy& e = PopcornEnemies[slot];
  if (e.exploding == 1) {
    DrawExplosion(slot, e);
  } else if (kind >= 0 && kind < kLookCount) {
    DrawLook(e, kLooks[kind]);
  }
}
