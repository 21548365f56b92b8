#include "bosses/defeat.h"

#include <span>

#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/scene_dissolve.h"
#include "platform/crt_math.h"
#include "platform/crt_random.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"

namespace {

struct DefeatRun {
  Boss* boss;
  std::span<BossBlast, kBigBlastCount> big;
  std::span<BossBlast, kSmallBlastCount> small;
  int spreadX;   // blasts land across the hull's width
  int bigDepth;  // and from the hull's top edge down to these depths
  int smallDepth;
  int transitionSteps;  // of the dissolve into the next scene
  int nextScene;
  bool stopsMusic;  // the last boss's explosions end in silence
};

// The stage-1 defeat reuses the damage storms' blasts.
const DefeatRun kStage1Defeat = {
    &Stage1Boss, BossBlasts, Stage1DefeatSmallBlasts, 440, 360, 360, 30, 3, false};
const DefeatRun kStage2Defeat = {
    &Stage2Boss, Stage2DefeatBlasts, Stage2DefeatSmallBlasts, 500, 350, 350, 60, 6, false};
const DefeatRun kStage3Defeat = {
    &Stage3Boss, Stage3DefeatBlasts, Stage3DefeatSmallBlasts, 440, 320, 310, 60, 4, true};

// A blast strip: frames of `size` pixels side by side.
struct BlastLook {
  const int* slot;
  int size;
  int frames;
  int leftOffset;  // blasts land from this far left of the boss's corner
};
const BlastLook kBigBlast = {&ImgBBAK1B, 160, 4, 100};
const BlastLook kSmallBlast = {&ImgZBAK1B, 60, 10, 40};

// The defeat clock runs at 10 a second; the stage ends once it passes 70 (7 seconds).
constexpr float kDefeatClockRate = 10;
constexpr float kDefeatLength = 70;
constexpr float kMusicStopsFrom = 50, kMusicStopsTo = 60;

// Each blast is drawn where the previous call left it and then jumps somewhere new.
void Blasts(std::span<BossBlast> blasts, const BlastLook& look, const Boss& boss, int spreadX,
            int depth) {
  for (BossBlast& b : blasts) {
    const int left = look.size * b.Frame;
    zvDraw::DrawObject(Px(b.X), Px(b.Y), *look.slot, left, 0, left + look.size, look.size);
    b.Frame = b.Frame + 1;
    if (b.Frame >= look.frames) b.Frame = 0;
    b.X = boss.X + static_cast<float>(Rand() % spreadX) - static_cast<float>(look.leftOffset);
    b.Y = boss.Y + static_cast<float>(Rand() % depth);
  }
}

void EndStage(const DefeatRun& d) {
  ResetRunState();
  ResetObjectPools();
  // The picture so far holds the background and the exploding boss; the next scene dissolves
  // from it.
  DissolveToScene(d.nextScene, d.transitionSteps);
}

void RunDefeat(const DefeatRun& d) {
  Boss& boss = *d.boss;
  if (boss.Hp > 0.0f) return;
  Blasts(d.big, kBigBlast, boss, d.spreadX, d.bigDepth);
  Blasts(d.small, kSmallBlast, boss, d.spreadX, d.smallDepth);
  zvSound::Play(SndBOM, -1);
  boss.DefeatTime = boss.DefeatTime + kDefeatClockRate * FrameSeconds;
  if (d.stopsMusic && boss.DefeatTime > kMusicStopsFrom && boss.DefeatTime < kMusicStopsTo)
    zvSound::StopMidi();
  if (boss.DefeatTime > kDefeatLength) EndStage(d);
}

}  // namespace

void Stage1BossDefeat() {
  RunDefeat(kStage1Defeat);
}
void Stage2BossDefeat() {
  RunDefeat(kStage2Defeat);
}
void Stage3BossDefeat() {
  RunDefeat(kStage3Defeat);
}
