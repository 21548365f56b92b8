// The program carries every picture and sound as its own resource, byte for byte the files
// of the tree, under the names the game asks for.
#include "platform/host/embedded_resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "asset_tree.h"
#include "game/load_assets.h"

namespace {

TEST(EmbeddedResources, HoldEveryPictureAndSoundOnceAsTheTreeHasThem) {
  std::map<std::string, const EmbeddedResource*> byName;
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    EXPECT_TRUE(byName.emplace(r.name, &r).second) << "twice: " << r.name;
  }
  EXPECT_EQ(kEmbeddedResourceCount, 239u);  // 237 pictures and 2 sounds
  for (int i = 0; i < kAssetLoadCount; ++i) {
    const std::string name = kAssetLoads[i].path;
    SCOPED_TRACE(name);
    const auto it = byName.find(name);
    ASSERT_NE(it, byName.end());
    const EmbeddedResource& r = *it->second;
    EXPECT_STREQ(r.type, kAssetLoads[i].kind == AssetKind::Picture ? "BITMAP" : "WAVE");
    const std::vector<std::uint8_t> file = assets_test::ReadFileBytes(assets_test::TreePath(name));
    ASSERT_EQ(r.size, file.size());
    EXPECT_EQ(std::memcmp(r.data, file.data(), file.size()), 0);
  }
}

}  // namespace
