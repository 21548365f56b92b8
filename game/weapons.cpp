#include "game/weapons.h"

#include <array>
#include <span>

#include "game/beam_anchors.h"
#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/player_weapons.h"
#include "platform/crt_math.h"
#include "platform/sound/zv_sound.h"

namespace {

// --- spawners ---------------------------------------------------------------------------------

// How one lane of a shot volley is launched, relative to the ship's whole-pixel corner.
struct ShotLaneLaunch {
  int x, y;
  bool needsPower;        // the extra lanes of the main and wide shots
  bool writesDx;          // a straight lane keeps whatever sideways step it had
  std::array<int, 2> dx;  // [unpowered, powered]
  std::array<int, 2> dy;  // [unpowered, powered]
  int* flash;             // muzzle flash raised by this lane, or null
  bool sound;
};

struct ShotVolley {
  PlayerShot* pool;
  std::span<const ShotLaneLaunch> lanes;
  bool beamsFollow;  // a powered main volley makes the power beams follow the ship
};

// clang-format off
constexpr ShotLaneLaunch kMainLanes[] = {
    {0, -38, false, false, {0, 0}, {10, 20}, &MainShotFlash, true},
    {-15, -38, true, true, {4, 4}, {20, 20}, nullptr, false},
    {15, -38, true, true, {4, 4}, {20, 20}, nullptr, false},
};
constexpr ShotLaneLaunch kWideLanes[] = {
    {0, -38, false, false, {0, 0}, {10, 20}, &WideShotFlash, true},
    {-30, -38, true, true, {6, 6}, {20, 20}, nullptr, false},
    {30, -38, true, true, {6, 6}, {20, 20}, nullptr, false},
};
// The fan's forward lane flies up; the other five fly down and out behind the ship. Its back
// lane shows the main shot's muzzle flash.
constexpr ShotLaneLaunch kFanLanes[] = {
    {0, -38, false, false, {0, 0}, {10, 20}, &FanShotFlash, true},
    {-15, 28, false, true, {2, 4}, {10, 20}, nullptr, false},
    {-15, 28, false, true, {1, 2}, {10, 20}, nullptr, false},
    {0, 28, false, false, {0, 0}, {10, 20}, &MainShotFlash, false},
    {15, 28, false, true, {1, 2}, {10, 20}, nullptr, false},
    {15, 28, false, true, {2, 4}, {10, 20}, nullptr, false},
};
// clang-format on

const ShotVolley kMainVolley = {MainShots, kMainLanes, true};
const ShotVolley kWideVolley = {WideShots, kWideLanes, false};
const ShotVolley kFanVolley = {FanShots, kFanLanes, false};

void LaunchVolley(const ShotVolley& volley, std::span<const int> slots) {
  const bool powered = ShipPowered();
  const int power = powered ? 1 : 0;
  const int px = Px(PlayerX);
  const int py = Px(PlayerY);
  for (std::size_t lane = 0; lane < volley.lanes.size(); ++lane) {
    const ShotLaneLaunch& l = volley.lanes[lane];
    if (l.needsPower && !powered) continue;
    PlayerShot& shot = volley.pool[slots[lane]];
    if (shot.active != 0) continue;
    if (l.flash != nullptr) *l.flash = 1;
    shot.x = px + l.x;
    shot.y = py + l.y;
    shot.active = 1;
    if (l.writesDx) shot.dx = l.dx[power];
    shot.dy = l.dy[power];
    if (l.sound) zvSound::Play(SndSHOT, -1);
  }
  if (volley.beamsFollow && powered) {
    for (BeamAnchor& a : BeamAnchors) a.follow = 1;
  }
}

// Missile lanes 0 and 1 fly only while powered; lanes 0 and 2 leave from the ship's left
// side, 1 and 3 from its right.
struct MissileLaunch {
  int x;
  bool needsPower;
  int step;  // carried in the record, read by nothing
};
constexpr MissileLaunch kMissileLanes[] = {
    {12, true, 40}, {28, true, 40}, {12, false, 20}, {28, false, 20}};
constexpr int kMissileLaunchY = 10;

// --- cadences ---------------------------------------------------------------------------------

// A weapon fires on every period-th beat up to its last volley, and its beat starts again
// once it reaches wrapAt (after that beat's volley).
struct Cadence {
  int* beat;
  int period;
  int lastVolley;
  int wrapAt;
  void (*volley)(int k);  // the k-th volley of the cycle, k from 1
  bool clearsShots;       // the missile cycle also clears the shot-clear flag
};

template <int Lanes, int LaneSize>
std::array<int, Lanes> LaneSlots(int k) {
  std::array<int, Lanes> slots{};
  for (int lane = 0; lane < Lanes; ++lane) slots[lane] = LaneSize * lane + k;
  return slots;
}

void MainVolley(int k) {
  const auto s = LaneSlots<3, kShotLaneSize>(k);
  SpawnMainShots(s[0], s[1], s[2]);
}
void WideVolley(int k) {
  const auto s = LaneSlots<3, kShotLaneSize>(k);
  SpawnWideShots(s[0], s[1], s[2]);
}
void FanVolley(int k) {
  const auto s = LaneSlots<6, kShotLaneSize>(k);
  SpawnFanShots(s[0], s[1], s[2], s[3], s[4], s[5]);
}
void MissileVolley(int k) {
  const auto s = LaneSlots<4, kMissileLaneSize>(k);
  SpawnMissiles(s[0], s[1], s[2], s[3]);
}

// The ring's 40 bombs go out in eight groups of five: groups 1 to 7, then group 0, then
// groups 1 to 7 again.
constexpr int kBombGroups = 8;
constexpr int kBombsPerGroup = 5;
void BombVolley(int k) {
  const int group = k % kBombGroups;
  for (int i = kBombsPerGroup * group; i < kBombsPerGroup * group + kBombsPerGroup; ++i)
    SpawnBombShot(i);
}

// clang-format off
const Cadence kMainCadence = {&MainShotBeat, 4, 25, 100, MainVolley, false};
const Cadence kWideCadence = {&WideShotBeat, 4, 25, 100, WideVolley, false};
const Cadence kFanCadence = {&FanShotBeat, 4, 25, 100, FanVolley, false};
const Cadence kMissileCadence = {&MissileBeat, 3, 49, 147, MissileVolley, true};
const Cadence kBombCadence = {&BombBeat, 3, 15, 48, BombVolley, false};
// clang-format on

void RunCadence(const Cadence& c) {
  *c.beat += 1;
  const int n = *c.beat;
  if (n % c.period == 0 && n / c.period >= 1 && n / c.period <= c.lastVolley)
    c.volley(n / c.period);
  if (n == c.wrapAt) {
    *c.beat = 0;
    if (c.clearsShots) ClearShots = 0;
  }
}

}  // namespace

bool ShipPowered() {
  return PowerUp == 1 && PowerLevel == 1;
}

void FireMainShots() {
  RunCadence(kMainCadence);
}
void FireWideShots() {
  RunCadence(kWideCadence);
}
void FireFanShots() {
  RunCadence(kFanCadence);
}
void FireMissiles() {
  RunCadence(kMissileCadence);
}
void FireBombRing(int) {
  RunCadence(kBombCadence);
}

void SpawnMainShots(int a, int b, int c) {
  const int slots[] = {a, b, c};
  LaunchVolley(kMainVolley, slots);
}
void SpawnWideShots(int a, int b, int c) {
  const int slots[] = {a, b, c};
  LaunchVolley(kWideVolley, slots);
}
void SpawnFanShots(int a, int b, int c, int d, int e, int f) {
  const int slots[] = {a, b, c, d, e, f};
  LaunchVolley(kFanVolley, slots);
}

void SpawnMissiles(int a, int b, int c, int d) {
  const int slots[] = {a, b, c, d};
  const bool powered = ShipPowered();
  const int px = Px(PlayerX);
  const int py = Px(PlayerY);
  for (int lane = 0; lane < 4; ++lane) {
    const MissileLaunch& l = kMissileLanes[lane];
    if (l.needsPower && !powered) continue;
    CurlShot& m = Missiles[slots[lane]];
    if (m.active != 0) continue;
    // The phase is left as it is: an idle missile always has phase 0.
    m.active = 1;
    m.x = px + l.x;
    m.y = py + kMissileLaunchY;
    m.step = l.step;
  }
}

void SpawnBombShot(int i) {
  BombShot& b = BombShots[i];
  if (b.active != 0) return;
  b = BombShot{};
  b.active = 1;
  b.x = Px(PlayerX) - 10;
  b.y = Px(PlayerY) - 10;
  b.speed = -30;
  // (i - 5) x 10 degrees + 250 degrees; flown backwards at speed -30, bomb i travels along
  // 20 + 10 i degrees, so the 40 bombs make a full ring.
  float angle = static_cast<float>((i - 5) * (kPiD / 18));
  angle = angle + static_cast<float>(kPiD / 2);
  angle = angle - static_cast<float>(kPiD / 9);
  angle = angle + static_cast<float>(kPiD);
  b.angle = angle;
}
