#pragma once
// The aimed-line emitters: each arms the idle records of its line pool at one muzzle on its
// boss, all on one heading towards the ship turned by a fixed offset, each record at its own
// speed, so the shots string out into a line. Called by the attack timelines once per frame
// while their window holds; a line still in flight is left alone, so a window longer than one
// flight fires a new line as soon as the previous one is gone.

// The members: X(pool, boss, muzzle x, muzzle y, aim offset, heading offset in degrees, speeds).
// The muzzle is measured from the boss's top-left corner, the aim offset is added to both
// coordinates of the ship's top-left corner. Speeds: Fast and Slow lines of five, Long
// swerving lines of eight.
// clang-format off
#define ZV_AIMED_LINES(X) \
  X(Stage1AimedLineA, Stage1Boss, 90, 100, 20, 0, Fast) \
  X(Stage1AimedLineB, Stage1Boss, 105, 100, 15, 0, Fast) \
  X(Stage1AimedLineC, Stage1Boss, 85, 100, 15, 18, Fast) \
  X(Stage1AimedLineD, Stage1Boss, 85, 100, 9, 0, Fast) \
  X(Stage1AimedLineE, Stage1Boss, 85, 100, 9, -18, Fast) \
  X(Stage1AimedLineF, Stage1Boss, 325, 100, 15, 18, Fast) \
  X(Stage1AimedLineG, Stage1Boss, 325, 100, 15, 0, Fast) \
  X(Stage1AimedLineH, Stage1Boss, 325, 100, 15, -18, Fast) \
  X(Stage1AimedLineI, Stage1Boss, 330, 100, 20, 0, Fast) \
  X(Stage1AimedLineJ, Stage1Boss, 305, 100, 15, 0, Fast) \
  X(Stage2AimedLineA, Stage2Boss, 355, 100, 15, 0, Slow) \
  X(Stage2AimedLineB, Stage2Boss, 355, 100, 15, 18, Slow) \
  X(Stage2AimedLineC, Stage2Boss, 355, 100, 15, 36, Slow) \
  X(Stage2AimedLineD, Stage2Boss, 115, 100, 15, 54, Slow) \
  X(Stage2AimedLineE, Stage2Boss, 115, 100, 15, 36, Slow) \
  X(Stage2AimedLineF, Stage2Boss, 115, 100, 15, 18, Slow) \
  X(Stage2AimedLineG, Stage2Boss, 115, 100, 15, 0, Slow) \
  X(Stage2AimedLineH, Stage2Boss, 115, 100, 15, -18, Slow) \
  X(Stage2AimedLineI, Stage2Boss, 115, 100, 15, -36, Slow) \
  X(Stage2AimedLineJ, Stage2Boss, 355, 100, 15, -54, Slow) \
  X(Stage2AimedLineK, Stage2Boss, 355, 100, 15, -36, Slow) \
  X(Stage2AimedLineL, Stage2Boss, 355, 100, 15, -18, Slow) \
  X(Stage3AimedLineA, Stage3Boss, 105, 100, 15, 0, Fast) \
  X(Stage3AimedLineG, Stage3Boss, 325, 100, 15, -90, Slow) \
  X(Stage3AimedLineH, Stage3Boss, 325, 100, 15, -60, Slow) \
  X(Stage3AimedLineI, Stage3Boss, 325, 100, 15, -30, Slow) \
  X(Stage3AimedLineJ, Stage3Boss, 325, 100, 15, 0, Slow) \
  X(Stage3AimedLineK, Stage3Boss, 325, 100, 15, 30, Slow) \
  X(Stage3AimedLineM, Stage3Boss, 325, 100, 15, 60, Slow) \
  X(Stage3AimedLineN, Stage3Boss, 325, 100, 15, 90, Slow) \
  X(Stage3AimedLineS, Stage3Boss, 85, 100, 15, 90, Slow) \
  X(Stage3AimedLineT, Stage3Boss, 85, 100, 15, 60, Slow) \
  X(Stage3AimedLineU, Stage3Boss, 85, 100, 15, 30, Slow) \
  X(Stage3AimedLineV, Stage3Boss, 85, 100, 15, 0, Slow) \
  X(Stage3AimedLineW, Stage3Boss, 85, 100, 15, -30, Slow) \
  X(Stage3AimedLineX, Stage3Boss, 85, 100, 15, -60, Slow) \
  X(Stage3AimedLineY, Stage3Boss, 85, 100, 15, -90, Slow) \
  X(Stage3SwerveA, Stage3Boss, 105, 100, 15, 0, Long) \
  X(Stage3AimedLineZ, Stage3Boss, 305, 100, 15, 0, Fast) \
  X(Stage3SwerveB, Stage3Boss, 305, 100, 15, 0, Long) \
  X(Stage3AimedLineAA, Stage3Boss, 75, 140, 15, 0, Fast) \
  X(Stage3AimedLineAB, Stage3Boss, 335, 140, 15, 0, Fast)
// clang-format on

#define ZV_DECLARE_AIMED_LINE(pool, boss, mx, my, aim, degrees, speeds) void Spawn##pool();
ZV_AIMED_LINES(ZV_DECLARE_AIMED_LINE)
#undef ZV_DECLARE_AIMED_LINE
