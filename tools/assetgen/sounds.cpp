#include "sounds.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {

constexpr float kPi = 3.14159265358979f;

// The effects' peaks: the mixer plays them at their own level, so these set the balance of the
// effects against the music.
constexpr float kShotPeak = 0.27f;
constexpr float kExplosionPeak = 0.34f;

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
  constexpr float kDuty = 0.35f;
  std::vector<float> s(n);
  Noise noise;
  LowPass lp;
  float phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float freq = 1500.0f * std::exp(-t * 28.0f) + 380.0f;
    phase += freq / kSampleRate;
    phase -= std::floor(phase);
    // A narrow pulse is reedy, not harsh. Taken about its own mean, it carries no offset that
    // would hold the whole mix off centre each time a gun fires.
    const float pulse = (phase < kDuty ? 1.0f : -1.0f) - (2 * kDuty - 1);
    const float tone = lp.Run(pulse, 5200.0f) * std::exp(-t * 45.0f);
    const float click = noise.Next() * std::exp(-t * 260.0f);
    const float attack = std::min(1.0f, t / 0.0012f);
    s[i] = attack * (0.75f * tone + 0.35f * click);
  }
  // A short fade so the last sample is silent and a restart cannot pop.
  for (int i = 0; i < 64; ++i) s[n - 1 - i] *= static_cast<float>(i) / 64;
  // Shots sound many times a second under the music and the explosions: held well below the
  // music so that a held trigger leaves the tune heard, and the mix keeps its headroom.
  Normalise(s, kShotPeak);
  return s;
}

std::vector<float> ExplosionSamples() {
  // The game restarts this sound every frame while the ship explodes, while a boss is blown up
  // and in its damage storms, so often only the first frame of it is heard, over and over. Its
  // first 25 ms are therefore a broadband crackle (noise and random sparks, no tone in them):
  // heard again and again it rumbles rather than buzzing at the rate of the restarts. Played
  // through, a low boom of filtered noise swells under the crackle and rolls away.
  const int n = kSampleRate * 450 / 1000;
  std::vector<float> s(n);
  Noise noise, sparks;
  LowPass hiss, boom, boom2, rumble, rumble2, drift;
  float spark = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float white = noise.Next();
    // Crackle: full-band noise with sparks, each a click of random sign dying in a fraction
    // of a millisecond, about two every millisecond.
    const float r = sparks.Next();
    if (r > 0.9f) spark = (sparks.Next() > 0 ? 1.0f : -1.0f) * (0.6f + 0.4f * sparks.Next());
    spark *= 0.8f;
    const float crackleLevel = t < 0.025f ? 1.0f : std::exp(-(t - 0.025f) * 40.0f);
    const float crackle = (hiss.Run(white, 12000.0f) + 0.9f * spark) * crackleLevel;
    // Rumble: noise whose band falls from the mids to the lows.
    const float cutoff = 1800.0f * std::exp(-t * 8.0f) + 160.0f;
    const float rumbleLevel = std::exp(-t * 7.0f);
    const float low = rumble2.Run(rumble.Run(white, cutoff), cutoff) * 2.4f * rumbleLevel;
    // Boom: the deepest band, swelling in once the crackle has had its first 25 ms.
    const float swell = std::clamp((t - 0.02f) / 0.03f, 0.0f, 1.0f);
    const float deep = boom2.Run(boom.Run(white, 120.0f), 120.0f) * 4.0f * swell *
                       std::exp(-std::max(0.0f, t - 0.04f) * 9.0f);
    const float attack = std::min(1.0f, t / 0.0008f);
    // Noise filtered this low wanders away from zero for longer than a tone takes; below
    // hearing the blast is taken back to zero, so that it swings evenly about it.
    const float blast = 0.8f * crackle + low + deep;
    s[i] = attack * (blast - drift.Run(blast, 20.0f));
  }
  for (int i = 0; i < 256; ++i) s[n - 1 - i] *= static_cast<float>(i) / 256;
  // Soft clipping gives the impact its weight without harsh digital clipping.
  for (float& v : s) v = std::tanh(2.2f * v);
  // Louder than a shot, at the level the mixer plays effects: the music and the shots beside
  // it keep their room, and several sounds together stay below full scale.
  Normalise(s, kExplosionPeak);
  return s;
}

std::vector<std::uint8_t> ShotWave() {
  return EncodeWave(ShotSamples());
}
std::vector<std::uint8_t> ExplosionWave() {
  return EncodeWave(ExplosionSamples());
}

}  // namespace sound
