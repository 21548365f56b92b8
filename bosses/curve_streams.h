#pragma once
// The curving streams of the stage-2 and stage-3 bosses. Each emitter arms every idle record
// of its seven-shot pool at one muzzle on the boss, all on one launch heading, each record at
// its own speed. The attack timelines call it every frame of its windows; since the pool's
// mover retires all seven records together when record 0 leaves the field, a call arms
// either nothing or a whole stream, and a new stream follows in the frame after the last one
// ended, from wherever the boss then is.
//
// X(pool, boss, muzzle x, muzzle y, heading side). The heading is pi/5 on that side of the
// +x axis; with their movers' forms the -1 pools start down and to the left, the +1 pools
// down and to the right, so each pair sends one stream to each side.
// clang-format off
#define ZV_CURVE_STREAMS(X) \
  X(Stage2CurveA, Stage2Boss, 185, 30, -1) \
  X(Stage2CurveB, Stage2Boss, 285, 30, +1) \
  X(Stage3CurveA, Stage3Boss, 205, 30, -1) \
  X(Stage3CurveB, Stage3Boss, 205, 30, +1) \
  X(Stage3CurveC, Stage3Boss, 165, 20, -1) \
  X(Stage3CurveD, Stage3Boss, 245, 20, +1)
// clang-format on

#define ZV_DECLARE_CURVE_STREAM(pool, boss, mx, my, side) void Spawn##pool();
ZV_CURVE_STREAMS(ZV_DECLARE_CURVE_STREAM)
#undef ZV_DECLARE_CURVE_STREAM
