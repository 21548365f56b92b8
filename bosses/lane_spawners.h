#pragma once
// The spawners of the falling shots that the bosses' volleys and timed streams launch one
// record at a time. A spawner launches record k only while it is idle: it makes it active
// and places it at a muzzle fixed relative to its stage's boss, read at the moment of the
// call, so the volleys follow the boss as it moves. A record in flight is left alone, and so
// is the rest of its group.

// Volleys in groups of m records from record 0; each call is Spawn<pool>(k, f), f being the
// first record of k's group. Forms:
//   Arc:  record k leaves the column x offset; every record of the group gets its y offset,
//         so the group starts as one column and the pool's lanes spread it as it falls.
//   V:    every record of the group gets its own x and y offset.
//   Pair: the group's two records get their x offsets, record k the one y offset.
// The arc and V forms also put the group's records still in flight back at their place in
// the shape (the arc only in y): a volley fired over a half-finished one pulls its stragglers
// back up to the muzzle.
// X(pool, boss, form, (x offsets), (y offsets)), offsets in order of the group's records.
// clang-format off
#define ZV_LANE_VOLLEYS(X) \
  X(Stage1FanA, Stage1Boss, Arc, (200), (154, 183, 194, 200, 194, 183, 154)) \
  X(Stage1FanB, Stage1Boss, Arc, (90), (90, 113, 120)) \
  X(Stage1FanC, Stage1Boss, Arc, (330), (90, 113, 120)) \
  X(Stage1PairA, Stage1Boss, Pair, (120, 280), (130)) \
  X(Stage1DropA, Stage1Boss, Pair, (120, 280), (130)) \
  X(Stage1DropB, Stage1Boss, Pair, (110, 310), (170)) \
  X(Stage1DropC, Stage1Boss, Pair, (75, 345), (150)) \
  X(Stage2FanF, Stage2Boss, Arc, (240), (110, 133, 140, 133, 110)) \
  X(Stage2FanG, Stage2Boss, Arc, (200), (60, 83, 90, 83, 60)) \
  X(Stage2FanH, Stage2Boss, Arc, (260), (60, 83, 90, 83, 60)) \
  X(Stage2FanI, Stage2Boss, Arc, (110), (60, 83, 90, 83, 60)) \
  X(Stage2FanJ, Stage2Boss, Arc, (350), (60, 83, 90, 83, 60)) \
  X(Stage2FanK, Stage2Boss, V, (76, 98, 120, 142, 164), (50, 73, 80, 73, 50)) \
  X(Stage2FanL, Stage2Boss, V, (316, 338, 360, 382, 404), (50, 73, 80, 73, 50)) \
  X(Stage2PairA, Stage2Boss, Pair, (150, 310), (130)) \
  X(Stage2DropC, Stage2Boss, Pair, (150, 310), (130)) \
  X(Stage3FanA, Stage3Boss, Arc, (210), (60, 83, 90, 83, 60)) \
  X(Stage3FanD, Stage3Boss, Arc, (150), (60, 83, 90, 83, 60)) \
  X(Stage3FanE, Stage3Boss, Arc, (270), (60, 83, 90, 83, 60)) \
  X(Stage3FanF, Stage3Boss, Arc, (90), (30, 53, 60, 53, 30)) \
  X(Stage3FanG, Stage3Boss, Arc, (330), (30, 53, 60, 53, 30)) \
  X(Stage3DropA, Stage3Boss, Pair, (120, 280), (200)) \
  X(Stage3DropB, Stage3Boss, Pair, (100, 300), (180)) \
  X(Stage3PairA, Stage3Boss, Pair, (80, 320), (180))

// Single shots of the timed streams: Spawn<pool>(k, j) launches record k and places record j
// at the muzzle (the streams always pass j = k). X(pool, boss, muzzle x, muzzle y).
#define ZV_SINGLE_SHOTS(X) \
  X(Stage1DropD, Stage1Boss, 0, 100) \
  X(Stage1DropE, Stage1Boss, 290, 100) \
  X(Stage2DropD, Stage2Boss, 190, 126) \
  X(Stage2DiagonalA, Stage2Boss, 190, 150) \
  X(Stage2DiagonalB, Stage2Boss, 190, 150) \
  X(Stage2DropE, Stage2Boss, 30, 66) \
  X(Stage2DiagonalC, Stage2Boss, 30, 90) \
  X(Stage2DiagonalD, Stage2Boss, 30, 90) \
  X(Stage2DropF, Stage2Boss, 410, 66) \
  X(Stage2DiagonalE, Stage2Boss, 410, 90) \
  X(Stage2DiagonalF, Stage2Boss, 410, 90)
// clang-format on

#define ZV_DECLARE_LANE_VOLLEY(pool, boss, form, xs, ys) void Spawn##pool(int k, int f);
ZV_LANE_VOLLEYS(ZV_DECLARE_LANE_VOLLEY)
#undef ZV_DECLARE_LANE_VOLLEY

#define ZV_DECLARE_SINGLE_SHOT(pool, boss, dx, dy) void Spawn##pool(int k, int j);
ZV_SINGLE_SHOTS(ZV_DECLARE_SINGLE_SHOT)
#undef ZV_DECLARE_SINGLE_SHOT
