// zv_assetgen: paints every picture, renders the sounds and writes the tunes of the game,
// deterministically, into the asset tree beside the program; writes the sources that embed
// the pictures and sounds into the program; optionally writes review pictures.
//
//   zv_assetgen --out DIR [--embed DIR] [--review DIR] [--threads N]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "asset_tree.h"
#include "resource_embed.h"
#include "review.h"

namespace fs = std::filesystem;

namespace {

// Writes only when the content differs, so that an unchanged file keeps its time stamp and
// nothing that depends on it is rebuilt.
bool WriteIfChanged(const fs::path& path, const void* data, std::size_t size) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old.size() == size && std::memcmp(old.data(), data, size) == 0) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

int Usage() {
  std::fprintf(stderr, "usage: zv_assetgen --out DIR [--embed DIR] [--review DIR] [--threads N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, embed, review;
  int threads = static_cast<int>(std::min(4u, std::max(1u, std::thread::hardware_concurrency())));
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return Usage();
    if (a == "--out")
      out = argv[++i];
    else if (a == "--embed")
      embed = argv[++i];
    else if (a == "--review")
      review = argv[++i];
    else if (a == "--threads")
      threads = std::max(1, std::atoi(argv[++i]));
    else
      return Usage();
  }
  if (out.empty()) return Usage();

  const std::vector<art::PaintedPicture> pictures = art::PaintAll(threads);
  const std::vector<art::AssetFile> files = art::BuildTree(pictures);
  const fs::path root = fs::absolute(out).lexically_normal();
  for (const art::AssetFile& f : files)
    if (!WriteIfChanged(root / f.path, f.bytes.data(), f.bytes.size())) {
      std::fprintf(stderr, "zv_assetgen: cannot write %s\n", (root / f.path).c_str());
      return 1;
    }
  if (!embed.empty()) {
    const art::EmbedSources src = art::MakeEmbedSources(files, root.string());
    const fs::path dir = fs::absolute(embed);
    if (!WriteIfChanged(dir / "embedded_resources.S", src.assembly.data(), src.assembly.size()) ||
        !WriteIfChanged(dir / "embedded_resource_table.cpp", src.table.data(), src.table.size())) {
      std::fprintf(stderr, "zv_assetgen: cannot write the resource sources in %s\n", dir.c_str());
      return 1;
    }
  }
  if (!review.empty()) {
    std::error_code ec;
    fs::create_directories(review, ec);
    if (!art::WriteReview(pictures, review)) {
      std::fprintf(stderr, "zv_assetgen: cannot write the review pictures in %s\n", review.c_str());
      return 1;
    }
  }
  return 0;
}
