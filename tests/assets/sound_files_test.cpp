// The two sound effects: canonical 44-byte-header PCM, as both the file reader and the
// resource reader of the game take them, and shaped for how the game plays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "asset_tree.h"
#include "game/load_assets.h"
#include "platform/media/audio/wave_reader.h"

namespace {

struct Sound {
  int rate = 0;
  std::vector<float> samples;  // -1..1
};

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
int Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8;
}

Sound ReadSound(const std::string& name) {
  const std::vector<std::uint8_t> b = assets_test::ReadFileBytes(assets_test::TreePath(name));
  Sound s;
  if (b.size() < 44) {
    ADD_FAILURE() << name << " is missing or short";
    return s;
  }
  // The canonical header: every field at its fixed place.
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  EXPECT_EQ(Le32(b, 4), b.size() - 8);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le32(b, 16), 16u);
  EXPECT_EQ(Le16(b, 20), 1);  // PCM
  const int channels = Le16(b, 22), bits = Le16(b, 34);
  s.rate = static_cast<int>(Le32(b, 24));
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(bits, 16);
  EXPECT_EQ(Le32(b, 28), static_cast<std::uint32_t>(s.rate * channels * bits / 8));
  EXPECT_EQ(Le16(b, 32), channels * bits / 8);
  EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
  EXPECT_EQ(Le32(b, 40), b.size() - 44);
  // The game reads files with its chunk reader and resources as the bare header; both agree.
  const auto file = ParseWaveFile(std::span<const std::uint8_t>(b));
  const auto resource = ParseCanonicalWave(std::span<const std::uint8_t>(b));
  EXPECT_TRUE(file.has_value());
  EXPECT_TRUE(resource.has_value());
  if (file && resource) {
    EXPECT_EQ(file->samples, resource->samples);
  }
  for (std::size_t i = 44; i + 1 < b.size(); i += 2)
    s.samples.push_back(static_cast<std::int16_t>(b[i] | b[i + 1] << 8) / 32768.0f);
  return s;
}

// Root mean square over [from, to) milliseconds.
float Loudness(const Sound& s, double fromMs, double toMs) {
  const std::size_t a = static_cast<std::size_t>(fromMs * s.rate / 1000);
  const std::size_t b = std::min(s.samples.size(), static_cast<std::size_t>(toMs * s.rate / 1000));
  double sum = 0;
  for (std::size_t i = a; i < b; ++i) sum += s.samples[i] * s.samples[i];
  return b > a ? static_cast<float>(std::sqrt(sum / (b - a))) : 0.0f;
}

double LengthMs(const Sound& s) {
  return 1000.0 * s.samples.size() / s.rate;
}

TEST(SoundFiles, TheShotIsShortAndStartsAtItsLoudest) {
  const Sound s = ReadSound("SOUND/SHOT.WAV");
  ASSERT_FALSE(s.samples.empty());
  EXPECT_LE(LengthMs(s), 150);
  EXPECT_GE(LengthMs(s), 30);
  const float start = Loudness(s, 0, 10);
  EXPECT_GT(start, 0.1f);
  EXPECT_LT(Loudness(s, LengthMs(s) - 15, LengthMs(s)), start * 0.25f) << "it must die away";
  EXPECT_LT(std::fabs(s.samples.back()), 0.01f) << "a restart must not click";
}

TEST(SoundFiles, TheExplosionHitsInItsFirstMillisecondsAndTailsOffQuickly) {
  // The ship's explosion restarts this sound every frame, so what one frame (16 ms) plays
  // must already be the blast: its first 25 ms are an even crackle at full strength, with the
  // boom swelling in under their end.
  const Sound s = ReadSound("SOUND/BOM.WAV");
  ASSERT_FALSE(s.samples.empty());
  EXPECT_GE(LengthMs(s), 200);
  EXPECT_LE(LengthMs(s), 800);
  float loudest = 0;
  double loudestAt = 0;
  for (double t = 0; t + 5 <= LengthMs(s); t += 1) {
    const float l = Loudness(s, t, t + 5);
    if (l > loudest) loudest = l, loudestAt = t;
  }
  EXPECT_LE(loudestAt, 40) << "the impact comes first";
  EXPECT_GT(Loudness(s, 0, 16), 0.8f * loudest);
  EXPECT_GT(Loudness(s, 0, 16), 0.2f);
  EXPECT_LT(Loudness(s, LengthMs(s) - 50, LengthMs(s)), 0.1f * loudest);
  EXPECT_LT(std::fabs(s.samples.back()), 0.01f);
}

TEST(SoundFiles, EverySoundSwingsEvenlyAboutZero) {
  // An offset is added to the mix for as long as the sound plays: it holds the music off
  // centre, takes headroom from one side, and thumps where the sound starts and stops.
  int sounds = 0;
  for (int i = 0; i < kAssetLoadCount; ++i) {
    if (kAssetLoads[i].kind != AssetKind::Sound) continue;
    ++sounds;
    const Sound s = ReadSound(kAssetLoads[i].path);
    ASSERT_FALSE(s.samples.empty()) << kAssetLoads[i].path;
    double sum = 0, squares = 0;
    for (float v : s.samples) {
      sum += v;
      squares += double(v) * v;
    }
    const double n = static_cast<double>(s.samples.size());
    const double mean = sum / n, rms = std::sqrt(squares / n);
    EXPECT_LE(std::fabs(mean), 0.02 * rms)
        << kAssetLoads[i].path << ": mean " << mean * 32768 << ", RMS " << rms * 32768;
  }
  EXPECT_EQ(sounds, 2);
}

}  // namespace
