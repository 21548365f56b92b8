#pragma once
// Trigonometry as the game does it: computed in double precision and rounded to float.
#include <cmath>

constexpr float kPi = 3.14159265358979323846f;
// Pi in double precision, for the angles that are worked out in double and then rounded.
constexpr double kPiD = 3.14159265358979323846;

inline float SinF(double a) { return static_cast<float>(std::sin(a)); }
inline float CosF(double a) { return static_cast<float>(std::cos(a)); }
inline float AtanF(double a) { return static_cast<float>(std::atan(a)); }

// A float position becomes a whole pixel by truncation toward zero.
inline int Px(float v) { return static_cast<int>(v); }

// The heading from a muzzle (mx, my) to an aim point (px, py): the arc tangent of ay / ax (the
// quotient in single precision), pi/2 when ax is exactly 0, plus pi when ax < 0, or when ax is
// 0 and ay <= 0 (so an aim point straight above the muzzle gives 3pi/2, straight up).
//
// Turned by `turn` and then turned back by `centring`, each in single precision and both before
// the half turn: a spread turns each shot by its place in the group and takes half the group's
// width back off, so that its middle shot flies at the aim point. With both 0 the heading is
// exactly the plain one (adding and taking away 0 changes no float).
inline float AimedHeading(float mx, float my, float px, float py, float turn, float centring) {
  const float ax = px - mx;
  const float ay = py - my;
  float heading;
  if (ax == 0.0f) {
    heading = static_cast<float>(kPiD / 2);
  } else {
    const float q = ay / ax;
    heading = AtanF(q);
  }
  heading = heading + turn;
  heading = heading - centring;
  if (ax < 0.0f || (ax == 0.0f && ay <= 0.0f)) heading = heading + kPi;
  return heading;
}

inline float AimedHeading(float mx, float my, float px, float py) {
  return AimedHeading(mx, my, px, py, 0.0f, 0.0f);
}

// The same heading turned by `offset` radians, the turn added before the half turn: the boss
// lines and the muzzle spreads aim this way.
inline float AimedHeading(float mx, float my, float px, float py, float offset) {
  return AimedHeading(mx, my, px, py, offset, 0.0f);
}
