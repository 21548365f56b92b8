// The effects mixer rendered offline: what a voice puts into the output, sample by sample.
#include "platform/media/mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "riff_builder.h"

namespace {

constexpr int kRate = 22050;

WaveFormat Format(int channels, int bits, int rate = kRate) {
  return {kWaveFormatPcm, channels, rate, channels * bits / 8, bits, 0};
}

std::vector<std::int16_t> Render(Mixer& mixer, int frames) {
  std::vector<std::int16_t> out(2 * frames, 12345);
  mixer.Render(out.data(), frames);
  return out;
}

std::vector<std::int16_t> Left(const std::vector<std::int16_t>& out) {
  std::vector<std::int16_t> l;
  for (std::size_t i = 0; i < out.size(); i += 2) l.push_back(out[i]);
  return l;
}

TEST(Mixer, VoiceStartsOnTheFirstFrameAndStopsAfterItsLast) {
  Mixer mixer(kRate);
  const int v = mixer.CreateVoice(Format(1, 16), Samples16({1000, -2000, 3000, 4000}));
  ASSERT_GE(v, 0);
  EXPECT_EQ(Render(mixer, 3), (std::vector<std::int16_t>(6, 0))) << "not played yet";

  mixer.Play(v);
  EXPECT_TRUE(mixer.IsPlaying(v));
  // A mono voice at the centre sounds at full level on both sides.
  EXPECT_EQ(Render(mixer, 6), (std::vector<std::int16_t>{1000, 1000, -2000, -2000, 3000, 3000, 4000,
                                                         4000, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST(Mixer, PlayingAgainRestartsFromTheFirstSample) {
  Mixer mixer(kRate);
  const int v = mixer.CreateVoice(Format(1, 16), Samples16({10, 20, 30, 40, 50}));
  mixer.Play(v);
  EXPECT_EQ(Left(Render(mixer, 3)), (std::vector<std::int16_t>{10, 20, 30}));
  mixer.Play(v);
  EXPECT_EQ(Left(Render(mixer, 6)), (std::vector<std::int16_t>{10, 20, 30, 40, 50, 0}));

  mixer.Play(v);
  mixer.Stop(v);
  EXPECT_EQ(Left(Render(mixer, 2)), (std::vector<std::int16_t>{0, 0}));
}

TEST(Mixer, LoopingVoiceStartsOverAtItsEnd) {
  Mixer mixer(kRate);
  const int v = mixer.CreateVoice(Format(1, 16), Samples16({10, 20, 30}));
  mixer.Play(v, true);
  EXPECT_EQ(Left(Render(mixer, 8)), (std::vector<std::int16_t>{10, 20, 30, 10, 20, 30, 10, 20}));
  // Played again without the loop, it ends.
  mixer.Play(v);
  EXPECT_EQ(Left(Render(mixer, 4)), (std::vector<std::int16_t>{10, 20, 30, 0}));
}

TEST(Mixer, FrequencyResamplesWithInterpolation) {
  Mixer mixer(kRate);
  const int v = mixer.CreateVoice(Format(1, 16), Samples16({1000, -2000, 3000, 4000}));
  // Half the output rate: each source frame spans two output frames.
  mixer.SetFrequency(v, kRate / 2);
  EXPECT_EQ(mixer.Frequency(v), kRate / 2);
  mixer.Play(v);
  EXPECT_EQ(Left(Render(mixer, 9)),
            (std::vector<std::int16_t>{1000, -500, -2000, 500, 3000, 3500, 4000, 4000, 0}));

  // Twice the output rate: every other source frame.
  mixer.SetFrequency(v, kRate * 2);
  mixer.Play(v);
  EXPECT_EQ(Left(Render(mixer, 3)), (std::vector<std::int16_t>{1000, 3000, 0}));

  mixer.SetFrequency(v, 5);
  EXPECT_EQ(mixer.Frequency(v), Mixer::kMinFrequency);
  mixer.SetFrequency(v, 1000000);
  EXPECT_EQ(mixer.Frequency(v), Mixer::kMaxFrequency);
}

TEST(Mixer, VolumeAndPanInHundredthsOfADecibel) {
  struct Case {
    int volume, pan;
    std::int16_t left, right;
  } cases[] = {
      {0, 0, 16000, 16000},   {-2000, 0, 1600, 1600},  {-600, 0, 8019, 8019},
      {0, 2000, 1600, 16000}, {0, -2000, 16000, 1600}, {-2000, 2000, 160, 1600},
      {0, 10000, 0, 16000},   {-10000, 0, 0, 0},       {-20000, 0, 0, 0},
      {500, 0, 16000, 16000},  // above full is full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    Mixer mixer(kRate);
    const int v = mixer.CreateVoice(Format(1, 16), Samples16({16000}));
    mixer.SetVolume(v, c.volume);
    mixer.SetPan(v, c.pan);
    mixer.Play(v);
    const std::vector<std::int16_t> out = Render(mixer, 1);
    EXPECT_EQ(out[0], c.left);
    EXPECT_EQ(out[1], c.right);
  }
}

TEST(Mixer, StereoAndEightBitSamples) {
  Mixer mixer(kRate);
  const int stereo = mixer.CreateVoice(Format(2, 16), Samples16({100, -100, 200, -200}));
  mixer.Play(stereo);
  EXPECT_EQ(Render(mixer, 2), (std::vector<std::int16_t>{100, -100, 200, -200}));

  // Eight-bit samples are unsigned around 128.
  const int bytes = mixer.CreateVoice(Format(1, 8), Bytes{0x80, 0xFF, 0x00, 0xC0});
  mixer.Play(bytes);
  EXPECT_EQ(Left(Render(mixer, 4)), (std::vector<std::int16_t>{0, 32512, -32768, 16384}));
}

TEST(Mixer, VoicesAddUpAndClip) {
  Mixer mixer(kRate);
  const int a = mixer.CreateVoice(Format(1, 16), Samples16({20000, -20000, 100}));
  const int b = mixer.CreateVoice(Format(1, 16), Samples16({20000, -20000, 100}));
  mixer.Play(a);
  mixer.Play(b);
  EXPECT_EQ(Left(Render(mixer, 3)), (std::vector<std::int16_t>{32767, -32768, 200}));
}

TEST(Mixer, MusicIsMixedUnderTheEffects) {
  struct Tone : MusicSource {
    void RenderAdd(float* l, float* r, int frames) override {
      for (int i = 0; i < frames; ++i) l[i] += 0.25f, r[i] -= 0.25f;
      rendered += frames;
    }
    int rendered = 0;
  } tone;
  Mixer mixer(kRate);
  mixer.SetMusic(&tone);
  const int v = mixer.CreateVoice(Format(1, 16), Samples16({1000}));
  mixer.Play(v);
  // Long enough to run over several internal blocks.
  const std::vector<std::int16_t> out = Render(mixer, 1000);
  EXPECT_EQ(tone.rendered, 1000);
  EXPECT_EQ(out[0], 8192 + 1000);
  EXPECT_EQ(out[1], -8192 + 1000);
  EXPECT_EQ(out[2 * 999], 8192);
  EXPECT_EQ(out[2 * 999 + 1], -8192);
}

TEST(Mixer, RefusesWhatItCannotPlay) {
  Mixer mixer(kRate);
  const Bytes some(64, 0);
  EXPECT_EQ(mixer.CreateVoice(Format(1, 24), some), -1);
  EXPECT_EQ(mixer.CreateVoice(Format(3, 16), some), -1);
  EXPECT_EQ(mixer.CreateVoice(Format(1, 16, 50), some), -1);
  WaveFormat misaligned = Format(2, 16);
  misaligned.blockAlign = 3;
  EXPECT_EQ(mixer.CreateVoice(misaligned, some), -1);
  WaveFormat compressed = Format(1, 16);
  compressed.tag = 2;
  EXPECT_EQ(mixer.CreateVoice(compressed, some), -1);
  EXPECT_EQ(mixer.CreateVoice(Format(2, 16), Bytes{1, 2, 3}), -1) << "no whole frame";

  // A trailing partial frame is dropped.
  const int v = mixer.CreateVoice(Format(1, 16), Bytes{1, 0, 2, 0, 3});
  EXPECT_EQ(mixer.SampleBytes(v).size(), 4u);

  // Calls on voices that do not exist do nothing.
  mixer.Play(-1);
  mixer.Play(Mixer::kMaxVoices);
  mixer.SetVolume(999, 0);
  EXPECT_EQ(mixer.Frequency(-1), 0);
  EXPECT_TRUE(mixer.SampleBytes(12).empty());
}

TEST(Mixer, VoicesRunOutAtSevenHundredAndReleasedOnesComeBack) {
  Mixer mixer(kRate);
  for (int i = 0; i < Mixer::kMaxVoices; ++i) {
    ASSERT_EQ(mixer.CreateVoice(Format(1, 8), Bytes{0x80}), i);
  }
  EXPECT_EQ(mixer.CreateVoice(Format(1, 8), Bytes{0x80}), -1);
  mixer.ReleaseVoice(17);
  EXPECT_EQ(mixer.CreateVoice(Format(1, 8), Bytes{0x80}), 17);
}

}  // namespace
