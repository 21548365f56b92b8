#pragma once
// A coin's collect burst and a popcorn enemy's explosion both play their frames in a loop and
// end with their second loop.
#include <cstdint>

// Moves such a burst on by one frame; true once its second loop has ended.
inline bool StepTwoLoopBurst(std::int32_t& frame, std::int32_t& loops, int frameCount) {
  frame = frame + 1;
  if (frame >= frameCount) {
    loops = loops + 1;
    frame = 0;
  }
  return loops > 1;
}
