#include "platform/media/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Volume and pan are in hundredths of a decibel: -2000 is a tenth of the amplitude.
float DecibelGain(int hundredths) {
  if (hundredths <= Mixer::kMinVolume) return 0.0f;
  return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

}  // namespace

Mixer::Mixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : 44100) {
  // The analogue high-pass s / (s + w) carried over to the output rate by the bilinear
  // transform: no gain at all for a constant, the full gain at the top of the range.
  const double k = std::tan(kPi * kMusicHighPassHz / outputRate_);
  musicPole_ = (1 - k) / (1 + k);
  musicGain_ = 1 / (1 + k);
}

bool Mixer::CanPlay(const WaveFormat& f) {
  const bool pcm = f.tag == kWaveFormatPcm || f.tag == kWaveFormatExtensible;
  const bool bits = f.bitsPerSample == 8 || f.bitsPerSample == 16;
  const bool channels = f.channels == 1 || f.channels == 2;
  return pcm && bits && channels && f.blockAlign == f.channels * f.bitsPerSample / 8 &&
         f.sampleRate >= kMinFrequency && f.sampleRate <= kMaxFrequency;
}

int Mixer::CreateVoice(const WaveFormat& format, std::span<const std::uint8_t> samples) {
  if (!CanPlay(format) || samples.size() < static_cast<std::size_t>(format.blockAlign)) {
    return -1;
  }
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = voices_[i];
    if (v.exists) continue;
    v = Voice{};
    v.exists = true;
    v.channels = format.channels;
    v.bytesPerSample = format.bitsPerSample / 8;
    // A trailing partial frame cannot be played.
    v.frameCount = static_cast<std::int64_t>(samples.size()) / format.blockAlign;
    v.bytes.assign(samples.begin(), samples.begin() + v.frameCount * format.blockAlign);
    SetFrequency(i, format.sampleRate);
    UpdateGains(v);
    return i;
  }
  return -1;
}

void Mixer::ReleaseVoice(int voice) {
  if (Voice* v = Find(voice)) *v = Voice{};
}

Mixer::Voice* Mixer::Find(int voice) {
  if (voice < 0 || voice >= kMaxVoices || !voices_[voice].exists) return nullptr;
  return &voices_[voice];
}

const Mixer::Voice* Mixer::Find(int voice) const {
  if (voice < 0 || voice >= kMaxVoices || !voices_[voice].exists) return nullptr;
  return &voices_[voice];
}

void Mixer::Apply(Voice& v, Change change) {
  v.playing = change != Change::kStop;
  if (v.playing) {
    v.position = 0;
    v.looping = change == Change::kPlayLooping;
  }
}

int Mixer::ChangeFrame() const {
  if (!clock_ || lastRenderFrames_ <= 0) return 0;
  const double late = std::round((clock_() - lastRenderAt_) * outputRate_);
  if (!(late > 0)) return 0;
  return late >= lastRenderFrames_ - 1 ? lastRenderFrames_ - 1 : static_cast<int>(late);
}

// Changes come in time order, so a change at the frame of the last one waiting replaces it:
// from that frame on, the later call is what the voice does. When more are waiting than the
// voice keeps (more than a game calls in one block), the earliest is forgotten.
void Mixer::Schedule(Voice& v, Change change) {
  const int at = ChangeFrame();
  if (at == 0 && v.pendingCount == 0) {
    Apply(v, change);
    return;
  }
  while (v.pendingCount > 0 && v.pending[v.pendingCount - 1].at >= at) --v.pendingCount;
  if (v.pendingCount == kMaxPending) {
    std::copy(v.pending.begin() + 1, v.pending.end(), v.pending.begin());
    --v.pendingCount;
  }
  v.pending[v.pendingCount++] = {at, change};
}

void Mixer::Play(int voice, bool loop) {
  if (Voice* v = Find(voice)) Schedule(*v, loop ? Change::kPlayLooping : Change::kPlay);
}

void Mixer::Stop(int voice) {
  if (Voice* v = Find(voice)) Schedule(*v, Change::kStop);
}

bool Mixer::IsPlaying(int voice) const {
  const Voice* v = Find(voice);
  if (v == nullptr) return false;
  if (v->pendingCount > 0) return v->pending[v->pendingCount - 1].change != Change::kStop;
  return v->playing;
}

void Mixer::SetVolume(int voice, int hundredths) {
  if (Voice* v = Find(voice)) {
    v->volume = std::clamp(hundredths, kMinVolume, 0);
    UpdateGains(*v);
  }
}

void Mixer::SetPan(int voice, int pan) {
  if (Voice* v = Find(voice)) {
    v->pan = std::clamp(pan, -kMaxPan, kMaxPan);
    UpdateGains(*v);
  }
}

void Mixer::SetFrequency(int voice, int hz) {
  if (Voice* v = Find(voice)) {
    v->frequency = std::clamp(hz, kMinFrequency, kMaxFrequency);
    v->step =
        (static_cast<std::uint64_t>(v->frequency) << 32) / static_cast<std::uint64_t>(outputRate_);
  }
}

int Mixer::Frequency(int voice) const {
  const Voice* v = Find(voice);
  return v ? v->frequency : 0;
}

std::span<std::uint8_t> Mixer::SampleBytes(int voice) {
  Voice* v = Find(voice);
  if (!v) return {};
  return std::span<std::uint8_t>(v->bytes);
}

// A pan to one side attenuates the other side only; the centre plays both at full volume.
void Mixer::UpdateGains(Voice& v) {
  const float volume = DecibelGain(v.volume);
  v.leftGain = volume * (v.pan > 0 ? DecibelGain(-v.pan) : 1.0f);
  v.rightGain = volume * (v.pan < 0 ? DecibelGain(v.pan) : 1.0f);
}

float Mixer::Sample(const Voice& v, std::int64_t frame, int channel) const {
  const std::uint8_t* p =
      v.bytes.data() + (frame * v.channels + (v.channels == 2 ? channel : 0)) * v.bytesPerSample;
  if (v.bytesPerSample == 1) return (static_cast<int>(p[0]) - 128) / 128.0f;
  return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0f;
}

void Mixer::MixVoice(Voice& v, int from, int to) {
  for (int i = from; i < to; ++i) {
    std::int64_t frame = static_cast<std::int64_t>(v.position >> 32);
    if (frame >= v.frameCount) {
      if (!v.looping) {
        v.playing = false;
        return;
      }
      v.position %= static_cast<std::uint64_t>(v.frameCount) << 32;
      frame = static_cast<std::int64_t>(v.position >> 32);
    }
    // Linear interpolation between this frame and the next (the last frame holds).
    const float t = static_cast<float>(v.position & 0xFFFFFFFFu) / 4294967296.0f;
    const std::int64_t next = frame + 1 < v.frameCount ? frame + 1 : frame;
    float l = Sample(v, frame, 0), r = Sample(v, frame, 1);
    if (t != 0.0f) {
      l += (Sample(v, next, 0) - l) * t;
      r += (Sample(v, next, 1) - r) * t;
    }
    left_[i] += l * v.leftGain;
    right_[i] += r * v.rightGain;
    v.position += v.step;
  }
}

// Plays the voice over the next `frames` frames, starting and stopping it where its waiting
// changes fall; the changes beyond these frames move that much nearer.
void Mixer::MixVoiceWithChanges(Voice& v, int frames) {
  int done = 0, taken = 0;
  for (; taken < v.pendingCount && v.pending[taken].at < frames; ++taken) {
    const Pending& p = v.pending[taken];
    if (v.playing) MixVoice(v, done, p.at);
    done = p.at;
    Apply(v, p.change);
  }
  if (v.playing) MixVoice(v, done, frames);
  int kept = 0;
  for (int k = taken; k < v.pendingCount; ++k) {
    v.pending[kept] = v.pending[k];
    v.pending[kept++].at -= frames;
  }
  v.pendingCount = kept;
}

// The difference of successive inputs carries no offset, and each output keeps a little less
// of the last: a constant input dies away, while the notes pass as they are.
void Mixer::HighPassMusic(float* samples, int frames, HighPass& state) const {
  for (int i = 0; i < frames; ++i) {
    const double in = samples[i];
    state.out = musicGain_ * (in - state.in) + musicPole_ * state.out;
    state.in = in;
    samples[i] = static_cast<float>(state.out);
  }
  // Over a long silence the output falls towards zero for ever: it is let go well before it
  // reaches the tiny numbers that the processor is slow to work with.
  if (std::fabs(state.out) < 1e-20) state.out = 0;
}

float Mixer::Limit(float x) {
  const float size = std::fabs(x);
  if (size <= kLimiterKnee) return x;
  const float room = kLimiterCeiling - kLimiterKnee;
  const float bent = kLimiterKnee + room * std::tanh((size - kLimiterKnee) / room);
  return std::copysign(bent, x);
}

void Mixer::Render(std::int16_t* out, int frames) {
  if (clock_) {
    lastRenderAt_ = clock_();
    lastRenderFrames_ = frames;
  }
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    std::fill_n(left_.begin(), n, 0.0f);
    std::fill_n(right_.begin(), n, 0.0f);
    if (music_) {
      // The music goes first onto the silent block, so it is brought to its level and rid of
      // its offset in place.
      music_->RenderAdd(left_.data(), right_.data(), n);
      for (int i = 0; i < n; ++i) {
        left_[i] *= kMusicLevel;
        right_[i] *= kMusicLevel;
      }
      HighPassMusic(left_.data(), n, musicLeft_);
      HighPassMusic(right_.data(), n, musicRight_);
    }
    for (Voice& v : voices_) {
      if (v.exists && (v.playing || v.pendingCount > 0)) MixVoiceWithChanges(v, n);
    }
    for (int i = 0; i < n; ++i) {
      out[2 * i] = static_cast<std::int16_t>(std::lrint(Limit(left_[i]) * 32768.0f));
      out[2 * i + 1] = static_cast<std::int16_t>(std::lrint(Limit(right_[i]) * 32768.0f));
    }
    out += 2 * n;
    frames -= n;
  }
}
