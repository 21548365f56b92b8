#pragma once
// The muzzle groups: each puts every idle shot of one small burst pool at one point of its
// boss, from where the pool's mover lets them fall and fan out sideways, each shot at its own
// drift. A shot still falling is left alone, so a group called on every frame of a window arms
// each shot once and again only after the mover has retired it.
//
// Each stage's nine groups sit around one centre x (242 on the stage-2 boss, 212 on the
// stage-3 boss): three groups of 2, 3 and 4 shots on the centre at the lowest muzzle, and
// three mirrored pairs 30, 50 and 80 pixels to either side.

// The members: X(pool, boss, muzzle x, muzzle y), the muzzle measured from the boss's
// top-left corner.
// clang-format off
#define ZV_MUZZLE_GROUPS(X) \
  X(Stage2BurstH, Stage2Boss, 242, 200) \
  X(Stage2BurstI, Stage2Boss, 212, 110) \
  X(Stage2BurstJ, Stage2Boss, 272, 110) \
  X(Stage2BurstK, Stage2Boss, 242, 200) \
  X(Stage2BurstL, Stage2Boss, 192, 150) \
  X(Stage2BurstM, Stage2Boss, 292, 150) \
  X(Stage2BurstN, Stage2Boss, 162, 110) \
  X(Stage2BurstO, Stage2Boss, 322, 110) \
  X(Stage2BurstP, Stage2Boss, 242, 200) \
  X(Stage3BurstA, Stage3Boss, 212, 200) \
  X(Stage3BurstB, Stage3Boss, 182, 110) \
  X(Stage3BurstC, Stage3Boss, 242, 110) \
  X(Stage3BurstD, Stage3Boss, 212, 200) \
  X(Stage3BurstE, Stage3Boss, 162, 150) \
  X(Stage3BurstF, Stage3Boss, 262, 150) \
  X(Stage3BurstG, Stage3Boss, 132, 110) \
  X(Stage3BurstH, Stage3Boss, 292, 110) \
  X(Stage3BurstI, Stage3Boss, 212, 200)
// clang-format on

#define ZV_DECLARE_MUZZLE_GROUP(pool, boss, mx, my) void Spawn##pool();
ZV_MUZZLE_GROUPS(ZV_DECLARE_MUZZLE_GROUP)
#undef ZV_DECLARE_MUZZLE_GROUP
