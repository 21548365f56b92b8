// A curl shot's progress along its hook (its phase) rises at the pool's rate per second, and
// the band of the phase picks the whole-pixel step the shot takes in that call: first straight
// sideways, then bending down and back across, faster across the longer the pool's hook. A
// phase between two bands, or past the last one, takes no step; at about 60 calls a second
// the slow hook therefore pauses a few calls between its runs, and a shot whose phase outruns
// the last band before it reaches the bottom stays where it is, still active. Curl shots leave
// only at the bottom, never hit the ship and ignore ClearShots.
#include "shots/curl_movers.h"

#include <array>
#include <span>

#include "platform/platform_state.h"

namespace {

// A closed range of the phase and the step (dx, dy) taken while the phase lies in it, dx as the
// left-hooking pools take it.
struct CurlBand {
  float low, high;
  int dx, dy;
};

enum class Hook { Left, Right };  // Right pools mirror the step's dx

struct CurlMoverRow {
  PoolId pool;
  float rate;                      // phase per second
  std::span<const CurlBand> tail;  // the bands after the shared start
  Hook hook;
};

// The start of every hook, shared by all six pools: sideways, then bending down and back
// across.
constexpr CurlBand kHookStart[] = {{0, 3, -6, 0},  {4, 6, -6, 3},  {7, 9, -6, 6}, {10, 12, -3, 6},
                                   {13, 15, 0, 6}, {16, 18, 1, 6}, {19, 21, 2, 6}};
// How each hook goes on: the longer hooks swing back across faster and further.
constexpr CurlBand kShortTail[] = {{22, 250, 3, 6}};
constexpr CurlBand kMiddleTail[] = {{22, 24, 3, 6}, {25, 27, 4, 6}, {28, 250, 5, 6}};
constexpr CurlBand kLongTail[] = {{22, 24, 3, 6}, {25, 27, 4, 6}, {28, 30, 5, 6},  {31, 33, 6, 6},
                                  {34, 36, 7, 6}, {37, 39, 8, 6}, {40, 280, 10, 6}};

// clang-format off
constexpr CurlMoverRow kCurlMovers[] = {
    {PoolId::Stage3CurlA, 20, kShortTail, Hook::Left},
    {PoolId::Stage3CurlB, 20, kShortTail, Hook::Right},
    {PoolId::Stage3CurlC, 30, kMiddleTail, Hook::Left},
    {PoolId::Stage3CurlD, 30, kMiddleTail, Hook::Right},
    {PoolId::Stage3CurlE, 40, kLongTail, Hook::Left},
    {PoolId::Stage3CurlF, 40, kLongTail, Hook::Right},
};
// clang-format on

constexpr auto kRowOf = [] {
  std::array<const CurlMoverRow*, kPoolCount> rows{};
  for (const CurlMoverRow& row : kCurlMovers) {
    if (Pool(row.pool).mover != MoverFamily::Curl) throw "a curl mover row names another pool";
    rows[static_cast<int>(row.pool)] = &row;
  }
  return rows;
}();

const CurlBand* BandIn(std::span<const CurlBand> bands, float phase) {
  for (const CurlBand& band : bands) {
    if (band.low <= phase && phase <= band.high) return &band;
  }
  return nullptr;
}

const CurlBand* BandOf(const CurlMoverRow& row, float phase) {
  const CurlBand* band = BandIn(kHookStart, phase);
  return band != nullptr ? band : BandIn(row.tail, phase);
}

}  // namespace

void MoveCurlPool(PoolId id) {
  const CurlMoverRow* row = kRowOf[static_cast<int>(id)];
  if (row == nullptr) return;
  CurlShot* records = PoolRecords<CurlShot>(id);
  const int count = Pool(id).records;
  const float dt = FrameSeconds;
  for (int i = 0; i < count; ++i) {
    CurlShot& r = records[i];
    if (r.active == 0) continue;
    r.phase = r.phase + row->rate * dt;
    if (const CurlBand* band = BandOf(*row, r.phase)) {
      r.x += row->hook == Hook::Left ? band->dx : -band->dx;
      r.y += band->dy;
    }
    if (r.y > ScreenHeight) {
      r.active = 0;
      r.phase = 0;
    }
  }
}
