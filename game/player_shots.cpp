#include "game/player_shots.h"

#include <array>
#include <span>

#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/player_weapons.h"
#include "platform/crt_math.h"
#include "platform/draw/zv_draw.h"

namespace {

// One picture: a source rectangle of a sprite slot, drawn at an offset from a position.
struct Look {
  const int* slot;
  int left, top, right, bottom;
  int dx, dy;
};

void Draw(const Look& look, int x, int y) {
  zvDraw::DrawObject(x + look.dx, y + look.dy, *look.slot, look.left, look.top, look.right,
                     look.bottom);
}

// Levels 1 and 2 draw the first picture set, level 3 the second.
constexpr int kPictureSets = 2;
using Looks = std::array<Look, kPictureSets>;

// --- missiles -------------------------------------------------------------------------------

struct MissileGroup {
  int from, to;  // records, both included
  Looks look;
};

// The small missiles of lanes 2 and 3 go under the larger ones of lanes 0 and 1.
const MissileGroup kMissileGroups[] = {
    {100, 199, {{{&ImgRAY2, 0, 0, 20, 20, 0, 0}, {&ImgRAY22, 0, 0, 20, 20, 0, 0}}}},
    {0, 99, {{{&ImgRAY1, 0, 0, 30, 30, -5, -5}, {&ImgRAY11, 0, 0, 30, 30, -5, -5}}}},
};

// --- shot pools and their muzzle flashes ----------------------------------------------------

// A muzzle flash: one picture, and a second one while the ship is powered up.
struct Flash {
  int* flag;
  bool beforeFirstRecord;  // the main flash goes under the shots, the others over the first
  Looks look;
  bool hasPoweredLook;
  Looks poweredLook;
};

struct ShotPoolLooks {
  PlayerShot* records;
  int count;
  std::array<Looks, 6> lanes;  // by lane of 26 records
  const Flash* flash;
};

// clang-format off
const Flash kMainFlash = {
    &MainShotFlash, true,
    {{{&ImgFLHST12, 0, 0, 70, 50, -5, -15}, {&ImgFLHST3, 0, 0, 70, 36, -5, -15}}},
    false, {}};
const Flash kWideFlash = {
    &WideShotFlash, false,
    {{{&ImgFLHST2, 0, 0, 70, 36, -5, -15}, {&ImgFLHST3, 0, 0, 70, 36, -5, -15}}},
    true,
    {{{&ImgFLHST22, 0, 0, 124, 70, -32, -40}, {&ImgFLHST33, 0, 0, 124, 70, -32, -40}}}};
const Flash kFanFlash = {
    &FanShotFlash, false,
    {{{&ImgFLHST2, 0, 0, 70, 36, -5, -15}, {&ImgFLHST3, 0, 0, 70, 36, -5, -15}}},
    true,
    {{{&ImgFLHST22, 0, 0, 124, 70, -32, 5}, {&ImgFLHST33, 0, 0, 124, 70, -32, 5}}}};

const ShotPoolLooks kMainLooks = {
    MainShots, 78,
    {{{{{&ImgSFLH6, 0, 0, 60, 60, 0, 0}, {&ImgSFLH11, 0, 0, 60, 60, 0, 0}}},
      {{{&ImgSFLH7, 0, 0, 60, 60, 0, 0}, {&ImgSFLH22, 0, 0, 60, 60, 0, 0}}},
      {{{&ImgSFLH8, 0, 0, 60, 60, 0, 0}, {&ImgSFLH33, 0, 0, 60, 60, 0, 0}}}}},
    &kMainFlash};
// The wide shot's centre lane is a 120-pixel band centred on its record.
const ShotPoolLooks kWideLooks = {
    WideShots, 78,
    {{{{{&ImgFLW1_3, 0, 0, 120, 60, -30, 0}, {&ImgFLW11, 0, 0, 120, 60, -30, 0}}},
      {{{&ImgFLW2_1, 0, 0, 60, 60, 0, 0}, {&ImgFLW22, 0, 0, 60, 60, 0, 0}}},
      {{{&ImgFLW3_2, 0, 0, 60, 60, 0, 0}, {&ImgFLW33, 0, 0, 60, 60, 0, 0}}}}},
    &kWideFlash};
// The fan shots use the same cells at every level; at level 3 lanes 2 to 5 sit 30 further left.
const ShotPoolLooks kFanLooks = {
    FanShots, 156,
    {{{{{&ImgSFLHV1, 120, 0, 180, 60, 0, 0}, {&ImgSFLHV1, 120, 0, 180, 60, 0, 0}}},
      {{{&ImgSFLHV2, 0, 0, 60, 60, 0, 0}, {&ImgSFLHV2, 0, 0, 60, 60, 0, 0}}},
      {{{&ImgSFLHV2, 60, 0, 120, 60, 0, 0}, {&ImgSFLHV2, 60, 0, 120, 60, -30, 0}}},
      {{{&ImgSFLHV2, 120, 0, 180, 60, 0, 0}, {&ImgSFLHV2, 120, 0, 180, 60, -30, 0}}},
      {{{&ImgSFLHV2, 180, 0, 240, 60, 0, 0}, {&ImgSFLHV2, 180, 0, 240, 60, -30, 0}}},
      {{{&ImgSFLHV2, 240, 0, 300, 60, 0, 0}, {&ImgSFLHV2, 240, 0, 300, 60, -30, 0}}}}},
    &kFanFlash};
// clang-format on

const ShotPoolLooks* const kShotPoolOrder[] = {&kMainLooks, &kWideLooks, &kFanLooks};

constexpr int kBombSize = 80;

void DrawFlash(const Flash& f, int set) {
  if (*f.flag == 0) return;
  const int px = Px(PlayerX);
  const int py = Px(PlayerY);
  Draw(f.look[set], px, py);
  if (f.hasPoweredLook && PowerUp == 1) Draw(f.poweredLook[set], px, py);
  *f.flag = 0;
}

// The flash is drawn at the first pass of the pool's loop: a volley's first record is never
// record 0, so tying the flash to a record in flight would never show it.
void DrawShotPool(const ShotPoolLooks& pool, int set) {
  for (int i = 0; i < pool.count; ++i) {
    if (i == 0 && pool.flash->beforeFirstRecord) DrawFlash(*pool.flash, set);
    const PlayerShot& s = pool.records[i];
    if (s.active != 0) Draw(pool.lanes[i / kShotLaneSize][set], s.x, s.y);
    if (i == 0 && !pool.flash->beforeFirstRecord) DrawFlash(*pool.flash, set);
  }
}

// The picture set of the level, or -1: no shot is drawn.
int PictureSet() {
  if (Level == 1 || Level == 2) return 0;
  if (Level == 3) return 1;
  return -1;
}

}  // namespace

void DrawBombShots(int) {
  for (int i = 0; i < 40; ++i) {
    const BombShot& b = BombShots[i];
    zvDraw::DrawObject(b.x, b.y, ImgFBOM1, 0, 0, kBombSize, kBombSize);
  }
}

void DrawPlayerShots() {
  if (ShipType != 1) return;
  const int set = PictureSet();
  if (set < 0) {
    MainShotFlash = WideShotFlash = FanShotFlash = 0;
    return;
  }
  for (const MissileGroup& g : kMissileGroups) {
    for (int i = g.from; i <= g.to; ++i) {
      const CurlShot& m = Missiles[i];
      if (m.active != 0) Draw(g.look[set], m.x, m.y);
    }
  }
  for (const ShotPoolLooks* pool : kShotPoolOrder) DrawShotPool(*pool, set);
}
