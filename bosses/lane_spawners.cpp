/*
 * Launches the bosses' falling lane shots: each volley row becomes a constexpr LaneVolley whose
 * form and offsets are checked at compile time, and each Spawn<pool> hands its row to a Launch
 * overload that activates record k and writes muzzle positions relative to the boss.
 */
#include "bosses/lane_spawners.h"

#include <array>
#include <initializer_list>

#include "bosses/boss_records.h"
#include "shots/pools.h"

namespace {

enum class VolleyForm { Arc, V, Pair };

// Sized for the largest group, the seven-record arc of Stage1FanA.
constexpr int kMostInGroup = 7;

struct LaneVolley {
  PoolId pool;
  const Boss* boss;
  VolleyForm form;
  std::array<float, kMostInGroup> xs;
  int xCount;
  std::array<float, kMostInGroup> ys;
  int yCount;

  // Records in one group: the arc and V forms have one y offset per record.
  constexpr int GroupSize() const { return form == VolleyForm::Pair ? 2 : yCount; }

  // The offsets fit the form, and the pool is a whole number of groups, so that no group
  // write can reach past the pool's end.
  constexpr bool WellFormed() const {
    // Arc takes one x, V one x per y, Pair two x and one y.
    const bool shape = form == VolleyForm::Arc ? xCount == 1
                       : form == VolleyForm::V ? xCount == yCount
                                               : xCount == 2 && yCount == 1;
    // For example, a five-offset arc needs a pool of 5, 10, 15 and so on records.
    return shape && Pool(pool).kind == ShotKind::Lane && Pool(pool).records % GroupSize() == 0;
  }
};

constexpr LaneVolley MakeVolley(PoolId pool, const Boss* boss, VolleyForm form,
                                std::initializer_list<float> xs, std::initializer_list<float> ys) {
  LaneVolley v{pool, boss, form, {}, static_cast<int>(xs.size()), {}, static_cast<int>(ys.size())};
  int i = 0;
  for (float x : xs) v.xs[i++] = x;
  i = 0;
  for (float y : ys) v.ys[i++] = y;
  return v;
}

void Launch(const LaneVolley& v, int k, int f) {
  LaneShot* r = PoolRecords<LaneShot>(v.pool);
  if (r[k].active != 0) return;
  r[k].active = 1;
  const float bx = v.boss->X;
  const float by = v.boss->Y;
  switch (v.form) {
    case VolleyForm::Arc:
      r[k].x = bx + v.xs[0];
      // With Stage1FanB and f = 0, record k gets x = boss X + 90, and records 0, 1, 2 get y = boss
      // Y + 90, 113, 120.
      for (int i = 0; i < v.yCount; ++i) r[f + i].y = by + v.ys[i];
      break;
    case VolleyForm::V:
      for (int i = 0; i < v.yCount; ++i) {
        r[f + i].x = bx + v.xs[i];
        r[f + i].y = by + v.ys[i];
      }
      break;
    case VolleyForm::Pair:
      r[f].x = bx + v.xs[0];
      r[f + 1].x = bx + v.xs[1];
      // The group's other record keeps its y until its own call writes it.
      r[k].y = by + v.ys[0];
      break;
  }
}

struct SingleShot {
  PoolId pool;
  const Boss* boss;
  float dx, dy;
};

// Only record k's activity is checked and set; the position goes to record j.
void Launch(const SingleShot& s, int k, int j) {
  LaneShot* r = PoolRecords<LaneShot>(s.pool);
  if (r[k].active != 0) return;
  r[k].active = 1;
  r[j].x = s.boss->X + s.dx;
  r[j].y = s.boss->Y + s.dy;
}

// Strips the parentheses from an offset list, so (90, 113, 120) becomes 90, 113, 120 inside the
// braces.
#define ZV_UNPAREN(...) __VA_ARGS__

#define ZV_VOLLEY_ROW(pool, boss, form, xs, ys) \
  constexpr LaneVolley k##pool =                \
      MakeVolley(PoolId::pool, &boss, VolleyForm::form, {ZV_UNPAREN xs}, {ZV_UNPAREN ys});
ZV_LANE_VOLLEYS(ZV_VOLLEY_ROW)
#undef ZV_VOLLEY_ROW

}  // namespace

#define ZV_DEFINE_LANE_VOLLEY(pool, boss, form, xs, ys) \
  void Spawn##pool(int k, int f) {                      \
    static_assert(k##pool.WellFormed());                \
    Launch(k##pool, k, f);                              \
  }
ZV_LANE_VOLLEYS(ZV_DEFINE_LANE_VOLLEY)
#undef ZV_DEFINE_LANE_VOLLEY

#define ZV_DEFINE_SINGLE_SHOT(pool, boss, dx, dy)             \
  void Spawn##pool(int k, int j) {                            \
    static_assert(Pool(PoolId::pool).kind == ShotKind::Lane); \
    Launch(SingleShot{PoolId::pool, &boss, dx, dy}, k, j);    \
  }
ZV_SINGLE_SHOTS(ZV_DEFINE_SINGLE_SHOT)
#undef ZV_DEFINE_SINGLE_SHOT
