// libFuzzer target: see fuzz/fuzz_entries.h.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

// Feeds every input, even an empty one, to ReadWave; libFuzzer expects 0 back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zvfuzz::ReadWave(data, size);
  return 0;
}
