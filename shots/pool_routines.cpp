/*
 * Routes each stage pool to the mover of its family, and defines every stage pool's own Move and
 * Draw routine by expanding the stage pool list, each routine forwarding its pool's id to
 * MoveShotPool or DrawShotPool.
 */
#include "shots/pool_routines.h"

#include "shots/angled_movers.h"
#include "shots/burst_movers.h"
#include "shots/curl_movers.h"
#include "shots/curve_movers.h"
#include "shots/lane_movers.h"
#include "shots/line_movers.h"
#include "shots/shot_drawers.h"

void MoveShotPool(PoolId id) {
  // The family is read from the pool table, so a pool changes its mover through its list entry
  // alone; each of the seven MoverFamily values has a case here.
  switch (Pool(id).mover) {
    case MoverFamily::Line:
      return MoveLinePool(id);
    case MoverFamily::Curve:
      return MoveCurvePool(id);
    case MoverFamily::Curl:
      return MoveCurlPool(id);
    case MoverFamily::Lane:
      return MoveLanePool(id);
    case MoverFamily::Burst:
      return MoveBurstPool(id);
    case MoverFamily::Angled:
      return MoveAngledPool(id);
    case MoverFamily::Shared:
      return;  // moved record by record by the stage frames
  }
}

// Only the name column is used; the other five are accepted because the list macro passes all six
// to every expansion.
#define ZV_DEFINE_POOL_ROUTINES(name, type, count, stage, idle, mover) \
  void Move##name() {                                                  \
    MoveShotPool(PoolId::name);                                        \
  }                                                                    \
  void Draw##name() {                                                  \
    DrawShotPool(PoolId::name);                                        \
  }
ZV_STAGE_SHOT_POOLS(ZV_DEFINE_POOL_ROUTINES)
#undef ZV_DEFINE_POOL_ROUTINES
