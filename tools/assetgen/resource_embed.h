#pragma once
// Writes the program's resource table: an assembler file that includes each embedded file's
// bytes with .incbin, and the C++ table that names them.
#include <string>
#include <vector>

#include "asset_tree.h"

namespace art {

// `treeRoot` is the absolute folder the files were written to. Returns the two texts.
struct EmbedSources {
  std::string assembly;
  std::string table;
};
EmbedSources MakeEmbedSources(const std::vector<AssetFile>& files, const std::string& treeRoot);

}  // namespace art
