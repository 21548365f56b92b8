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
  const auto specs = Pictures();
  std::vector<PaintedPicture> out(specs.size());
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < specs.size(); i = next++) {
      const PictureSpec& s = specs[i];
      PaintedPicture& p = out[i];
      p.path = s.path;
      p.drawn = s.paint != nullptr;
      p.canvas = Canvas(s.width, s.height);
      if (s.paint != nullptr)
        s.paint(p.canvas, s.variant);
      else
        PaintPlaceholder(p.canvas, s.variant);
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
