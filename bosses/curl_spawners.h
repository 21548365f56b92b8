#pragma once
// The spawners of the stage-3 boss's curl shots: Spawn<pool>(k) launches record k, while it
// is idle, at a muzzle fixed relative to the boss in whole pixels (the boss's position cut
// toward zero, then the offset added), from where the pool's mover steps it along its hook.
// A record in flight is left alone. X(pool, boss, muzzle x, muzzle y).
// clang-format off
#define ZV_CURL_SHOTS(X) \
  X(Stage3CurlA, Stage3Boss, 135, 135) \
  X(Stage3CurlB, Stage3Boss, 275, 135) \
  X(Stage3CurlC, Stage3Boss, 130, 130) \
  X(Stage3CurlD, Stage3Boss, 270, 130) \
  X(Stage3CurlE, Stage3Boss, 125, 105) \
  X(Stage3CurlF, Stage3Boss, 265, 105)
// clang-format on

#define ZV_DECLARE_CURL_SHOT(pool, boss, dx, dy) void Spawn##pool(int k);
ZV_CURL_SHOTS(ZV_DECLARE_CURL_SHOT)
#undef ZV_DECLARE_CURL_SHOT
