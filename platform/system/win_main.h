#pragma once
// The program entry and its window procedure.
#include <cstdint>

#include "platform/host/host.h"

// Runs the whole program on the given host: start-up, the loading of the game's assets and the
// frame loop until the quit message. Returns the exit status: 0, or 1 when no screen could be
// set up.
int WinMain(zv::Host& host);

// Handles one window message and returns its result.
std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
