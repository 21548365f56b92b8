#include "fuzz/fuzz_entries.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/draw/draw_surfaces.h"
#include "platform/draw/sprite_table.h"
#include "platform/draw/zv_draw.h"
#include "platform/host/script_host.h"
#include "platform/media/audio/mci_device.h"
#include "platform/media/audio/wave_reader.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"

namespace zvfuzz {
namespace {

// One program on the headless host for the whole process, with its screen set up and an empty
// folder of its own beside it; every input is written there as the file it stands for.
struct Program {
  zv::ScriptHost host;
  std::string folder;
  const zv::Surface* screen = nullptr;  // the back surface it set up

  Program() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zv-fuzz-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) folder = tmpl + "/";
    std::filesystem::create_directories(folder + "IMAGE");
    host.SetExeFolder(folder);
    host.UseEmbeddedResources(false);
  }
  ~Program() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = folder + name;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
      if (size > 0) std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
    return path;
  }
};

// The program, made current, with its screen set up as the game sets it up. That is done once,
// and again whenever something else has had the platform since the last input: a test run
// between two inputs makes a host of its own current, and may leave pictures, a pack or no
// screen behind. Every input then starts with all load slots free, so that it does the same
// whatever ran before it, and an input found by the fuzzer replays alone.
Program& TheProgram() {
  static Program program;
  if (zv::gCurrentHost != &program.host || GetBackSurface() != program.screen) {
    zv::SetCurrentHost(&program.host);
    ResetPlatformState();
    zvDraw::Screen(360, 600, 1);
    program.screen = GetBackSurface();
  }
  for (int slot = kFirstLoadSlot; slot < kSpriteSlotCount; ++slot) zvDraw::ReleaseObject(slot);
  PackFileName.clear();
  program.host.ClearErrorBoxes();
  return program;
}

}  // namespace

void LoadPictureFile(const std::uint8_t* data, std::size_t size) {
  Program& p = TheProgram();
  p.Write("IMAGE/F.BMP", data, size);
  // The load takes the first load slot whether or not the picture loads; it is given back.
  zvDraw::LoadObject("IMAGE/F.BMP", 2);
  zvDraw::ReleaseObject(kFirstLoadSlot);
}

void ReadWave(const std::uint8_t* data, std::size_t size) {
  Program& p = TheProgram();
  const std::string path = p.Write("F.WAV", data, size);
  std::vector<std::uint8_t> format, samples;
  int formatSize = 0, dataSize = 0;
  zvSound::ReadWaveFile(path.c_str(), format, formatSize, samples, dataSize);
  if (std::optional<WaveData> wave = ParseCanonicalWave({data, size}))
    DecodeWaveFormat(wave->format);
}

void SwapPackFile(const std::uint8_t* data, std::size_t size) {
  Program& p = TheProgram();
  PackFileName = p.Write("F.PAK", data, size);
  zvDraw::SwapPack("IMAGE/F.BMP", kFirstLoadSlot, 2);
  zvDraw::ReleaseObject(kFirstLoadSlot);
}

void PlayTuneCommands(const std::uint8_t* data, std::size_t size) {
  Program& p = TheProgram();
  const std::size_t commands = size == 0 ? 0 : std::min<std::size_t>(data[0] % 16, size - 1);
  const std::uint8_t* choices = data + 1;
  const std::size_t skip = size == 0 ? 0 : 1 + commands;
  const std::string path = p.Write("F.MID", data + skip, size - skip);
  const std::string open = "open \"" + path + "\" type sequencer alias midi";
  const std::string kCommands[] = {
      open,        "seek midi to start", "play midi notify", "status midi mode",
      "stop midi", "close midi",         "play midi",        "open \"\" type sequencer alias midi",
  };
  MciDevice device;
  device.SetSampleRate(44100);
  // "play midi notify" then has someone to tell when the tune ends.
  device.SetNotify([] {});
  std::vector<float> left(4096), right(4096);
  std::string reply;
  // Without choices the tune is opened and played for a while, as the game plays it.
  const std::vector<std::uint8_t> played = {0, 1, 2, 3};
  const std::uint8_t* order = commands == 0 ? played.data() : choices;
  const std::size_t count = commands == 0 ? played.size() : commands;
  for (std::size_t i = 0; i < count; ++i) {
    device.Send(kCommands[order[i] % std::size(kCommands)], reply);
    device.RenderAdd(left.data(), right.data(), static_cast<int>(left.size()));
  }
  device.Send("close midi", reply);
}

}  // namespace zvfuzz
