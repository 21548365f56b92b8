#pragma once
// The spawners of the shots that fly straight along a heading: the bosses' aimed spreads and
// rings and the stage-1 boss's spirals. Each launches record k of its pool only while it is
// idle, from a muzzle fixed relative to its stage's boss, read at the moment of the call; a
// record in flight is left alone.

// Aimed spreads, fired in groups of n records from record 0: Spawn<pool>(k, f), f being the
// first record of k's group. The group fans out 12 degrees apart, symmetric about the line
// from the muzzle to a point a pixels inside the ship's top-left corner, so the middle shot
// flies straight at the ship. X(pool, boss, n, muzzle x, muzzle y, a, speed).
// clang-format off
#define ZV_AIMED_SPREADS(X) \
  X(Stage1SpreadA, Stage1Boss, 7, 210, 130, 20, 200) \
  X(Stage1SpreadB, Stage1Boss, 7, 210, 130, 20, 200) \
  X(Stage1SpreadC, Stage1Boss, 5, 210, 130, 20, 220) \
  X(Stage1SpreadD, Stage1Boss, 5, 200, 130, 10, 220) \
  X(Stage2SpreadA, Stage2Boss, 11, 230, 130, 10, 220) \
  X(Stage2SpreadB, Stage2Boss, 11, 100, 130, 10, 220) \
  X(Stage2SpreadC, Stage2Boss, 11, 360, 130, 10, 220) \
  X(Stage2SpreadD, Stage2Boss, 3, 130, 130, 10, 220) \
  X(Stage2SpreadE, Stage2Boss, 3, 330, 130, 10, 220) \
  X(Stage2SpreadF, Stage2Boss, 7, 110, 130, 10, 220) \
  X(Stage2SpreadG, Stage2Boss, 7, 350, 130, 10, 220) \
  X(Stage3SpreadA, Stage3Boss, 11, 200, 130, 10, 220) \
  X(Stage3SpreadB, Stage3Boss, 11, 70, 130, 10, 220) \
  X(Stage3SpreadC, Stage3Boss, 11, 330, 130, 10, 220) \
  X(Stage3SpreadD, Stage3Boss, 13, 200, 130, 10, 220) \
  X(Stage3SpreadE, Stage3Boss, 13, 60, 130, 10, 220) \
  X(Stage3SpreadF, Stage3Boss, 13, 340, 130, 10, 220) \
  X(Stage3SpreadG, Stage3Boss, 15, 200, 130, 10, 220) \
  X(Stage3SpreadH, Stage3Boss, 15, 50, 130, 10, 220) \
  X(Stage3SpreadI, Stage3Boss, 15, 350, 130, 10, 220) \
  X(Stage3SpreadJ, Stage3Boss, 3, 200, 130, 10, 220) \
  X(Stage3SpreadK, Stage3Boss, 3, 100, 130, 10, 220) \
  X(Stage3SpreadL, Stage3Boss, 3, 300, 130, 10, 220) \
  X(Stage3SpreadM, Stage3Boss, 5, 200, 130, 10, 220) \
  X(Stage3SpreadN, Stage3Boss, 5, 80, 130, 10, 220) \
  X(Stage3SpreadO, Stage3Boss, 5, 320, 130, 10, 220) \
  X(Stage3SpreadP, Stage3Boss, 7, 200, 130, 10, 220) \
  X(Stage3SpreadQ, Stage3Boss, 7, 80, 130, 10, 220) \
  X(Stage3SpreadR, Stage3Boss, 7, 320, 130, 10, 220) \
  X(Stage3SpreadS, Stage3Boss, 9, 200, 130, 10, 220) \
  X(Stage3SpreadT, Stage3Boss, 9, 70, 130, 10, 220) \
  X(Stage3SpreadU, Stage3Boss, 9, 330, 130, 10, 220) \
  X(Stage3SpreadV, Stage3Boss, 3, 60, 100, 20, 150) \
  X(Stage3SpreadW, Stage3Boss, 3, 360, 100, 20, 150)

// Aimed rings: Spawn<pool>(k). Record k flies k x 30 degrees round from the line to a point 20
// pixels inside the ship's corner, at 140 pixels per second; the rings fire in groups of 12
// from multiples of 12, so each group's first shot flies at the ship and the group closes the
// circle. X(pool, boss, muzzle x, muzzle y).
#define ZV_AIMED_RINGS(X) \
  X(Stage2SpreadI, Stage2Boss, 140, 130) \
  X(Stage2SpreadJ, Stage2Boss, 340, 130)

// Spiral shots: Spawn<pool>(k, j) launches record k at 110 pixels per second on the heading
// j x 10 degrees, turning one way or the other (the spirals pass j = k, so the pool's records
// lie round the circle in order). X(pool, boss, muzzle x, muzzle y, turn: +1 or -1).
#define ZV_SPIRAL_SHOTS(X) \
  X(Stage1RingG, Stage1Boss, 210, 130, -1) \
  X(Stage1RingH, Stage1Boss, 210, 130, +1) \
  X(Stage1RingI, Stage1Boss, 120, 130, -1) \
  X(Stage1RingJ, Stage1Boss, 300, 130, +1) \
  X(Stage1RingK, Stage1Boss, 120, 130, +1) \
  X(Stage1RingL, Stage1Boss, 300, 130, -1)
// clang-format on

#define ZV_DECLARE_AIMED_SPREAD(pool, boss, n, dx, dy, aim, speed) void Spawn##pool(int k, int f);
ZV_AIMED_SPREADS(ZV_DECLARE_AIMED_SPREAD)
#undef ZV_DECLARE_AIMED_SPREAD

#define ZV_DECLARE_AIMED_RING(pool, boss, dx, dy) void Spawn##pool(int k);
ZV_AIMED_RINGS(ZV_DECLARE_AIMED_RING)
#undef ZV_DECLARE_AIMED_RING

#define ZV_DECLARE_SPIRAL_SHOT(pool, boss, dx, dy, turn) void Spawn##pool(int k, int j);
ZV_SPIRAL_SHOTS(ZV_DECLARE_SPIRAL_SHOT)
#undef ZV_DECLARE_SPIRAL_SHOT
