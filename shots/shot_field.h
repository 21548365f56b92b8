#pragma once
// The rules every shot mover shares: when a shot has left the field and when it meets the
// ship. Bounds are strict: a shot exactly on a bound is still inside. The right and bottom
// bounds are the screen's size, not the field's edge.
#include "platform/platform_state.h"

// A group of line or curve shots ends when the group's first shot is past any bound; the top
// and left bounds lie `margin` pixels outside the screen so a sprite can leave it entirely.
inline bool OutsideFieldWithMargin(float x, float y, float margin) {
  return x + margin < 0.0f || x > static_cast<float>(ScreenWidth) || y + margin < 0.0f ||
         y > static_cast<float>(ScreenHeight);
}

// A falling shot (lane and curl shots) has left once its top edge is below the screen; no
// other bound applies to it.
inline bool PastBottom(float y) { return y > static_cast<float>(ScreenHeight); }

// An angled shot has left once past the screen's right or bottom edge, or past `limit` (a
// negative x and y, -20 or -40 by pool) on the left or at the top.
inline bool OutsideAngledField(float x, float y, float limit) {
  return x > static_cast<float>(ScreenWidth) || x < limit ||
         y > static_cast<float>(ScreenHeight) || y < limit;
}

// The closed ranges of x - PlayerX and y - PlayerY in which a shot's top-left corner meets
// the ship's box.
struct HitBox {
  float left, right, top, bottom;
};

constexpr bool InHitBox(const HitBox& box, float dx, float dy) {
  return box.left <= dx && dx <= box.right && box.top <= dy && dy <= box.bottom;
}
