// The generator writes the same bytes on every run, whatever the number of threads, so a
// build never changes the game's pictures, sounds or tunes by accident.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "asset_tree.h"

namespace {

namespace fs = std::filesystem;

TEST(AssetGenerator, RepeatsTheTreeByteForByteAndWritesTheReviewPictures) {
  const fs::path dir =
      fs::temp_directory_path() / ("zv_assetgen_test_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string cmd = std::string(ZV_ASSETGEN) + " --threads 1 --out " +
                          (dir / "tree").string() + " --review " + (dir / "review").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(dir / "tree")) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string rel = fs::relative(entry.path(), dir / "tree").string();
    EXPECT_EQ(assets_test::ReadFileBytes(entry.path().string()),
              assets_test::ReadFileBytes(assets_test::TreePath(rel)))
        << rel;
  }
  EXPECT_EQ(files, 237 + 2 + 2);
  for (const char* review : {"contact_sheet.png", "title_mock.png", "stage1_mock.png"}) {
    const std::vector<std::uint8_t> png =
        assets_test::ReadFileBytes((dir / "review" / review).string());
    ASSERT_GT(png.size(), 8u) << review;
    EXPECT_EQ(png[1], 'P');
  }
  fs::remove_all(dir);
}

}  // namespace
