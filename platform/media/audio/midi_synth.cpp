#include "platform/media/audio/midi_synth.h"

#include <fcntl.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>

#include "platform/media/runtime_library.h"

namespace {

// The synthesizer library is opened when the first synthesizer is made, on the thread that
// makes it (runtime_library.h).
#define ZV_FLUID_FUNCTIONS(X)           \
  X(new_fluid_settings)                 \
  X(delete_fluid_settings)              \
  X(fluid_settings_setint)              \
  X(fluid_settings_setnum)              \
  X(fluid_set_log_function)             \
  X(new_fluid_synth)                    \
  X(delete_fluid_synth)                 \
  X(fluid_synth_sfload)                 \
  X(fluid_synth_noteon)                 \
  X(fluid_synth_noteoff)                \
  X(fluid_synth_key_pressure)           \
  X(fluid_synth_cc)                     \
  X(fluid_synth_program_change)         \
  X(fluid_synth_channel_pressure)       \
  X(fluid_synth_pitch_bend)             \
  X(fluid_synth_all_notes_off)          \
  X(fluid_synth_system_reset)           \
  X(fluid_synth_get_active_voice_count) \
  X(fluid_synth_write_float)

// Without the library the game plays no music, as it does without a soundfont.
ZV_LIBRARY_TABLE(FluidLibrary, Fluid, ZV_FLUIDSYNTH_SONAME, ZV_FLUID_FUNCTIONS,
                 "the game plays without music")

// Where the Debian General MIDI soundfont package installs itself.
constexpr const char* kSoundfontPaths[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
};

// Loud enough to be heard under a stream of shots, while the busiest bars of a tune stay clear
// of clipping.
constexpr double kSynthGain = 0.5;
constexpr int kPolyphony = 128;

class FluidMidiSynth : public MidiOutput {
 public:
  FluidMidiSynth(const FluidLibrary& fl, fluid_settings_t* settings, fluid_synth_t* synth,
                 int sampleRate)
      : fl_(fl),
        settings_(settings),
        synth_(synth),
        ringOutFrames_(kRingOutSeconds * sampleRate),
        silentFrames_(ringOutFrames_) {}
  ~FluidMidiSynth() override {
    fl_.delete_fluid_synth(synth_);
    fl_.delete_fluid_settings(settings_);
  }

  void Send(std::uint8_t status, std::uint8_t d1, std::uint8_t d2) override {
    const int channel = status & 0x0F;
    switch (status & 0xF0) {
      case 0x80:
        fl_.fluid_synth_noteoff(synth_, channel, d1);
        break;
      case 0x90:
        fl_.fluid_synth_noteon(synth_, channel, d1, d2);
        break;  // velocity 0 is a note off
      case 0xA0:
        fl_.fluid_synth_key_pressure(synth_, channel, d1, d2);
        break;
      case 0xB0:
        fl_.fluid_synth_cc(synth_, channel, d1, d2);
        break;
      case 0xC0:
        fl_.fluid_synth_program_change(synth_, channel, d1);
        break;
      case 0xD0:
        fl_.fluid_synth_channel_pressure(synth_, channel, d1);
        break;
      case 0xE0:
        fl_.fluid_synth_pitch_bend(synth_, channel, d1 | d2 << 7);
        break;
      default:
        break;
    }
  }

  void AllNotesOff() override {
    WakeIfSounding();
    fl_.fluid_synth_all_notes_off(synth_, -1);
  }
  void Reset() override {
    WakeIfSounding();
    fl_.fluid_synth_system_reset(synth_);
  }

  void RenderAdd(float* left, float* right, int frames) override {
    // With no voice sounding, once the reverb has had time to ring out, the synthesizer adds
    // nothing: it is not run at all (the title plays no music, and that costs no processor).
    if (fl_.fluid_synth_get_active_voice_count(synth_) > 0) {
      silentFrames_ = 0;
    } else if (silentFrames_ >= ringOutFrames_) {
      return;
    } else {
      silentFrames_ += frames;
    }
    while (frames > 0) {
      const int n = std::min<int>(frames, kChunk);
      fl_.fluid_synth_write_float(synth_, n, left_.data(), 0, 1, right_.data(), 0, 1);
      for (int i = 0; i < n; ++i) {
        left[i] += left_[i];
        right[i] += right_[i];
      }
      left += n;
      right += n;
      frames -= n;
    }
  }

 private:
  // What is cut off or released may leave a tail to ring out; a synthesizer that was silent
  // already stays so.
  void WakeIfSounding() {
    if (fl_.fluid_synth_get_active_voice_count(synth_) > 0 || silentFrames_ < ringOutFrames_) {
      silentFrames_ = 0;
    }
  }

  static constexpr int kChunk = 256;
  // How long the reverb rings on after the last voice: after the loudest bars it takes three
  // seconds to fall below the last bit of the output.
  static constexpr int kRingOutSeconds = 4;
  const FluidLibrary& fl_;
  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
  const std::int64_t ringOutFrames_;
  std::int64_t silentFrames_;  // frames rendered since the last voice ended (or a reset)
  std::array<float, kChunk> left_{}, right_{};
};

}  // namespace

std::string FindGeneralMidiSoundfont() {
  std::error_code ec;
  for (const char* path : kSoundfontPaths) {
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return "";
}

std::unique_ptr<MidiOutput> CreateMidiSynth(int sampleRate, const std::string& soundfontPath,
                                            std::string* loss) {
  const auto lost = [loss](std::string what) {
    if (loss) *loss = std::move(what);
    return nullptr;
  };
  if (loss) loss->clear();
  if (soundfontPath.empty()) {
    std::string places;
    for (const char* path : kSoundfontPaths) {
      places += (places.empty() ? "" : " or ") + std::string(path);
    }
    return lost("no General MIDI soundfont at " + places);
  }
  const FluidLibrary* fl = Fluid();
  if (fl == nullptr) return nullptr;
  const auto failed = [&lost](const char* call) {
    return lost(std::string(ZV_FLUIDSYNTH_SONAME) + " cannot make a synthesizer (" + call +
                " failed)");
  };
  // The synthesizer reports problems on its own; the game plays on silently instead.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fl->fluid_set_log_function(level, nullptr, nullptr);
  }
  fluid_settings_t* settings = fl->new_fluid_settings();
  if (!settings) return failed("new_fluid_settings");
  fl->fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
  fl->fluid_settings_setnum(settings, "synth.gain", kSynthGain);
  // The voices rendered at once are what a block costs: enough for the game's busiest bars
  // with their tails, and no more, so that a tune of nothing but notes stays cheap to play.
  fl->fluid_settings_setint(settings, "synth.polyphony", kPolyphony);
  // The soundfont's samples are read when a tune selects their instrument, not all at once:
  // a tune uses a handful of the 128, so the music starts sooner and the instruments no tune
  // plays never take up memory.
  fl->fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_synth_t* synth = fl->new_fluid_synth(settings);
  if (!synth) {
    fl->delete_fluid_settings(settings);
    return failed("new_fluid_synth");
  }
  // Samples are read when a tune picks an instrument, on the audio thread: the system is asked
  // to have the file's pages at hand by then, so that no disk read holds the sound up.
  if (const int fd = open(soundfontPath.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
    posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
    close(fd);
  }
  if (fl->fluid_synth_sfload(synth, soundfontPath.c_str(), 1) == FLUID_FAILED) {
    fl->delete_fluid_synth(synth);
    fl->delete_fluid_settings(settings);
    return lost(soundfontPath + " cannot be loaded by " + ZV_FLUIDSYNTH_SONAME);
  }
  return std::make_unique<FluidMidiSynth>(*fl, settings, synth, sampleRate);
}
