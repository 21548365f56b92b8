// Reading a file beside the program: a regular file of at most the size its kind allows is read
// whole; everything else is no file at all.
#include "platform/media/media_file.h"

#include <gtest/gtest.h>

#include "platform_fixture.h"
#include "support/unreadable_files.h"

namespace {

// Adds nothing to PlatformTest, so each test gets a fresh host and state and its own temporary
// folder.
class MediaFileTest : public PlatformTest {};

TEST_F(MediaFileTest, ARegularFileIsReadWholeUpToItsLimit) {
  const std::vector<std::uint8_t> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  WriteFile(TempFolder() + "TEN", ten);
  WriteFile(TempFolder() + "EMPTY", {});
  // Each case gives a file, the limit passed and the expected read. Ten bytes under a limit of 9
  // is refused whole rather than cut to nine. An empty file under a limit of 0 reads as an empty
  // vector, while a missing file gives nullopt.
  const struct {
    const char* name;
    std::size_t limit;
    std::optional<std::vector<std::uint8_t>> read;
  } cases[] = {
      {"TEN", 10, ten},
      {"TEN", 1 << 20, ten},
      {"TEN", 9, std::nullopt},
      {"EMPTY", 0, std::vector<std::uint8_t>{}},
      {"MISSING", 1 << 20, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " up to " << c.limit);
    EXPECT_EQ(zv::ReadMediaFile(TempFolder() + c.name, c.limit), c.read);
  }
}

TEST_F(MediaFileTest, WhatIsNotARegularFileIsNoFile) {
  for (const zvtest::UnreadableCase& c : zvtest::kUnreadableCases) {
    SCOPED_TRACE(c.what);
    const std::string path = TempFolder() + "THING";
    ASSERT_TRUE(zvtest::MakeUnreadable(path, c.kind));
    EXPECT_FALSE(zv::ReadMediaFile(path, 1 << 20));
    EXPECT_FALSE(zv::MediaFile(path).IsOpen());
  }
}

TEST_F(MediaFileTest, PiecesAreReadAndSkippedOnlyWithinTheFile) {
  WriteFile(TempFolder() + "SIX", {1, 2, 3, 4, 5, 6});
  zv::MediaFile file(TempFolder() + "SIX");
  ASSERT_TRUE(file.IsOpen());
  EXPECT_EQ(file.Size(), 6u);
  std::uint8_t two[2] = {};
  ASSERT_TRUE(file.Read(two, 2));
  EXPECT_EQ(two[1], 2);
  EXPECT_FALSE(file.Skip(5));  // past the end: the place stays
  EXPECT_EQ(file.Left(), 4u);
  // With bytes 1 to 6, reading two leaves four, so the skip of five fails without moving. Skipping
  // two then leaves bytes 5 and 6. A read of three fails, and the read of two takes 5 and 6,
  // leaving nothing.
  ASSERT_TRUE(file.Skip(2));
  EXPECT_FALSE(file.Read(two, 3));
  ASSERT_TRUE(file.Read(two, 2));
  EXPECT_EQ(two[0], 5);
  EXPECT_EQ(file.Left(), 0u);
}

}  // namespace
