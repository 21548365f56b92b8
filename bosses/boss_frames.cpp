#include "bosses/boss_frames.h"

#include <limits>
#include <span>

#include "bosses/boss_records.h"
#include "bosses/defeat.h"
#include "game/load_assets.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "platform/draw/zv_draw.h"
#include "platform/sound/zv_sound.h"

namespace {

constexpr float kAnyHp = std::numeric_limits<float>::infinity();

// A half-open band of hit points (above, upTo].
struct HpBand {
  float above, upTo;
  constexpr bool Holds(float hp) const { return hp > above && hp <= upTo; }
};

// The hull picture shown while the hit points lie in the band.
struct HullSprite {
  HpBand band;
  const int* slot;
};

// Two flames drawn side by side while 0 < Hp <= hpMax; they step down the hull by yStep
// pixels a frame and start again at the top every 10 frames.
struct FlamePair {
  float hpMax;
  int leftX, rightX;
  int y, yStep;
};

struct BossLook {
  Boss* boss;
  std::span<const HullSprite> hull;
  int width, height;
  bool acknowledgesHits;  // the stage-1 frame clears the hit flag it sees
  FlamePair pairA, pairB;
  void (*defeat)();
};

// While the hit points pass through one of these bands, explosions storm over the hull.
constexpr HpBand kStormBands[] = {{470, 530}, {270, 330}, {120, 180}};
constexpr int kStormSpreadX = 440, kStormSpreadY = 360, kStormOffset = 100;

constexpr int kBlastSize = 160, kBlastFrames = 4;
constexpr int kFlameSize = 80, kFlameFrames = 10, kFlameSteps = 5;

constexpr HullSprite kStage1Hull[] = {{{-kAnyHp, kAnyHp}, &ImgBOSS11}};
constexpr HullSprite kStage2Hull[] = {
    {{500, 1000}, &ImgBOSS71},
    {{300, 500}, &ImgBOSS71_1},
    {{150, 300}, &ImgBOSS71_2},
    {{-100, 150}, &ImgBOSS71_3},
};
constexpr HullSprite kStage3Hull[] = {
    {{500, 1000}, &ImgBOSS41},
    {{300, 500}, &ImgBOSS41_1},
    {{150, 300}, &ImgBOSS41_2},
    {{-100, 150}, &ImgBOSS41_3},
};

constexpr BossLook kStage1Look = {
    &Stage1Boss,     kStage1Hull, 440, 360, true, {90, 140, 220, 50, 28}, {70, 60, 300, 100, 28},
    Stage1BossDefeat};
constexpr BossLook kStage2Look = {
    &Stage2Boss,          kStage2Hull,     500, 400, false, {90, 150, 270, 70, 28},
    {70, 90, 330, 0, 28}, Stage2BossDefeat};
constexpr BossLook kStage3Look = {
    &Stage3Boss,     kStage3Hull, 440, 380, false, {90, 140, 220, 70, 28}, {70, 60, 300, 150, 19},
    Stage3BossDefeat};

void DamageStorm(const Boss& boss) {
  for (const HpBand& band : kStormBands) {
    if (!band.Holds(boss.Hp)) continue;
    // Each blast is drawn where the previous frame put it, then jumps somewhere new.
    for (BossBlast& blast : BossBlasts) {
      const int left = kBlastSize * blast.Frame;
      zvDraw::DrawObject(Px(blast.X), Px(blast.Y), ImgBBAK1B, left, 0, left + kBlastSize,
                         kBlastSize);
      blast.Frame = blast.Frame + 1;
      if (blast.Frame >= kBlastFrames) blast.Frame = 0;
      blast.X = boss.X + static_cast<float>(Rand() % kStormSpreadX) - kStormOffset;
      blast.Y = boss.Y + static_cast<float>(Rand() % kStormSpreadY) - kStormOffset;
      zvSound::Play(SndBOM, -1);
    }
    return;
  }
}

void DrawFlames(const FlamePair& pair, const Boss& boss, int bx, int by) {
  if (!(boss.Hp > 0.0f && boss.Hp <= pair.hpMax)) return;
  const int t = boss.FlameTick;
  const int left = kFlameSize * t;
  const int y = by + pair.y + pair.yStep * t;
  zvDraw::DrawObject(bx + pair.leftX, y, ImgZBAK3B, left, 0, left + kFlameSize, kFlameSize);
  zvDraw::DrawObject(bx + pair.rightX, y, ImgZBAK3B, left, 0, left + kFlameSize, kFlameSize);
}

void RunBossFrame(const BossLook& look) {
  Boss& boss = *look.boss;
  DamageStorm(boss);

  for (const HullSprite& sprite : look.hull) {
    if (sprite.band.Holds(boss.Hp)) {
      zvDraw::DrawObject(Px(boss.X), Px(boss.Y), *sprite.slot, 0, 0, look.width, look.height);
      break;
    }
  }
  if (look.acknowledgesHits && boss.Hit > 0) {
    boss.Hit = 0;
    boss.HitSeen = 1;
  }

  const int bx = Px(boss.X);
  const int by = Px(boss.Y);
  DrawFlames(look.pairA, boss, bx, by);
  DrawFlames(look.pairB, boss, bx, by);

  boss.FlameTick = boss.FlameTick + 1;
  if (boss.FlameTick >= kFlameFrames) {
    boss.FlameTick = 0;
    boss.FlameStep = boss.FlameStep + 1;
    if (boss.FlameStep >= kFlameSteps) boss.FlameStep = 0;
  }

  look.defeat();
}

}  // namespace

void Stage1BossFrame() {
  RunBossFrame(kStage1Look);
}
void Stage2BossFrame() {
  RunBossFrame(kStage2Look);
}
void Stage3BossFrame() {
  RunBossFrame(kStage3Look);
}
