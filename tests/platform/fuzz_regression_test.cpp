// The kept fuzz inputs (fuzz/regression/<target>/: every one of them once crashed, hung or
// asked for too much memory) and the handmade seeds (fuzz/seeds/<target>/: one of each kind of
// file the reader knows). Each is fed again to the function its fuzz target feeds; none may
// ask for more memory at once than a picture, a sound or a tune of the game can need, and each
// leaves the program as it found it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "allocation_probe.h"
#include "fuzz/fuzz_entries.h"
#include "platform/draw/sprite_table.h"

namespace {

struct Target {
  const char* name;
  void (*feed)(const std::uint8_t*, std::size_t);
};

constexpr Target kTargets[] = {
    {"picture_file", zvfuzz::LoadPictureFile},
    {"wave_file", zvfuzz::ReadWave},
    {"pack_file", zvfuzz::SwapPackFile},
    {"tune_commands", zvfuzz::PlayTuneCommands},
};

// The kept inputs are all small; the largest allocation they may cause is the largest a file
// of the game can need (a tune's schedule, a sound, a picture), far below this.
constexpr std::size_t kAllocationLimit = 32u << 20;

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegressionTest : public testing::TestWithParam<Target> {};

TEST_P(FuzzRegressionTest, EveryKeptInputRunsThrough) {
  const std::filesystem::path fuzz = ZV_FUZZ_DIR;
  std::vector<std::filesystem::path> inputs;
  for (const char* kind : {"regression", "seeds"}) {
    const std::filesystem::path folder = fuzz / kind / GetParam().name;
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) inputs.push_back(entry);
  }
  ASSERT_FALSE(inputs.empty()) << "no kept inputs for " << GetParam().name;
  for (const std::filesystem::path& input : inputs) {
    SCOPED_TRACE(input.string());
    const std::vector<std::uint8_t> bytes = ReadAll(input);
    const AllocationProbe probe(kAllocationLimit);
    GetParam().feed(bytes.data(), bytes.size());
    EXPECT_LE(probe.Largest(), kAllocationLimit);
    // A load takes one slot, which the target gives back; the reader keeps none of its own
    // (the pack's scratch picture among them), whether the input loaded or not.
    for (int slot = kFirstLoadSlot; slot < kSpriteSlotCount; ++slot) {
      EXPECT_EQ(SpriteTable[slot].name[0], '\0') << "slot " << slot;
      EXPECT_EQ(SpriteTable[slot].surface, nullptr) << "slot " << slot;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
