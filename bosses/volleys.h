#pragma once
// The volley emitters, which give most boss attacks their timing. The attack timeline calls
// an emitter once per frame while one of its windows is open. Each call advances the counter
// of every record of the emitter's pool by one, back to 0 at the period, and offers every
// group whose phase has come to the pool's spawner, record by record; the spawner launches the
// records that are idle. All timing is counted in calls, not in seconds, and the counters keep
// their value from one window to the next: only the pool reset sets them back to 0.
//
// Group g (from 1) is the run of `group size` records from record (g - 1) x size; it fires
// when the counter equals its phase, so first on call p_g after the reset and then every
// period. Where a row has fewer groups than the pool has room for, the last records are never
// launched.
#include <array>
#include <span>
#include <string_view>

#include "bosses/wave_counters.h"
#include "shots/pools.h"

// The members: X(pool, period, group size, spawner call, phases...). The spawner call is
// Group (the record and the first record of its group) or Record (the record alone, for the
// rings, whose spawners turn each shot by its place in the whole pool).
// clang-format off
#define ZV_VOLLEYS(X) \
  X(Stage1FanA, 140, 7, Group, 25, 50, 75, 100, 125) \
  X(Stage1PairA, 150, 2, Group, 10, 20, 30, 70, 80, 90, 130, 140) \
  X(Stage1DropA, 150, 2, Group, 10, 20, 30, 70, 80, 90, 130, 140) \
  X(Stage1DropB, 140, 2, Group, 10, 20, 30, 40, 50, 80, 90, 100, 110, 120) \
  X(Stage1DropC, 140, 2, Group, 10, 20, 30, 40, 50, 80, 90, 100, 110, 120) \
  X(Stage1FanB, 800, 3, Group, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600) \
  X(Stage1FanC, 800, 3, Group, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600) \
  X(Stage1SpreadA, 150, 7, Group, 30, 60, 90, 120) \
  X(Stage1SpreadB, 130, 7, Group, 20, 40, 60, 80, 100) \
  X(Stage1SpreadC, 260, 5, Group, 40, 80, 120, 160, 200) \
  X(Stage1SpreadD, 260, 5, Group, 40, 80, 120, 160, 200) \
  X(Stage2FanF, 230, 5, Group, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200) \
  X(Stage2FanG, 860, 5, Group, 80, 160, 240, 320, 400, 480, 560, 640, 720, 800) \
  X(Stage2FanH, 860, 5, Group, 80, 160, 240, 320, 400, 480, 560, 640, 720, 800) \
  X(Stage2FanI, 260, 5, Group, 10, 20, 30, 40, 100, 110, 120, 180, 190, 200) \
  X(Stage2FanJ, 260, 5, Group, 10, 20, 30, 40, 100, 110, 120, 180, 190, 200) \
  X(Stage2FanK, 150, 5, Group, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100) \
  X(Stage2FanL, 150, 5, Group, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100) \
  X(Stage2PairA, 150, 2, Group, 10, 20, 30, 70, 80, 90, 130, 140) \
  X(Stage2DropC, 150, 2, Group, 10, 20, 30, 70, 80, 90, 130, 140) \
  X(Stage2SpreadA, 260, 11, Group, 40, 80, 120, 160, 200) \
  X(Stage2SpreadB, 260, 11, Group, 40, 80, 120, 160, 200) \
  X(Stage2SpreadC, 260, 11, Group, 40, 80, 120, 160, 200) \
  X(Stage2SpreadD, 260, 3, Group, 40, 80, 120, 160, 200) \
  X(Stage2SpreadE, 260, 3, Group, 40, 80, 120, 160, 200) \
  X(Stage2SpreadF, 260, 7, Group, 40, 80, 120, 160, 200) \
  X(Stage2SpreadG, 260, 7, Group, 40, 80, 120, 160, 200) \
  X(Stage2SpreadI, 200, 12, Record, 30, 50, 90, 110, 130, 150) \
  X(Stage2SpreadJ, 200, 12, Record, 30, 50, 90, 110, 130, 150) \
  X(Stage3FanA, 150, 5, Group, 10, 20, 30, 40, 50, 80, 90, 100, 120, 130) \
  X(Stage3DropA, 140, 2, Group, 10, 20, 30, 40, 50, 80, 90, 100, 110, 120) \
  X(Stage3DropB, 140, 2, Group, 10, 20, 30, 40, 50, 80, 90, 100, 110, 120) \
  X(Stage3PairA, 140, 2, Group, 10, 20, 30, 40, 50, 80, 90, 100, 110, 120) \
  X(Stage3FanD, 200, 5, Group, 10, 20, 30, 60, 70, 80, 110, 120, 130, 140) \
  X(Stage3FanE, 200, 5, Group, 10, 20, 30, 60, 70, 80, 110, 120, 130, 140) \
  X(Stage3FanF, 720, 5, Group, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600) \
  X(Stage3FanG, 720, 5, Group, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600) \
  X(Stage3SpreadA, 260, 11, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadB, 260, 11, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadC, 260, 11, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadD, 260, 13, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadE, 260, 13, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadF, 260, 13, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadG, 260, 15, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadH, 260, 15, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadI, 260, 15, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadJ, 260, 3, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadK, 260, 3, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadL, 260, 3, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadM, 260, 5, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadN, 260, 5, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadO, 260, 5, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadP, 260, 7, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadQ, 260, 7, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadR, 260, 7, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadS, 260, 9, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadT, 260, 9, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadU, 260, 9, Group, 40, 80, 120, 160, 200) \
  X(Stage3SpreadV, 200, 3, Group, 20, 40, 90, 110, 160) \
  X(Stage3SpreadW, 200, 3, Group, 20, 40, 90, 110, 160)
// clang-format on

constexpr int kMaxVolleyGroups = 10;

// One member, as data.
struct Volley {
  std::string_view name;  // the pool's, which the emitter and the spawner are named after
  PoolId pool;
  int period;
  int groupSize;
  int groups;
  std::array<int, kMaxVolleyGroups> phases;  // phases[g - 1] is group g's
  ShotSpawner spawn;
};

// Every member, in the order of the list above.
std::span<const Volley> VolleyTable();

// One call of an emitter.
void FireVolley(const Volley& volley);

#define ZV_DECLARE_VOLLEY(pool, period, size, call, ...) void Emit##pool();
ZV_VOLLEYS(ZV_DECLARE_VOLLEY)
#undef ZV_DECLARE_VOLLEY
