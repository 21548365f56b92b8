// Both shared pools fly their shots in straight lines and are tested against the ship
// whether in flight or not. A pool is moved in groups: SharedAimedA in groups of one, whose
// shot is parked when it leaves; SharedAimedLineA in the enemies' lines of five, which leave
// the enemy together on one heading with the first shot the slowest, so the line ends when
// its first shot has left, each shot retired where it stopped (beyond the field's edge).
#include "shots/shared_movers.h"

#include "game/game_state.h"
#include "platform/crt_math.h"
#include "platform/platform_state.h"
#include "shots/pools.h"
#include "shots/shot_field.h"

namespace {

enum class Retire { Park, InPlace };

struct SharedMoverRow {
  PoolId pool;
  int groupSize;
  Retire retire;
  HitBox box;
};

// The top and left bounds lie 30 pixels outside the screen.
constexpr float kMargin = 30.0f;

constexpr SharedMoverRow kSharedAimedMover = {
    PoolId::SharedAimedA, 1, Retire::Park, {10, 30, 20, 30}};
constexpr SharedMoverRow kSharedLineMover = {
    PoolId::SharedAimedLineA, kAimedGroupSize, Retire::InPlace, {10, 30, 10, 30}};

void MoveGroup(const SharedMoverRow& row, int group) {
  LineShot* shots = PoolRecords<LineShot>(row.pool) + group * row.groupSize;
  const float dt = FrameSeconds;
  bool testing = PlayerAlive != 0;
  for (int k = 0; k < row.groupSize; ++k) {
    LineShot& r = shots[k];
    if (r.active != 0) {
      r.y = r.y + SinF(r.angle) * r.speed * dt;
      r.x = r.x + CosF(r.angle) * r.speed * dt;
    }
    if (OutsideFieldWithMargin(shots[0].x, shots[0].y, kMargin) || ClearShots == 1) {
      r.active = 0;
      if (row.retire == Retire::Park) {
        r.x = kParkedX;
        r.y = kParkedY;
      }
    }
    if (testing && InHitBox(row.box, r.x - PlayerX, r.y - PlayerY)) {
      PlayerAlive = 0;
      testing = false;
    }
  }
}

}  // namespace

void MoveSharedAimedA(int index) {
  MoveGroup(kSharedAimedMover, index);
}
void MoveSharedAimedLineA(int group) {
  MoveGroup(kSharedLineMover, group);
}
