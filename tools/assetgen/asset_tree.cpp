/*
 * Paints every picture recipe on a pool of threads, then packs the results, two sounds and two
 * tunes into in-memory asset files. Workers claim recipe indices from one atomic counter, so each
 * recipe is painted once into its own slot, and the results keep the recipe order whatever the
 * thread count.
 */
#include "asset_tree.h"

#include <atomic>
#include <thread>

#include "bmp_file.h"
#include "catalog.h"
#include "smf_writer.h"
#include "sounds.h"
#include "tunes.h"

namespace art {

std::vector<PaintedPicture> PaintAll(int threads) {
  const auto recipes = Pictures();
  std::vector<PaintedPicture> out(recipes.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < recipes.size(); i = next++) {
      const PictureRecipe& recipe = recipes[i];
      PaintedPicture& p = out[i];
      p.path = recipe.path;
      // Recipes without a paint function get a placeholder picture and are marked as not drawn.
      p.drawn = recipe.paint != nullptr;
      p.canvas = Canvas(recipe.width, recipe.height);
      if (recipe.paint != nullptr)
        recipe.paint(p.canvas, recipe.variant);
      else
        PaintPlaceholder(p.canvas, recipe.variant);
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& t : pool) t.join();
  return out;
}

std::vector<AssetFile> BuildTree(const std::vector<PaintedPicture>& pictures) {
  std::vector<AssetFile> files;
  for (const PaintedPicture& p : pictures) files.push_back({p.path, "BITMAP", EncodeBmp(p.canvas)});
  files.push_back({"SOUND/SHOT.WAV", "WAVE", sound::ShotWave()});
  files.push_back({"SOUND/BOM.WAV", "WAVE", sound::ExplosionWave()});
  files.push_back({"MIDI/MBGM15.MID", nullptr, music::WriteSmf(music::StageTheme())});
  files.push_back({"MIDI/MBGM19.MID", nullptr, music::WriteSmf(music::EndingTheme())});
  return files;
}

}  // namespace art
