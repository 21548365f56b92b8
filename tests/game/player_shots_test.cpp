// How the player's shots, missiles, bombs and muzzle flashes are drawn: which picture and cell
// each lane shows at each level, where, and what lies over what.
#include "game/player_shots.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/game_state.h"
#include "game/load_assets.h"
#include "game/player_weapons.h"
#include "shots/draw_probe.h"

namespace {

// Each test starts with every weapon parked, ship type 1 at level 1 without power, and a probe
// picture in place of each picture global, so a screen pixel names the picture that covered it.
class PlayerShotPictures : public DrawProbeTest {
 protected:
  void SetUp() override {
    DrawProbeTest::SetUp();
    ParkPlayerWeapons();
    ShipType = 1;
    Level = 1;
    PowerUp = PowerLevel = 0;
    // The half pixel is dropped: the flash cases give their probe points for a ship at (100, 300).
    PlayerX = 100.5f;
    PlayerY = 300.5f;
    // Both picture sets share the probe numbers of their counterparts; only one set draws.
    ImgRAY2 = MakeProbe(1, 20, 20);
    ImgRAY22 = MakeProbe(1, 20, 20);
    ImgRAY1 = MakeProbe(2, 30, 30);
    ImgRAY11 = MakeProbe(2, 30, 30);
    // Probe 3 serves two pictures of different heights; the main flash and the level-3 wide flash
    // both read it.
    ImgFLHST12 = MakeProbe(3, 70, 50);
    ImgFLHST3 = MakeProbe(3, 70, 36);
    ImgSFLH6 = MakeProbe(4, 60, 60);
    ImgSFLH11 = MakeProbe(4, 60, 60);
    ImgSFLH7 = MakeProbe(5, 60, 60);
    ImgSFLH22 = MakeProbe(5, 60, 60);
    ImgSFLH8 = MakeProbe(6, 60, 60);
    ImgSFLH33 = MakeProbe(6, 60, 60);
    ImgFLW1_3 = MakeProbe(7, 120, 60);
    ImgFLW11 = MakeProbe(7, 120, 60);
    ImgFLW2_1 = MakeProbe(8, 60, 60);
    ImgFLW22 = MakeProbe(8, 60, 60);
    ImgFLW3_2 = MakeProbe(9, 60, 60);
    ImgFLW33 = MakeProbe(9, 60, 60);
    // Probe 10 is read by the level-1 wide flash and the level-2 fan flash.
    ImgFLHST2 = MakeProbe(10, 70, 36);
    ImgFLHST22 = MakeProbe(11, 124, 70);
    ImgFLHST33 = MakeProbe(11, 124, 70);
    // Probe 13 is 300 wide and holds five 60-wide cells, so the fan lanes read x 10, 70, 130, 190
    // and 250 at the same screen point.
    ImgSFLHV1 = MakeProbe(12, 180, 60);
    ImgSFLHV2 = MakeProbe(13, 300, 60);
    // Probe 14 is the only bomb picture, read by the bomb test at the end.
    ImgFBOM1 = MakeProbe(14, 80, 80);
  }
};

// want holds the probe number and then the point inside that picture; {4, 10, 5} at (60, 105)
// means probe 4 with its corner on the record's (50, 100).
struct LaneCase {
  const char* name;
  int level;
  std::function<void()> fly;  // puts one record in flight at (50, 100)
  int probeX, probeY;
  ProbePixel want;
};

// Only the record number picks the lane: the table uses records 3, 29, 55, 81, 107 and 133, which
// are 26 apart.
void Fly(PlayerShot* pool, int record) {
  pool[record] = {50, 100, 0, 10, 1};
}
// Missile lanes are taken from records 7, 57, 107 and 157, which are 50 apart.
void FlyMissile(int record) {
  Missiles[record] = {50, 100, 0, 20, 0, 1};
}

// clang-format off
const LaneCase kLanes[] = {
    {"main centre", 1, [] { Fly(MainShots, 3); }, 60, 105, {4, 10, 5}},
    {"main left", 1, [] { Fly(MainShots, 29); }, 60, 105, {5, 10, 5}},
    {"main right", 2, [] { Fly(MainShots, 55); }, 60, 105, {6, 10, 5}},
    {"main centre, level 3", 3, [] { Fly(MainShots, 3); }, 60, 105, {4, 10, 5}},
    {"wide centre, centred on its record", 1, [] { Fly(WideShots, 3); }, 30, 105, {7, 10, 5}},
    {"wide left", 1, [] { Fly(WideShots, 29); }, 60, 105, {8, 10, 5}},
    {"wide right", 1, [] { Fly(WideShots, 55); }, 60, 105, {9, 10, 5}},
    {"fan forward", 1, [] { Fly(FanShots, 3); }, 60, 105, {12, 130, 5}},
    {"fan lane 1", 1, [] { Fly(FanShots, 29); }, 60, 105, {13, 10, 5}},
    {"fan lane 2", 1, [] { Fly(FanShots, 55); }, 60, 105, {13, 70, 5}},
    {"fan back", 1, [] { Fly(FanShots, 81); }, 60, 105, {13, 130, 5}},
    {"fan lane 4", 1, [] { Fly(FanShots, 107); }, 60, 105, {13, 190, 5}},
    {"fan lane 5", 1, [] { Fly(FanShots, 133); }, 60, 105, {13, 250, 5}},
    {"fan lane 1, level 3, in place", 3, [] { Fly(FanShots, 29); }, 60, 105, {13, 10, 5}},
    {"fan lane 2, level 3, 30 to the left", 3, [] { Fly(FanShots, 55); }, 30, 105, {13, 70, 5}},
    {"fan lane 5, level 3, 30 to the left", 3, [] { Fly(FanShots, 133); }, 30, 105, {13, 250, 5}},
    {"missile lane 0, 5 up and left", 1, [] { FlyMissile(7); }, 50, 100, {2, 5, 5}},
    {"missile lane 1", 3, [] { FlyMissile(57); }, 50, 100, {2, 5, 5}},
    {"missile lane 2", 1, [] { FlyMissile(107); }, 55, 105, {1, 5, 5}},
    {"missile lane 3", 1, [] { FlyMissile(157); }, 55, 105, {1, 5, 5}},
    // The larger missiles of lanes 0 and 1 lie over those of lanes 2 and 3.
    {"missiles on one spot", 1, [] { FlyMissile(107); FlyMissile(7); }, 55, 105, {2, 10, 10}},
    // Fan shots lie over wide shots, wide over main.
    {"fan over wide over main", 1,
     [] { Fly(MainShots, 3); Fly(WideShots, 29); Fly(FanShots, 3); }, 60, 105, {12, 130, 5}},
    {"wide over main", 1, [] { Fly(MainShots, 3); Fly(WideShots, 29); }, 60, 105, {8, 10, 5}},
};
// clang-format on

TEST_F(PlayerShotPictures, EachLaneShowsItsPictureAtItsPlace) {
  // Parking and clearing before each case keeps one case's records and pixels out of the next.
  for (const LaneCase& c : kLanes) {
    SCOPED_TRACE(c.name);
    ParkPlayerWeapons();
    zvDraw::ClearScreen();
    Level = c.level;
    c.fly();
    DrawPlayerShots();
    // A single probe point is checked, so whichever picture is drawn last there wins; this is how
    // the stacking cases check the drawing order.
    EXPECT_EQ(At(c.probeX, c.probeY), c.want);
  }
}

// Records with active 0 are skipped even at a spot where a live record would show.
TEST_F(PlayerShotPictures, IdleRecordsAreNotDrawn) {
  MainShots[3] = {50, 100, 0, 10, 0};
  Missiles[7] = {50, 100, 0, 20, 0, 0};
  DrawPlayerShots();
  EXPECT_FALSE(AnythingDrawn());
}

// flag points at the flash global to raise, and powered sets both PowerUp and PowerLevel.
struct FlashCase {
  const char* name;
  int level;
  int* flag;
  bool powered;
  int probeX, probeY;  // ship at (100, 300)
  ProbePixel want;
};

// clang-format off
const FlashCase kFlashes[] = {
    {"main", 1, &MainShotFlash, false, 97, 287, {3, 2, 2}},
    {"main, level 3", 3, &MainShotFlash, false, 97, 287, {3, 2, 2}},
    {"wide", 1, &WideShotFlash, false, 97, 287, {10, 2, 2}},
    {"wide, level 3", 3, &WideShotFlash, false, 97, 287, {3, 2, 2}},
    {"wide, powered", 1, &WideShotFlash, true, 70, 262, {11, 2, 2}},
    {"fan", 2, &FanShotFlash, false, 97, 287, {10, 2, 2}},
    {"fan, powered, below the ship", 1, &FanShotFlash, true, 70, 307, {11, 2, 2}},
    {"fan, powered, level 3", 3, &FanShotFlash, true, 70, 307, {11, 2, 2}},
};
// clang-format on

TEST_F(PlayerShotPictures, MuzzleFlashesShowOnceAtTheShip) {
  for (const FlashCase& c : kFlashes) {
    SCOPED_TRACE(c.name);
    zvDraw::ClearScreen();
    Level = c.level;
    PowerUp = PowerLevel = c.powered ? 1 : 0;
    *c.flag = 1;
    DrawPlayerShots();
    EXPECT_EQ(At(c.probeX, c.probeY), c.want);
    // Drawing clears the flag, so the second draw right after must leave the screen empty.
    EXPECT_EQ(*c.flag, 0);
    zvDraw::ClearScreen();
    DrawPlayerShots();
    EXPECT_FALSE(AnythingDrawn());
  }
}

// The main flash goes under its pool's shots; the wide and fan flashes go over the first
// record of theirs.
TEST_F(PlayerShotPictures, FlashesAndTheFirstRecordOfTheirPool) {
  // The record sits 5 left and 15 up from the ship, where the main flash is drawn, so both show
  // the same cell (2, 2) and only the order decides.
  MainShots[0] = {95, 285, 0, 10, 1};
  MainShotFlash = 1;
  DrawPlayerShots();
  EXPECT_EQ(At(97, 287), (ProbePixel{4, 2, 2}));

  zvDraw::ClearScreen();
  ParkPlayerWeapons();
  WideShots[0] = {125, 285, 0, 10, 1};  // the centre lane is drawn 30 to the left
  WideShotFlash = 1;
  DrawPlayerShots();
  EXPECT_EQ(At(97, 287), (ProbePixel{10, 2, 2}));

  // Every later record lies over the flash.
  zvDraw::ClearScreen();
  // WideShots[0] stays in flight, so this draw holds records 0 and 1 at one spot together with the
  // flash.
  WideShots[1] = {125, 285, 0, 10, 1};
  WideShotFlash = 1;
  DrawPlayerShots();
  EXPECT_EQ(At(97, 287), (ProbePixel{7, 2, 2}));
}

// Levels 0 and 4 choose no picture set, but the three flash flags are still reset.
TEST_F(PlayerShotPictures, WithoutAPictureSetNothingIsDrawnButFlashesAreCleared) {
  for (int level : {0, 4}) {
    SCOPED_TRACE(level);
    Level = level;
    Fly(MainShots, 3);
    MainShotFlash = WideShotFlash = FanShotFlash = 1;
    DrawPlayerShots();
    EXPECT_FALSE(AnythingDrawn());
    EXPECT_EQ(MainShotFlash + WideShotFlash + FanShotFlash, 0);
  }
}

// With ship type 0 the flash flag survives the draw and can show later.
TEST_F(PlayerShotPictures, OffTheShipNothingIsDrawnAndFlashesWait) {
  ShipType = 0;
  Fly(MainShots, 3);
  MainShotFlash = 1;
  DrawPlayerShots();
  EXPECT_FALSE(AnythingDrawn());
  EXPECT_EQ(MainShotFlash, 1);
}

// Inactive record 39 is drawn at its corner plus (5, 5), while active record 40 lies past the
// forty-record ring and shows nothing.
TEST_F(PlayerShotPictures, TheRingsFortyBombsAreDrawnWhateverTheirState) {
  BombShots[39] = {};
  BombShots[39].x = 10;
  BombShots[39].y = 20;
  BombShots[40] = {};
  BombShots[40].x = 200;
  BombShots[40].y = 200;
  BombShots[40].active = 1;
  DrawBombShots(0);
  EXPECT_EQ(At(15, 25), (ProbePixel{14, 5, 5}));
  EXPECT_EQ(At(205, 205), std::nullopt);
}

}  // namespace
