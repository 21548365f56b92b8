#include "sounds.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

constexpr float kPi = 3.14159265358979f;

// White noise from a fixed seed: the same samples every build.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x5EED1234u;
};

// One-pole low-pass with a cutoff that may change per sample.
class LowPass {
 public:
  float Run(float x, float cutoffHz) {
    const float a = 1 - std::exp(-2 * kPi * cutoffHz / kSampleRate);
    y_ += a * (x - y_);
    return y_;
  }

 private:
  float y_ = 0;
};

void Normalise(std::vector<float>& s, float peak) {
  float top = 0;
  for (float v : s) top = std::max(top, std::fabs(v));
  if (top > 0)
    for (float& v : s) v *= peak / top;
}

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> EncodeWave(const std::vector<float>& samples) {
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * 2);  // bytes per second
  Put16(out, 2);                // block align
  Put16(out, 16);               // bits per sample
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (float v : samples) {
    const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(s)) & 0xFFFF);
  }
  return out;
}

std::vector<float> ShotSamples() {
  // A bright blip that drops in pitch, over a click of filtered noise: 70 ms.
  const int n = kSampleRate * 70 / 1000;
  std::vector<float> s(n);
  Noise noise;
  LowPass lp;
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float freq = 1500.0f * std::exp(-t * 28.0f) + 380.0f;
    phase += freq / kSampleRate;
    phase -= std::floor(phase);
    const float pulse = phase < 0.35f ? 1.0f : -1.0f;  // narrow pulse: reedy, not harsh
    const float tone = lp.Run(pulse, 5200.0f) * std::exp(-t * 45.0f);
    const float click = noise.Next() * std::exp(-t * 260.0f);
    const float attack = std::min(1.0f, t / 0.0012f);
    s[i] = attack * (0.75f * tone + 0.35f * click);
  }
  // A short fade so the last sample is silent and a restart cannot pop.
  for (int i = 0; i < 64; ++i) s[n - 1 - i] *= static_cast<float>(i) / 64;
  // Shots sound many times a second under the music and the explosions: kept below half scale
  // so the mix seldom reaches full scale and clips.
  Normalise(s, 0.45f);
  return s;
}

std::vector<float> ExplosionSamples() {
  // The game restarts this sound every frame while the ship explodes, so the impact sits in
  // the first milliseconds: a sharp crack and a falling low thump, then a rumbling tail.
  const int n = kSampleRate * 450 / 1000;
  std::vector<float> s(n);
  Noise noise;
  LowPass crackFilter, rumbleFilter, rumbleFilter2;
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float white = noise.Next();
    const float crack = crackFilter.Run(white, 9000.0f) * std::exp(-t * 90.0f);
    const float freq = 150.0f * std::exp(-t * 9.0f) + 42.0f;
    phase += freq / kSampleRate;
    phase -= std::floor(phase);
    const float thump = std::sin(2 * kPi * phase) * std::exp(-t * 14.0f);
    const float cutoff = 2400.0f * std::exp(-t * 7.0f) + 180.0f;
    const float rumble =
        rumbleFilter2.Run(rumbleFilter.Run(white, cutoff), cutoff) * std::exp(-t * 7.5f) * 2.2f;
    const float attack = std::min(1.0f, t / 0.0008f);
    s[i] = attack * (0.9f * crack + 1.0f * thump + rumble);
  }
  for (int i = 0; i < 256; ++i) s[n - 1 - i] *= static_cast<float>(i) / 256;
  // Soft clipping gives the impact its weight without harsh digital clipping.
  for (float& v : s) v = std::tanh(1.6f * v);
  // Louder than a shot, yet with room left for the music and the shots beside it.
  Normalise(s, 0.6f);
  return s;
}

std::vector<std::uint8_t> ShotWave() {
  return EncodeWave(ShotSamples());
}
std::vector<std::uint8_t> ExplosionWave() {
  return EncodeWave(ExplosionSamples());
}

}  // namespace sound
