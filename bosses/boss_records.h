#pragma once
// The boss records, the bosses' entrance sprites and their explosion sprites.
#include <cstdint>

struct Boss {
  std::int32_t FlameStep;      // 0..4, steps each time FlameTick wraps; read by nothing
  std::int32_t FlameTick;      // 0..9, frame of the engine flames
  std::int32_t AttackCounter;  // the attack clock, counted in frames
  // The bosses' own emitter counters: the stage-1 boss keeps its six ring spirals here, the
  // stage-3 boss its six curl cadences; the stage-2 boss uses none.
  std::int32_t SpiralCounter[6];
  std::int32_t CurlCounter[6];
  float X;  // top-left corner of the boss sprite
  float Y;
  float SpareA;
  float SpareB;
  float ScriptTime;  // movement-script clock, 10 per second
  float Hp;
  float DefeatTime;       // defeat clock, 10 per second once Hp is gone
  std::int32_t Shielded;  // a shielded boss is not hit; never set in this game
  std::int32_t HitSeen;
  std::int32_t Hit;  // set by every player hit on the boss
};

extern Boss Stage1Boss;
extern Boss Stage2Boss;
extern Boss Stage3Boss;
// Two further bosses that are reset with the others and never take the field.
extern Boss SpareBossA;
extern Boss SpareBossB;

// The silhouette that rises up the screen before the stage-1 and stage-2 bosses arrive.
struct BossIntro {
  float X;
  float Y;
  float Speed;  // rise speed, pixels per second
};

extern BossIntro Stage1BossIntro;
extern BossIntro Stage2BossIntro;

// One explosion sprite.
struct BossBlast {
  std::int32_t Frame;
  float X;
  float Y;
};

constexpr int kBigBlastCount = 8;
constexpr int kSmallBlastCount = 6;

extern BossBlast BossBlasts[kBigBlastCount];  // the damage storms, and the stage-1 defeat
extern BossBlast Stage2DefeatBlasts[kBigBlastCount];
extern BossBlast Stage3DefeatBlasts[kBigBlastCount];
extern BossBlast Stage1DefeatSmallBlasts[kSmallBlastCount];
extern BossBlast Stage2DefeatSmallBlasts[kSmallBlastCount];
extern BossBlast Stage3DefeatSmallBlasts[kSmallBlastCount];

// Where a boss, an entrance sprite or a blast waits while it is not in play.
constexpr float kBossParkX = -500.0f;
constexpr float kBossParkY = 2550.0f;

// Parks both entrance sprites, Speed 0.
void ParkBossIntros();
// Parks the five boss records with their starting hit points and cleared clocks.
void ParkBossRecords();
// Parks every explosion sprite at frame 0.
void ParkBossBlasts();
