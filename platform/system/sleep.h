#pragma once
// A plain pause of the program's one thread (the title and the ending of the earlier edition
// pause a little after each present).
#include <cstdint>

void Sleep(std::uint32_t milliseconds);
