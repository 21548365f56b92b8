// Sound effects: 70 slots of up to ten copies each, played through our own mixer.
#include "platform/sound/zv_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>

#include "platform/host/host.h"
#include "platform/media/audio/wave_reader.h"
#include "platform/media/media_file.h"
#include "platform/media/media_limits.h"
#include "platform/sound/zv_sound_device.h"
#include "platform/system/zv_system.h"

int SoundEnabled = 0;
SoundSlot SoundSlots[kSoundSlotCount];

namespace {

constexpr int kMaxNameLength = 30;
constexpr const char* kLoadCaption = "zvSound::LoadObject";
constexpr const char* kStreamCaption = "zvSound::ResetStream";

void ClearSlot(SoundSlot& s) {
  s = SoundSlot{};
  for (int c = 0; c < kMaxSoundCopies; ++c) s.buffers[c] = -1;
  s.copyCount = 1;
  s.effectState = -1;
}

// The slot a call names, or null when it names none that is loaded: a failed load's -1 and
// numbers outside the table are refused here rather than read outside it.
SoundSlot* LoadedSlot(int slot) {
  if (!SoundEnabled || SoundMixer() == nullptr || slot < 0 || slot >= kSoundSlotCount) {
    return nullptr;
  }
  SoundSlot& s = SoundSlots[slot];
  return s.loaded ? &s : nullptr;
}

// Calls `action` on each copy that a reset's selector chooses: one copy, the next copy in turn
// (-2) or every copy (any other negative). A copy number the slot does not have chooses none.
template <class Action>
void ForSelectedCopies(SoundSlot& s, int selector, Action action) {
  if (selector >= 0) {
    if (selector < s.copyCount) action(selector);
  } else if (selector == -2) {
    action(s.nextCopy);
  } else {
    for (int c = 0; c < s.copyCount; ++c) action(c);
  }
}

void RestartCopy(SoundSlot& s, int copy, bool loop = false) {
  Mixer& mixer = *SoundMixer();
  mixer.Stop(s.buffers[copy]);
  mixer.Play(s.buffers[copy], loop);  // from its first sample
}

std::optional<WaveData> ReadResourceWave(const char* name) {
  for (const char* type : {"WAVE", "RCDATA"}) {
    const std::optional<zv::ResourceData> found = zv::CurrentHost().FindResource(name, type);
    if (!found) continue;
    // A broken resource is as good as none.
    if (std::optional<WaveData> wave = ParseCanonicalWave({found->data, found->size})) return wave;
  }
  return std::nullopt;
}

}  // namespace

int zvSound::Init() {
  ReleaseAll();
  for (SoundSlot& s : SoundSlots) ClearSlot(s);
  MusicDevice().Reset();
  SoundEnabled = OpenSoundDevice() ? 1 : 0;
  return SoundEnabled;
}

int zvSound::ReadWaveFile(const char* path, std::vector<std::uint8_t>& format, int& formatSize,
                          std::vector<std::uint8_t>& data, int& dataSize) {
  format.clear();
  data.clear();
  formatSize = 0;
  dataSize = 0;
  // A file that cannot be read whole (a folder, a FIFO, too large) is as good as none.
  const std::optional<std::vector<std::uint8_t>> bytes =
      zv::ReadMediaFile(path, zv::kMaxWaveFileBytes);
  if (!bytes) return 1;
  std::optional<WaveData> wave = ParseWaveFile(*bytes);
  if (!wave) return 1;
  format = std::move(wave->format);
  data = std::move(wave->samples);
  formatSize = static_cast<int>(format.size());
  dataSize = static_cast<int>(data.size());
  return 0;
}

int zvSound::LoadObject(const char* name, int mix) {
  if (!SoundEnabled || SoundMixer() == nullptr) return -1;
  const long long asked = std::llabs(static_cast<long long>(mix));
  if (asked > kMaxSoundCopies)
    return zvSystem::ShowError(kLoadCaption, "ミックス数が多過ぎます"), -1;
  int slot = 0;
  while (slot < kSoundSlotCount && SoundSlots[slot].loaded) ++slot;
  if (slot == kSoundSlotCount) {
    return zvSystem::ShowError(kLoadCaption, "オブジェクト数が多過ぎます"), -1;
  }

  WaveData wave;
  int formatSize = 0, dataSize = 0;
  const std::string path = std::string(zvSystem::GetExeFolder()) + name;
  if (ReadWaveFile(path.c_str(), wave.format, formatSize, wave.samples, dataSize) != 0) {
    std::optional<WaveData> resource = ReadResourceWave(name);
    if (!resource) return zvSystem::ShowError(kLoadCaption, "WAVEリソースが見つかりません"), -1;
    wave = std::move(*resource);
  }
  const WaveFormat format = DecodeWaveFormat(wave.format).value_or(WaveFormat{});

  SoundSlot& s = SoundSlots[slot];
  // A load asking for no copies gets one: a slot with none could never be played.
  s.copyCount = asked == 0 ? 1 : static_cast<int>(asked);
  s.effectState = mix > 1 ? 0 : -1;
  s.nextCopy = 0;
  bool made = true;
  {
    SoundLock lock;
    Mixer& mixer = *SoundMixer();
    for (int c = 0; c < s.copyCount && made; ++c) {
      const int voice = mixer.CreateVoice(format, wave.samples);
      if (voice < 0) {
        for (int done = 0; done < c; ++done) {
          mixer.ReleaseVoice(s.buffers[done]);
          s.buffers[done] = -1;
        }
        made = false;
        break;
      }
      s.buffers[c] = voice;
      s.frequency[c] = s.originalFrequency = mixer.Frequency(voice);
      s.volume[c] = 0;
      s.pan[c] = 0;
    }
  }
  if (!made) return zvSystem::ShowError(kLoadCaption, "サウンドバッファが生成できません"), -1;
  s.loaded = 1;
  s.stream = SoundStream{};
  if (std::strlen(name) > kMaxNameLength) {
    // The slot keeps its sound, but the caller is told the load failed.
    return zvSystem::ShowError(kLoadCaption, "ファイル名またはリソース名が長すぎます"), -1;
  }
  std::snprintf(s.name, sizeof s.name, "%s", name);
  return slot;
}

void zvSound::Play(int slot, int selector) {
  SoundSlot* s = LoadedSlot(slot);
  if (!s) return;
  if (selector >= s->copyCount) return;  // a copy the slot does not have
  if (selector >= 0) {
    // A streaming slot (this game never makes one) is refilled and then loops.
    const bool streaming = s->stream.active != 0;
    if (streaming) ResetStream(slot);
    SoundLock lock;
    RestartCopy(*s, selector, streaming);
    return;
  }
  if (s->effectState >= 0 && selector == -2) {
    ResetFrequency(slot, -1);
    ResetPan(slot, -1);
    ResetVolume(slot, -1);
    s->effectState = 1;
  }
  SoundLock lock;
  RestartCopy(*s, s->nextCopy);
  s->nextCopy = s->nextCopy + 1 >= s->copyCount ? 0 : s->nextCopy + 1;
}

void zvSound::ResetPan(int slot, int selector) {
  SoundSlot* s = LoadedSlot(slot);
  if (!s) return;
  SoundLock lock;
  ForSelectedCopies(*s, selector, [&](int c) {
    SoundMixer()->SetPan(s->buffers[c], 0);
    s->pan[c] = 0;
  });
}

void zvSound::ResetFrequency(int slot, int selector) {
  SoundSlot* s = LoadedSlot(slot);
  if (!s) return;
  SoundLock lock;
  ForSelectedCopies(*s, selector, [&](int c) {
    SoundMixer()->SetFrequency(s->buffers[c], s->originalFrequency);
    s->frequency[c] = s->originalFrequency;
  });
}

void zvSound::ResetVolume(int slot, int selector) {
  SoundSlot* s = LoadedSlot(slot);
  if (!s) return;
  SoundLock lock;
  ForSelectedCopies(*s, selector, [&](int c) {
    SoundMixer()->SetVolume(s->buffers[c], 0);
    s->volume[c] = 0;
  });
}

int zvSound::ResetStream(int slot) {
  SoundSlot* s = LoadedSlot(slot);
  if (!s) return 0;
  SoundStream& stream = s->stream;
  // Only a regular file is read: a folder, a FIFO or a device counts as no file at all.
  zv::MediaFile file(stream.fileName);
  if (!file.IsOpen()) {
    return zvSystem::ShowError(kStreamCaption, "パックファイル名が指定されていません");
  }
  if (stream.offset < 0) return zvSystem::ShowError(kStreamCaption, "ストリーミング再生できません");
  // A start past the end reads nothing, as does a count of none.
  const std::uint64_t start = std::min<std::uint64_t>(stream.offset, file.Size());
  const std::uint64_t got =
      std::min<std::uint64_t>(std::max(0, stream.byteCount), file.Size() - start);
  // Copy 0 takes what was read, as far as its buffer reaches; no more is read than it holds.
  std::size_t room = 0;
  {
    SoundLock lock;
    room = SoundMixer()->SampleBytes(s->buffers[0]).size();
  }
  std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min<std::uint64_t>(room, got)));
  if (!file.Skip(start) || !file.Read(block.data(), block.size())) {
    return zvSystem::ShowError(kStreamCaption, "ストリーミング再生できません");
  }
  {
    SoundLock lock;
    std::memcpy(SoundMixer()->SampleBytes(s->buffers[0]).data(), block.data(), block.size());
  }
  stream.filePosition = stream.offset + static_cast<long>(got);
  stream.bytesLoaded = static_cast<int>(got);
  return 1;
}

void zvSound::ReleaseAll() {
  if (!SoundEnabled) return;
  if (Mixer* mixer = SoundMixer()) {
    SoundLock lock;
    for (SoundSlot& s : SoundSlots) {
      if (!s.loaded) continue;
      for (int& voice : s.buffers) {
        if (voice < 0) continue;
        mixer->Stop(voice);
        mixer->ReleaseVoice(voice);
        voice = -1;
      }
    }
  }
  CloseSoundDevice();
  // Nothing is left to play: later sound calls do nothing rather than touch released copies.
  SoundEnabled = 0;
}
