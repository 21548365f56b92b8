// The blitter on its own: the clipped colour-keyed DrawObject of a shot sprite, and the drawer
// of a pool whose every record is parked, so that each of its blits ends at the clip.
#include <benchmark/benchmark.h>

#include "frame_driver.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "shots/pool_routines.h"
#include "shots/pools.h"

namespace zvbench {
namespace {

// The 30 x 30 ball of the aimed lines, the shot the bosses fire most.
constexpr int kSpriteSize = 30;

enum class Placement { InsideField, AcrossLeftEdge };

void BM_DrawObject(benchmark::State& state, Placement placement) {
  zvtest::GameProgram program;
  if (!LoadOwnAssets(state, program)) return;
  // Half the sprite hangs out over the field's left edge and is clipped away.
  const int x = placement == Placement::InsideField ? FieldLeft + 165 : FieldLeft - kSpriteSize / 2;
  for (auto _ : state) {
    zvDraw::DrawObject(x, 300, ImgVALL301, 0, 0, kSpriteSize, kSpriteSize);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_DrawObject, InsideField, Placement::InsideField);
BENCHMARK_CAPTURE(BM_DrawObject, AcrossLeftEdge, Placement::AcrossLeftEdge);

// Stage2SpreadH, the largest pool (200 records), is drawn record by record whether in flight
// or not; after the pool reset every record lies parked far outside the field.
void BM_DrawParkedPool(benchmark::State& state) {
  zvtest::GameProgram program;
  if (!LoadOwnAssets(state, program)) return;
  ResetObjectPools();
  const PoolInfo& pool = Pool(PoolId::Stage2SpreadH);
  for (auto _ : state) {
    DrawStage2SpreadH();
  }
  state.SetItemsProcessed(state.iterations() * pool.records);
}

BENCHMARK(BM_DrawParkedPool);

}  // namespace
}  // namespace zvbench
