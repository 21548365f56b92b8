/*
 * Defines the boss records, the two intro records and the blast arrays, together with the park
 * routines that reset them. Each routine moves its records to kBossParkX, kBossParkY and zeroes
 * their counters. ParkBossRecords also restores each boss's starting hit points from its table.
 */
#include "bosses/boss_records.h"

Boss Stage1Boss;
Boss Stage2Boss;
Boss Stage3Boss;
Boss SpareBossA;
Boss SpareBossB;

BossIntro Stage1BossIntro;
BossIntro Stage2BossIntro;

BossBlast BossBlasts[kBigBlastCount];
BossBlast Stage2DefeatBlasts[kBigBlastCount];
BossBlast Stage3DefeatBlasts[kBigBlastCount];
BossBlast Stage1DefeatSmallBlasts[kSmallBlastCount];
BossBlast Stage2DefeatSmallBlasts[kSmallBlastCount];
BossBlast Stage3DefeatSmallBlasts[kSmallBlastCount];

namespace {

struct BossStart {
  Boss* boss;
  float hp;
  bool clearsHit;  // only the stage-1 boss has its hit flags cleared; the others keep theirs
};

// These starting hit points sit above each stage's attack gate, so a boss needs some damage before
// it fires.
constexpr BossStart kBossStarts[] = {
    {&Stage1Boss, 1020.0f, true},  {&Stage2Boss, 1000.0f, false}, {&Stage3Boss, 1000.0f, false},
    {&SpareBossA, 1500.0f, false}, {&SpareBossB, 1000.0f, false},
};

void ParkBlasts(BossBlast* blasts, int count) {
  // Each blast gets 0, kBossParkX and kBossParkY in the field order of BossBlast. The caller
  // passes each array's own declared count.
  for (int i = 0; i < count; ++i) blasts[i] = {0, kBossParkX, kBossParkY};
}

}  // namespace

void ParkBossIntros() {
  Stage1BossIntro = {kBossParkX, kBossParkY, 0.0f};
  Stage2BossIntro = {kBossParkX, kBossParkY, 0.0f};
}

void ParkBossRecords() {
  for (const BossStart& start : kBossStarts) {
    Boss& b = *start.boss;
    b.X = kBossParkX;
    b.Y = kBossParkY;
    b.FlameStep = 0;
    b.FlameTick = 0;
    b.AttackCounter = 0;
    // Every element is cleared, whatever the array's length.
    for (auto& c : b.SpiralCounter) c = 0;
    for (auto& c : b.CurlCounter) c = 0;
    b.SpareA = 0.0f;
    b.SpareB = 0.0f;
    b.ScriptTime = 0.0f;
    b.DefeatTime = 0.0f;
    b.Shielded = 0;
    b.Hp = start.hp;
    // For the other bosses, Hit and HitSeen keep whatever values they held before the park.
    if (start.clearsHit) {
      b.HitSeen = 0;
      b.Hit = 0;
    }
  }
}

void ParkBossBlasts() {
  ParkBlasts(BossBlasts, kBigBlastCount);
  ParkBlasts(Stage2DefeatBlasts, kBigBlastCount);
  ParkBlasts(Stage3DefeatBlasts, kBigBlastCount);
  ParkBlasts(Stage1DefeatSmallBlasts, kSmallBlastCount);
  ParkBlasts(Stage2DefeatSmallBlasts, kSmallBlastCount);
  ParkBlasts(Stage3DefeatSmallBlasts, kSmallBlastCount);
}
