// A boss script is a table of segments on the boss's own script clock, which runs at 10 units
// per second. Each step applies, in table order, every segment whose interval holds the clock,
// so at a shared end value two rows both apply and the later one has the last word. When the
// clock reaches the loop value it jumps back to the restart value, and the boss goes round its
// sways again; nothing else is reset.
#include "bosses/boss_scripts.h"

#include <span>

#include "bosses/boss_records.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "platform/crt_math.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"

namespace {

enum class Step {
  IntroHold,  // draw the entrance sprite, then wait just below the screen
  IntroRise,  // draw the entrance sprite and let it rise through the screen
  Place,      // put the boss at (FieldLeft + a, b)
  Move,       // move the boss by (a, b) pixels per second
};

struct Segment {
  float from, to;
  bool fromOpen;  // the interval excludes `from`
  Step step;
  float a = 0.0f, b = 0.0f;
};

constexpr bool kOpen = true;
constexpr bool kClosed = false;

// The silhouette that rises through the screen ahead of the boss.
struct IntroLook {
  BossIntro* intro;
  const int* slot;
  int width, height;  // the part of the picture drawn, from its top-left corner
  float x;            // field x of its climb
  float speed;        // pixels per second
};

struct BossScript {
  Boss* boss;
  const IntroLook* intro;  // null: no entrance sprite
  std::span<const Segment> segments;
  float loopAt, restartAt;
};

// The entrance sprite has climbed out of sight once its top edge is this far above the screen.
constexpr float kIntroGoneY = -480.0f;

constexpr IntroLook kStage1Intro = {&Stage1BossIntro, &ImgBOS111, 480, 480, -60.0f, 400.0f};
constexpr IntroLook kStage2Intro = {&Stage2BossIntro, &ImgBOSS71, 500, 400, -70.0f, 500.0f};

constexpr Segment kStage1Segments[] = {
    {0, 20, kClosed, Step::IntroHold},         {21, 59, kOpen, Step::IntroRise},
    {60, 90, kOpen, Step::Place, -40, -360},   {91, 135, kClosed, Step::Move, 0, 80},
    {135, 162, kClosed, Step::Place, -40, 0},  {162, 171, kClosed, Step::Move, 80, 0},
    {172, 190, kClosed, Step::Move, -80, 0},   {191, 200, kClosed, Step::Move, 80, 0},
    {201, 210, kClosed, Step::Move, 100, 50},  {211, 220, kClosed, Step::Move, -100, -50},
    {221, 230, kClosed, Step::Move, -100, 50}, {231, 240, kClosed, Step::Move, 100, -50},
};

constexpr Segment kStage2Segments[] = {
    {0, 13, kClosed, Step::IntroHold},        {14, 59, kOpen, Step::IntroRise},
    {60, 90, kOpen, Step::Place, -70, -400},  {91, 135, kClosed, Step::Move, 0, 93},
    {135, 162, kClosed, Step::Place, -70, 0}, {162, 171, kClosed, Step::Move, 80, 0},
    {172, 190, kClosed, Step::Move, -80, 0},  {191, 200, kClosed, Step::Move, 80, 0},
    {201, 210, kClosed, Step::Move, 100, 0},  {211, 220, kClosed, Step::Move, -100, 0},
    {221, 230, kClosed, Step::Move, -100, 0}, {231, 240, kClosed, Step::Move, 100, 0},
    {241, 250, kClosed, Step::Place, -70, 0}, {251, 270, kClosed, Step::Move, 100, 0},
    {271, 290, kClosed, Step::Move, -100, 0}, {291, 310, kClosed, Step::Move, -100, 0},
    {311, 330, kClosed, Step::Move, 100, 0},
};

constexpr Segment kStage3Segments[] = {
    {0, 30, kOpen, Step::Place, -40, -480},      {31, 75, kClosed, Step::Move, 0, 104},
    {75, 90, kClosed, Step::Place, -40, 0},      {91, 115, kClosed, Step::Move, 0, 60},
    {116, 140, kClosed, Step::Move, 0, -60},     {141, 162, kClosed, Step::Place, -40, 0},
    {162, 171, kClosed, Step::Move, 80, 0},      {172, 190, kClosed, Step::Move, -80, 0},
    {191, 200, kClosed, Step::Move, 80, 0},      {201, 210, kClosed, Step::Move, 100, 50},
    {211, 220, kClosed, Step::Move, -100, -50},  {221, 230, kClosed, Step::Move, -100, 50},
    {231, 240, kClosed, Step::Move, 100, -50},   {240, 250, kClosed, Step::Place, -40, 0},
    {250, 260, kClosed, Step::Move, 150, 0},     {261, 280, kClosed, Step::Move, -150, 0},
    {281, 290, kClosed, Step::Move, 150, 0},     {291, 300, kClosed, Step::Move, 200, 100},
    {301, 310, kClosed, Step::Move, -200, -100}, {311, 320, kClosed, Step::Move, -200, 100},
    {321, 330, kClosed, Step::Move, 200, -100},
};

// The stage-1 loop value lies inside its [135, 162] place row: once arrived, the boss holds
// its place and its clock cycles between 138 and 160, so the sway rows only ever apply in a
// single frame long enough to carry the clock past 162.
constexpr BossScript kStage1Script = {&Stage1Boss, &kStage1Intro, kStage1Segments, 160, 138};
constexpr BossScript kStage2Script = {&Stage2Boss, &kStage2Intro, kStage2Segments, 331, 145};
constexpr BossScript kStage3Script = {&Stage3Boss, nullptr, kStage3Segments, 331, 80};

bool Holds(const Segment& s, float t) {
  const bool afterFrom = s.fromOpen ? t > s.from : t >= s.from;
  return afterFrom && t <= s.to;
}

void DrawIntro(const IntroLook& look) {
  const BossIntro& in = *look.intro;
  zvDraw::DrawObject(Px(in.X), Px(in.Y), *look.slot, 0, 0, look.width, look.height);
}

void Apply(const BossScript& script, const Segment& s) {
  Boss& boss = *script.boss;
  const float dt = FrameSeconds;
  switch (s.step) {
    case Step::IntroHold: {
      // Drawn once where it waits (parked, on the first frame), then set below the screen.
      DrawIntro(*script.intro);
      BossIntro& in = *script.intro->intro;
      in.X = static_cast<float>(FieldLeft) + script.intro->x;
      in.Y = static_cast<float>(ScreenHeight);
      in.Speed = script.intro->speed;
      break;
    }
    case Step::IntroRise: {
      DrawIntro(*script.intro);
      BossIntro& in = *script.intro->intro;
      in.X = static_cast<float>(FieldLeft) + script.intro->x;
      in.Y = in.Y - in.Speed * dt;
      if (in.Y < kIntroGoneY) {
        in.Speed = 0.0f;
        in.X = kBossParkX;
        in.Y = kBossParkY;
      }
      break;
    }
    case Step::Place:
      boss.X = static_cast<float>(FieldLeft) + s.a;
      boss.Y = s.b;
      break;
    case Step::Move:
      if (s.a != 0.0f) boss.X = boss.X + s.a * dt;
      if (s.b != 0.0f) boss.Y = boss.Y + s.b * dt;
      break;
  }
}

void RunScript(const BossScript& script) {
  Boss& boss = *script.boss;
  boss.ScriptTime = boss.ScriptTime + 10.0f * FrameSeconds;
  const float t = boss.ScriptTime;
  for (const Segment& s : script.segments) {
    if (Holds(s, t)) Apply(script, s);
  }
  if (boss.ScriptTime >= script.loopAt) boss.ScriptTime = script.restartAt;
}

}  // namespace

void Stage1BossScript() {
  RunScript(kStage1Script);
}
void Stage2BossScript() {
  RunScript(kStage2Script);
}
void Stage3BossScript() {
  RunScript(kStage3Script);
}
