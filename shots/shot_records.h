#pragma once
// The enemy-shot record kinds. Every field is one 4-byte word, in the order the game keeps
// them; words marked spare are carried along but read by nothing.
#include <cstdint>

// A shot that steps by whole pixels along a hook. The player's missiles use the same record.
struct CurlShot {
  std::int32_t x;
  std::int32_t y;
  std::int32_t spare0;
  std::int32_t step;  // 20 at launch; read by nothing
  float phase;        // progress along the hook
  std::int32_t active;
};

// A shot that falls, drifting sideways by its pool and lane.
struct LaneShot {
  std::int32_t anim;  // animation frame, advanced by the drawer
  std::int32_t wave;  // the record's own counter for its pool's emitter
  float x;
  float y;
  float vx;  // spare speed words: nothing depends on them
  float vy;
  float spare0;
  std::int32_t active;
};

// A shot that flies straight along its heading; five (eight in the swerving pools) fired from
// one point make a line. The shared popcorn pools use it too.
struct LineShot {
  std::int32_t anim;
  std::int32_t spare0;
  float x;
  float y;
  float spare1;
  float spare2;
  float aimX;  // aim vector and launch point, written at launch for the record only
  float aimY;
  float originX;
  float originY;
  float angle;   // heading in radians, from +x towards +y
  float speed;   // pixels per second
  float swerve;  // swerve timer of the swerving pools
  float spare3;
  std::int32_t active;
};

// A shot whose heading turns for a short while after launch and which drifts by its index.
struct CurveShot {
  std::int32_t anim;
  std::int32_t spare0;
  float x;
  float y;
  float spare1;
  float spare2;
  float spare3;
  float spare4;
  float driftX;
  float driftY;
  float angle;
  float speed;
  float spare5;
  float turnTimer;  // the heading turns while this lies in [0, 17]
  float spare6;
  std::int32_t active;
};

// A shot that flies straight along its heading, for spreads and rings. The pools keep it in
// three layouts that share the named fields and differ only in their spare words; the
// template argument is the layout's word count.
template <int Words>
struct AngledShot;

template <>
struct AngledShot<16> {
  std::int32_t anim;
  std::int32_t spare0;
  std::int32_t wave;
  std::int32_t spareBeforeX;
  float x;
  float y;
  float spare1;
  float spare2;
  float aimX;
  float aimY;
  float originX;
  float originY;
  float angle;
  float speed;
  float spare3;
  std::int32_t active;
};

template <>
struct AngledShot<14> {
  std::int32_t anim;
  std::int32_t wave;
  float x;
  float y;
  float spare1;
  float spare2;
  float spare3;
  float aimX;
  float aimY;
  float originX;
  float originY;
  float angle;
  float speed;
  std::int32_t active;
};

template <>
struct AngledShot<15> {
  std::int32_t anim;
  std::int32_t spare0;
  std::int32_t wave;
  float x;
  float y;
  float spare1;
  float spare2;
  float aimX;
  float aimY;
  float originX;
  float originY;
  float angle;
  float speed;
  float spare3;
  std::int32_t active;
};

static_assert(sizeof(CurlShot) == 6 * 4);
static_assert(sizeof(LaneShot) == 8 * 4);
static_assert(sizeof(LineShot) == 15 * 4);
static_assert(sizeof(CurveShot) == 16 * 4);
static_assert(sizeof(AngledShot<16>) == 16 * 4);
static_assert(sizeof(AngledShot<14>) == 14 * 4);
static_assert(sizeof(AngledShot<15>) == 15 * 4);

// Five consecutive records of the shared line pool fired together as one aimed line.
constexpr int kAimedGroupSize = 5;

// Where an idle record is parked: outside every field, so that drawing it shows nothing and
// its box never meets the ship's.
constexpr float kParkX = -500.0f;
constexpr float kParkY = 2550.0f;
constexpr std::int32_t kCurlParkX = -500;
constexpr std::int32_t kCurlParkY = 500;

// The heading a parked record is left with: 3 degrees above the +x axis.
constexpr float kParkAngle = static_cast<float>(-3.14159265358979323846 / 60);
// The heading the two slanted stage-3 spreads are parked with.
constexpr float kSlantedParkAngle = -0.0162496f;
