#include "platform/sound/zv_sound_device.h"

#include <algorithm>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/host/free_memory.h"
#include "platform/host/host.h"
#include "platform/media/audio/midi_synth.h"
#include "platform/sound/music_losses.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_messages.h"

namespace {

constexpr int kOutputRate = 44100;

MciDevice gMusic;

// The music of one audio callback, rendered before the voices' lock is taken; the mixer then
// takes it from here block by block.
class RenderedMusic : public MusicSource {
 public:
  void Render(int frames) {
    if (left_.size() < static_cast<std::size_t>(frames)) {
      left_.resize(frames);
      right_.resize(frames);
    }
    std::fill_n(left_.begin(), frames, 0.0f);
    std::fill_n(right_.begin(), frames, 0.0f);
    gMusic.RenderAdd(left_.data(), right_.data(), frames);
    at_ = 0;
  }
  void RenderAdd(float* left, float* right, int frames) override {
    for (int i = 0; i < frames; ++i) {
      left[i] += left_[at_ + i];
      right[i] += right_[at_ + i];
    }
    at_ += frames;
  }

 private:
  std::vector<float> left_, right_;
  std::size_t at_ = 0;
};

// What the audio callback sees. The host and the mixer change only under the host's audio
// lock; the mixer's voices only under `voices`, which the callback holds while it mixes them,
// never while the synthesizer renders.
struct Device {
  zv::Host* host = nullptr;
  std::unique_ptr<Mixer> mixer;
  RenderedMusic music;
  std::mutex voices;
};
Device gDevice;

// The synthesizer takes a while to load its soundfont, so it is kept for the whole run and
// reused whenever the device is opened again at the same rate.
struct Synth {
  int rate = 0;
  std::unique_ptr<MidiOutput> output;
};
Synth gSynth;

std::unique_ptr<MidiOutput> MakeInstalledSoundfontSynth(int rate) {
  return MakeSoundfontSynth(rate, FindGeneralMidiSoundfont());
}
MusicSynthMaker gMaker = MakeInstalledSoundfontSynth;

// The synthesizer for the open device, being made on a worker thread. The game shows its title
// meanwhile; the first tune waits for it (AwaitMusicSynth).
std::future<MidiOutput*> gSynthLoad;

MidiOutput* SynthAt(int rate) {
  if (gSynth.rate != rate) {
    gSynth.output = gMaker(rate);
    gSynth.rate = rate;
    // Reading the soundfont leaves freed memory behind that would otherwise stay resident.
    zv::ReturnFreeMemory();
  } else if (gSynth.output) {
    // A device opened again starts in silence: the reverb of what played before is run out
    // here rather than heard (four seconds of it; after the loudest bars it takes three to
    // fall below the last bit).
    gSynth.output->Reset();
    float left[1024] = {}, right[1024] = {};
    for (int done = 0; done < 4 * rate; done += 1024) gSynth.output->RenderAdd(left, right, 1024);
  }
  return gSynth.output.get();
}

void RenderAudio(void* user, std::int16_t* out, int frames) {
  auto* device = static_cast<Device*>(user);
  if (!device->mixer) {
    std::fill_n(out, 2 * frames, std::int16_t{0});
    return;
  }
  device->music.Render(frames);
  std::lock_guard<std::mutex> lock(device->voices);
  device->mixer->Render(out, frames);
}

// The end of a tune reaches the window procedure as its notice message. This runs on the audio
// thread; the message queue takes posts from any thread.
void PostTuneEnded() {
  PostAppMessage({MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 1});
}

// The host the device is open on. A device opened on another host (an earlier test's, which
// is gone) is forgotten rather than touched.
zv::Host* DeviceHost() {
  if (gDevice.host != nullptr && gDevice.host != &zv::CurrentHost()) {
    gDevice.host = nullptr;
    gDevice.mixer.reset();
    gMusic.SetOutput(nullptr);
  }
  return gDevice.host;
}

// Gives the music the synthesizer it plays, while the audio callback is held off.
void HandOverSynth(MidiOutput* synth) {
  zv::Host* host = DeviceHost();
  if (host) host->LockAudio();
  gMusic.SetOutput(synth);
  if (host) host->UnlockAudio();
}

}  // namespace

std::unique_ptr<MidiOutput> MakeSoundfontSynth(int rate, const std::string& soundfont) {
  std::string loss;
  std::unique_ptr<MidiOutput> synth = CreateMidiSynth(rate, soundfont, &loss);
  if (!loss.empty()) ProgramMusicLosses().Say(loss, MusicLosses::Lost::kMusic);
  return synth;
}

bool OpenSoundDevice() {
  CloseSoundDevice();
  zv::Host& host = zv::CurrentHost();
  if (!host.OpenAudio(kOutputRate, RenderAudio, &gDevice)) {
    // The game runs silent without a device and shows no box for it; nothing else would tell
    // the player why nothing is heard.
    const std::string why = host.WhyNoAudio();
    ProgramMusicLosses().Say(why.empty() ? "no sound device" : "no sound device (" + why + ")",
                             MusicLosses::Lost::kSound);
    return false;
  }
  // The device may run at another rate than asked; the callback plays silence until the mixer
  // for that rate is in place.
  const int rate = host.AudioSampleRate() > 0 ? host.AudioSampleRate() : kOutputRate;
  host.LockAudio();
  gDevice.host = &host;
  gDevice.mixer = std::make_unique<Mixer>(rate);
  gDevice.mixer->SetMusic(&gDevice.music);
  // The game's sounds keep their frame-by-frame timing in the output (see Mixer::SetClock).
  gDevice.mixer->SetClock([&host] { return host.Milliseconds() / 1000.0; });
  gMusic.SetOutput(nullptr);
  gMusic.SetSampleRate(rate);
  gMusic.SetNotify(PostTuneEnded);
  host.UnlockAudio();
  gSynthLoad = std::async(std::launch::async, SynthAt, rate);
  return true;
}

void AwaitMusicSynth() {
  if (!gSynthLoad.valid()) return;
  MidiOutput* synth = gSynthLoad.get();
  if (DeviceHost() == nullptr) return;
  HandOverSynth(synth);
}

void SetMusicSynthMaker(MusicSynthMaker maker) {
  // The synthesizer about to be dropped is taken from the music first, and one still being
  // made is not handed over later: the music stays silent until the device opens again.
  if (gSynthLoad.valid()) gSynthLoad.get();
  HandOverSynth(nullptr);
  gMaker = maker ? std::move(maker) : MakeInstalledSoundfontSynth;
  gSynth = {};
}

void CloseSoundDevice() {
  // A synthesizer still being made is finished and kept for the next device.
  if (gSynthLoad.valid()) gSynthLoad.get();
  if (zv::Host* host = DeviceHost()) host->CloseAudio();
  gDevice.host = nullptr;
  gDevice.mixer.reset();
  gMusic.SetOutput(nullptr);
}

Mixer* SoundMixer() {
  return gDevice.mixer.get();
}

MciDevice& MusicDevice() {
  return gMusic;
}

SoundLock::SoundLock() {
  gDevice.voices.lock();
}

SoundLock::~SoundLock() {
  gDevice.voices.unlock();
}
