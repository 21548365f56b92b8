// The explosion as the game plays it in a boss's defeat and its damage storms: restarted on its
// single copy every frame, rendered offline by the mixer in the sound device's blocks. Only the
// first milliseconds of the sound are ever heard; they must rumble, not buzz at a steady rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "asset_tree.h"
#include "platform/media/audio/mixer.h"
#include "platform/media/audio/wave_reader.h"

namespace {

constexpr int kRate = 44100;  // the rate the program opens its device at
constexpr int kBlock = 1024;  // frames the device asks for at a time (23.2 ms)
constexpr double kSeconds = 2;

std::vector<float> LeftChannel(const std::vector<std::int16_t>& out) {
  std::vector<float> left;
  for (std::size_t i = 0; i < out.size(); i += 2) left.push_back(out[i] / 32768.0f);
  return left;
}

// The normalised autocorrelation of `s` at `lag`.
double Autocorrelation(const std::vector<float>& s, std::size_t lag) {
  double dot = 0, energy = 0;
  for (std::size_t i = 0; i + lag < s.size(); ++i) {
    dot += double(s[i]) * s[i + lag];
    energy += double(s[i]) * s[i];
  }
  return energy > 0 ? dot / energy : 0;
}

// The explosion restarted at each of `frameTimes` (seconds), rendered block by block the way
// the device does: the calls of the game's frames between two blocks, then the next block.
std::vector<float> RestartedExplosion(const std::vector<double>& frameTimes) {
  const std::vector<std::uint8_t> bytes =
      assets_test::ReadFileBytes(assets_test::TreePath("SOUND/BOM.WAV"));
  const std::optional<WaveData> wave = ParseWaveFile(std::span<const std::uint8_t>(bytes));
  if (!wave) {
    ADD_FAILURE() << "BOM.WAV does not read";
    return {};
  }
  double now = 0;
  Mixer mixer(kRate);
  mixer.SetClock([&now] { return now; });
  const int voice = mixer.CreateVoice(*DecodeWaveFormat(wave->format), wave->samples);
  if (voice < 0) {
    ADD_FAILURE() << "BOM.WAV does not play";
    return {};
  }
  std::vector<std::int16_t> out;
  std::size_t next = 0;
  for (int done = 0; done < kSeconds * kRate; done += kBlock) {
    const double blockDue = double(done + kBlock) / kRate;
    for (; next < frameTimes.size() && frameTimes[next] < blockDue; ++next) {
      now = frameTimes[next];
      mixer.Stop(voice);  // the sound's one copy: stopped, rewound and played
      mixer.Play(voice);
    }
    now = blockDue;
    std::vector<std::int16_t> block(2 * kBlock);
    mixer.Render(block.data(), kBlock);
    out.insert(out.end(), block.begin(), block.end());
  }
  return LeftChannel(out);
}

TEST(ExplosionRestarts, RestartedEveryFrameItDoesNotRepeatAtTheBlockRate) {
  struct Case {
    const char* name;
    std::vector<int> stepsMs;  // frame to frame, repeated; empty: exactly 1/60 s
    int playsPerFrame;
  } cases[] = {
      {"a boss's defeat, frames of exactly 1/60 s", {}, 1},
      {"frames paced on a millisecond clock", {16, 17, 17}, 1},
      {"a damage storm: eight plays in each frame", {17, 16, 17}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> times;
    double t = 0;
    for (std::size_t frame = 0; t < kSeconds; ++frame) {
      for (int p = 0; p < c.playsPerFrame; ++p) times.push_back(t);
      t += c.stepsMs.empty() ? 1.0 / 60 : c.stepsMs[frame % c.stepsMs.size()] / 1000.0;
    }
    const std::vector<float> out = RestartedExplosion(times);
    ASSERT_GE(out.size(), static_cast<std::size_t>(kSeconds * kRate));
    double energy = 0;
    for (float v : out) energy += v * v;
    EXPECT_GT(std::sqrt(energy / out.size()), 0.05) << "the explosion is heard throughout";
    EXPECT_LT(Autocorrelation(out, kBlock), 0.3);
  }
}

// How much of the energy of `s` lies in [from, to) Hz, by a plain discrete Fourier transform.
double BandShare(std::span<const float> s, double fromHz, double toHz) {
  const std::size_t n = s.size();
  double band = 0, total = 0;
  for (std::size_t k = 1; k < n / 2; ++k) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const double a = 2 * std::numbers::pi * double(k) * double(i) / double(n);
      re += s[i] * std::cos(a);
      im += s[i] * std::sin(a);
    }
    const double e = re * re + im * im;
    const double hz = double(k) * kRate / double(n);
    total += e;
    if (hz >= fromHz && hz < toHz) band += e;
  }
  return total > 0 ? band / total : 0;
}

TEST(ExplosionRestarts, ItsFirstTwentyFiveMillisecondsAreABroadbandCrackle) {
  // What a restart every frame lets be heard: no low tone (a thump would be heard as a buzz at
  // the rate of the restarts) and most of the energy in the upper bands.
  const std::vector<std::uint8_t> bytes =
      assets_test::ReadFileBytes(assets_test::TreePath("SOUND/BOM.WAV"));
  const std::optional<WaveData> wave = ParseWaveFile(std::span<const std::uint8_t>(bytes));
  ASSERT_TRUE(wave.has_value());
  ASSERT_EQ(DecodeWaveFormat(wave->format)->sampleRate, kRate);
  std::vector<float> head;
  for (std::size_t i = 0; i + 1 < wave->samples.size() && head.size() < kRate * 25 / 1000; i += 2) {
    head.push_back(static_cast<std::int16_t>(wave->samples[i] | wave->samples[i + 1] << 8) /
                   32768.0f);
  }
  ASSERT_EQ(head.size(), std::size_t{kRate * 25 / 1000});
  EXPECT_LT(BandShare(head, 0, 250), 0.2);
  EXPECT_GT(BandShare(head, 2000, kRate / 2.0), 0.4);
}

}  // namespace
