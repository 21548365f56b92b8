#include "game/hits.h"

#include <array>
#include <iterator>
#include <span>

#include "bosses/boss_records.h"
#include "bosses/sparks.h"
#include "game/beam_anchors.h"
#include "game/coins.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/player_weapons.h"
#include "game/popcorn_enemies.h"
#include "game/power_item.h"
#include "game/score.h"
#include "game/stage_pickups.h"
#include "game/weapons_motion.h"
#include "platform/crt_math.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"

namespace {

// A box test with every end included.
bool Within(int v, int from, int to) {
  return v >= from && v <= to;
}

// --- pick-ups -------------------------------------------------------------------------------

void Collect(Coin& c) {
  c.collected = 1;
  c.guard = 1;
  zvSound::Play(SndBOM, -1);
}

struct PickupPool {
  Coin* records;
  int count;
  void (*collect)(int);
  int points;
};

// Coins first, then the three stages' pickups (stage 3's before stage 2's).
const PickupPool kPickupPools[] = {
    {Coins, kCoinCount, CollectCoin, 558},
    {Stage1Pickups, kStagePickupCount, CollectStage1Pickup, 1556},
    {Stage3Pickups, kStagePickupCount, CollectStage3Pickup, 2556},
    {Stage2Pickups, kStagePickupCount, CollectStage2Pickup, 1556},
};

// A coin or pickup still above y -10 cannot be taken.
constexpr int kPickupTopLimit = -10;
// The power item can be taken once it has fallen below y 50.
constexpr int kPowerItemTopLimit = 50;
constexpr int kPowerItemPoints = 2555;

void TestPowerItem(int px, int py) {
  if (PowerItem.active == 0 || Px(PowerItem.y) <= kPowerItemTopLimit) return;
  const int ix = Px(PowerItem.x);
  const int iy = Px(PowerItem.y);
  if (Within(px, ix - 60, ix + 60) && Within(py, iy - 60, iy + 60)) {
    CollectPowerItem();
    AddScore(kPowerItemPoints);
  }
}

void TestPickups(const PickupPool& pool, int px, int py) {
  for (int i = 0; i < pool.count; ++i) {
    const Coin& c = pool.records[i];
    if (c.guard != 0 || Px(c.y) < kPickupTopLimit) continue;
    const int cx = Px(c.x);
    const int cy = Px(c.y);
    if (Within(px, cx - 60, cx + 60) && Within(py, cy - 60, cy + 40)) {
      pool.collect(i);
      AddScore(pool.points);
    }
  }
}

// --- enemies --------------------------------------------------------------------------------

// Shots, missiles and bombs reach an enemy once its y is 10 or more; the beams from -10.
constexpr int kShotEnemyTopLimit = 10;
constexpr int kBeamEnemyTopLimit = -10;
constexpr int kEnemyPoints = 100;
constexpr int kBeamEnemyPoints = 500;

// Every enemy whose box holds the point is hit; the shot flies on.
void TestEnemies(int sx, int sy) {
  for (int j = 0; j < kPopcornSlots; ++j) {
    const PopcornEnemy& e = PopcornEnemies[j];
    if (e.guard != 0 || Px(e.y) < kShotEnemyTopLimit) continue;
    const int ex = Px(e.x);
    const int ey = Px(e.y);
    if (Within(sx, ex - 40, ex + 50) && Within(sy, ey - 60, ey + 50)) {
      MarkEnemyHit(j);
      AddScore(kEnemyPoints);
    }
  }
}

// --- bosses ---------------------------------------------------------------------------------

// The stage-2 boss is wider and pays more than the other two.
enum BossClass { kNarrowBoss = 0, kWideBoss = 1 };

struct BossTarget {
  Boss* boss;
  BossClass kind;
  void (*markHit)();
  void (*sparks)();  // lit where missiles touch the boss
};

// The order in which every shot is tested.
const BossTarget kBossTargets[] = {
    {&Stage1Boss, kNarrowBoss, MarkStage1BossHit, SpawnStage1SparksC},
    {&Stage3Boss, kNarrowBoss, MarkStage3BossHit, SpawnStage3SparksC},
    {&Stage2Boss, kWideBoss, MarkStage2BossHit, SpawnStage2SparksC},
};

// The hull's box spans from boss x + left to boss x + right, and from boss y + 10 to + 200.
constexpr int kBossBoxTop = 10, kBossBoxBottom = 200;

struct WeaponOnBoss {
  std::array<int, 2> left, right;  // by BossClass
  std::array<int, 2> points;       // by BossClass, per hit, whatever the frame time
  float damagePerSecond;
  bool spentOnHit;  // parked; a missile flies on and lights sparks
};

// clang-format off
constexpr WeaponOnBoss kFanOrWideOnBoss = {{80, 50}, {300, 390}, {100, 250}, 100, true};
constexpr WeaponOnBoss kMainOnBoss = {{80, 50}, {300, 390}, {50, 60}, 100, true};
constexpr WeaponOnBoss kMissileOnBoss = {{80, 50}, {340, 430}, {50, 60}, 3, false};
constexpr WeaponOnBoss kBombOnBoss = {{80, 50}, {300, 390}, {100, 250}, 100, true};
// clang-format on

// Tests every boss in order with the same point; true if any was hit.
bool TestBosses(const WeaponOnBoss& w, int sx, int sy) {
  bool hit = false;
  for (const BossTarget& t : kBossTargets) {
    Boss& b = *t.boss;
    if (b.Shielded != 0 || Px(b.Y) < 0) continue;
    const int bx = Px(b.X);
    const int by = Px(b.Y);
    if (!Within(sx, bx + w.left[t.kind], bx + w.right[t.kind]) ||
        !Within(sy, by + kBossBoxTop, by + kBossBoxBottom))
      continue;
    if (!w.spentOnHit) t.sparks();
    t.markHit();
    AddScore(w.points[t.kind]);
    b.Hp = b.Hp - w.damagePerSecond * FrameSeconds;
    hit = true;
  }
  return hit;
}

// --- shots ----------------------------------------------------------------------------------

struct ShotPass {
  const ShotPoolMotion* motion;
  const WeaponOnBoss* onBoss;
};

// The fan shots are moved and tested first, then the wide and the main shots.
const ShotPass kShotPasses[] = {
    {&kFanShotMotion, &kFanOrWideOnBoss},
    {&kWideShotMotion, &kFanOrWideOnBoss},
    {&kMainShotMotion, &kMainOnBoss},
};

void ParkSpentShot(PlayerShot& s) {
  s.active = 0;
  s.x = kSpentShotPark;
  s.y = kSpentShotPark;
}

void MoveAndTestShots(const ShotPass& pass) {
  for (int i = 0; i < pass.motion->count; ++i) {
    PlayerShot& s = pass.motion->records[i];
    if (s.active == 0) continue;
    MovePlayerShot(*pass.motion, i);
    // A shot that has just left the field lies parked far away and meets nothing.
    const int sx = s.x;
    const int sy = s.y;
    TestEnemies(sx, sy);
    if (TestBosses(*pass.onBoss, sx, sy)) ParkSpentShot(s);
  }
}

void MoveAndTestMissiles() {
  for (int i = 0; i < static_cast<int>(std::size(Missiles)); ++i) {
    CurlShot& m = Missiles[i];
    if (m.active == 0) continue;
    MoveMissile(i);
    TestEnemies(m.x, m.y);
    TestBosses(kMissileOnBoss, m.x, m.y);  // a missile is never used up
  }
}

void MarkBoss(Boss& b) {
  b.Hit = 1;
}

// The beams hit at the last two frames of each beam's animation.
constexpr std::array<int, 4> kBeamHitCounts = {15, 16, 55, 56};
// A beam's hit point lies at the middle of its frame's top edge.
constexpr int kBeamHitX = 120, kBeamHitY = 4;
constexpr int kBeamEnemyBox = 80;

}  // namespace

void MarkStage1BossHit() {
  MarkBoss(Stage1Boss);
}
void MarkStage2BossHit() {
  MarkBoss(Stage2Boss);
}
void MarkStage3BossHit() {
  MarkBoss(Stage3Boss);
}

void MarkEnemyHit(int i) {
  PopcornEnemies[i].exploding = 1;
  PopcornEnemies[i].guard = 1;
}

void CollectCoin(int i) {
  Collect(Coins[i]);
}
void CollectStage1Pickup(int i) {
  Collect(Stage1Pickups[i]);
}
void CollectStage2Pickup(int i) {
  Collect(Stage2Pickups[i]);
}
void CollectStage3Pickup(int i) {
  Collect(Stage3Pickups[i]);
}

void CollectPowerItem() {
  PowerItem.taken = 1;
  zvSound::Play(SndBOM, -1);
}

void UpdatePlayerWeapons() {
  const int px = Px(PlayerX);
  const int py = Px(PlayerY);
  TestPowerItem(px, py);
  for (const PickupPool& pool : kPickupPools) TestPickups(pool, px, py);
  for (const ShotPass& pass : kShotPasses) MoveAndTestShots(pass);
  MoveAndTestMissiles();
}

void MoveBombShots() {
  for (int i = 0; i < static_cast<int>(std::size(BombShots)); ++i) {
    BombShot& b = BombShots[i];
    if (b.active == 0) continue;
    MoveBomb(i);
    if (b.active == 0) continue;  // left the field
    TestEnemies(b.x, b.y);
    if (TestBosses(kBombOnBoss, b.x, b.y)) {
      b.active = 0;
      b.x = kSpentShotPark;
      b.y = kSpentShotPark;
    }
  }
}

void TestBeamHits(int n) {
  bool hitting = false;
  for (int c : kBeamHitCounts) hitting = hitting || n == c;
  if (!hitting) return;
  // Every anchor is tested, following or not, so an enemy at a beam's hit point is counted
  // once per anchor that lies there (unless its first hit has raised its guard).
  for (const BeamAnchor& a : BeamAnchors) {
    const int hx = a.x + kBeamHitX;
    const int hy = a.y + kBeamHitY;
    for (int j = 0; j < kPopcornSlots; ++j) {
      const PopcornEnemy& e = PopcornEnemies[j];
      if (e.guard != 0 || Px(e.y) < kBeamEnemyTopLimit) continue;
      const int ex = Px(e.x);
      const int ey = Px(e.y);
      if (Within(hx, ex, ex + kBeamEnemyBox) && Within(hy, ey, ey + kBeamEnemyBox)) {
        MarkEnemyHit(j);
        AddScore(kBeamEnemyPoints);
      }
    }
  }
}
