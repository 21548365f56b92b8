#pragma once
// The 60 Hz timer that stands in for a display's vertical blank, as counter arithmetic alone:
// the host reads its clock and sleeps, this says until when.
#include <cstdint>

namespace zv {

// The clock value that a wait for the next tick, asked for at `now`, waits until. `next` is
// the tick after the last wait, kept between waits by the caller (0 before the first or after
// a restart); `period` is one tick on that clock.
//
// Ticks follow each other a period apart, counted from the first wait, which is a tick itself:
// a display's blank may come at any moment, and the first picture is not held back a whole tick
// for one. A wait that comes late by less than a period does not wait, and the count keeps its
// cadence. After a stall of more than a period the picture is not held back either: the tick is
// now, and the count starts anew from there rather than running fast to catch up.
inline std::uint64_t NextTimerTick(std::uint64_t& next, std::uint64_t now, std::uint64_t period) {
  if (next == 0 || now > next + period) next = now;
  const std::uint64_t tick = next;
  next += period;
  return tick;
}

}  // namespace zv
