#pragma once
// The stretches of play the benchmark times: the title, stage 1 while its first popcorn waves
// come in, each boss in two stretches of its attack cycle where the most shots are in flight,
// and the ending from its first frame back to the title.
#include <span>

#include "frame_driver.h"

namespace zvbench {

// Every stretch, in the order the benchmark reports them.
std::span<const Stretch> Stretches();

}  // namespace zvbench
