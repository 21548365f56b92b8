// The effects mixer rendered offline: what a voice puts into the output, sample by sample.
#include "platform/media/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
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

// A clock the test moves by hand, in seconds.
struct HandClock {
  double now = 0;
  std::function<double()> Fn() {
    return [this] { return now; };
  }
};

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

  // Eight-bit samples are unsigned around 128; the extremes lie above the limiter's knee and
  // come out bent towards its ceiling.
  const int bytes = mixer.CreateVoice(Format(1, 8), Bytes{0x80, 0xFF, 0x00, 0xC0});
  mixer.Play(bytes);
  EXPECT_EQ(Left(Render(mixer, 4)), (std::vector<std::int16_t>{0, 30866, -30959, 16384}));
}

TEST(Mixer, VoicesAddUpUnderTheSoftLimiter) {
  Mixer mixer(kRate);
  const int a = mixer.CreateVoice(Format(1, 16), Samples16({20000, -20000, 100, 13000}));
  const int b = mixer.CreateVoice(Format(1, 16), Samples16({20000, -20000, 100, 13000}));
  mixer.Play(a);
  mixer.Play(b);
  const std::vector<std::int16_t> out = Left(Render(mixer, 4));
  // Two loud copies together are squeezed below full scale instead of clipped; quiet ones add.
  EXPECT_EQ(out[0], 32004);
  EXPECT_EQ(out[1], -out[0]);
  EXPECT_EQ(out[2], 200);
  EXPECT_EQ(out[3], 26000);  // just below the knee: as it is
}

TEST(Mixer, SoftLimiterFollowsToTheKneeAndNeverReachesFullScale) {
  for (float x : {0.0f, 0.25f, -0.5f, 0.8f, -0.8f}) EXPECT_EQ(Mixer::Limit(x), x);
  struct Case {
    float in, out;
  } cases[] = {
      {0.81f, 0.80999f},  // bends gently at first
      {0.9f, 0.89084f},  {1.0f, 0.94480f},  {1.5f, 0.97985f},
      {2.0f, 0.98000f},  {50.0f, 0.98000f},  // a thousand copies: at the ceiling
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_NEAR(Mixer::Limit(c.in), c.out, 1e-5f);
    EXPECT_LE(Mixer::Limit(c.in), 0.98f);
    EXPECT_EQ(Mixer::Limit(-c.in), -Mixer::Limit(c.in));
  }
  // Louder in, louder out, without a step anywhere.
  float last = 0;
  for (float x = 0; x < 3.0f; x += 0.001f) {
    const float y = Mixer::Limit(x);
    ASSERT_GE(y, last) << x;
    ASSERT_LT(y - last, 0.0011f) << x;
    last = y;
  }
  // Rendered: ten full-scale copies together stay clear of full scale.
  Mixer mixer(kRate);
  for (int i = 0; i < 10; ++i) mixer.Play(mixer.CreateVoice(Format(1, 16), Samples16({-32768})));
  EXPECT_EQ(Left(Render(mixer, 1)), (std::vector<std::int16_t>{-32113}));
}

TEST(Mixer, MusicIsMixedUnderTheEffects) {
  // The highest tone there is: a quarter of full scale, up and down on every frame, and upside
  // down on the right.
  struct Tone : MusicSource {
    void RenderAdd(float* l, float* r, int frames) override {
      for (int i = 0; i < frames; ++i, ++rendered) {
        const float s = rendered % 2 == 0 ? 0.25f : -0.25f;
        l[i] += s;
        r[i] -= s;
      }
    }
    int rendered = 0;
  } tone;
  Mixer mixer(kRate);
  mixer.SetMusic(&tone);
  const int v = mixer.CreateVoice(Format(1, 16), Samples16({1000}));
  // Long enough to run over many internal blocks, and for the tone's start to have settled.
  Render(mixer, 4000);
  EXPECT_EQ(tone.rendered, 4000);
  mixer.Play(v);
  const std::vector<std::int16_t> out = Render(mixer, 1000);
  // The synthesizer's quarter of full scale is brought up to sit level with the effects, and
  // the effect adds on top of it.
  const int music = 10650;
  EXPECT_EQ(out[0], music + 1000);
  EXPECT_EQ(out[1], -music + 1000);
  EXPECT_EQ(out[2], -music);
  EXPECT_EQ(out[3], music);
  EXPECT_EQ(out[2 * 999], -music);
  EXPECT_EQ(out[2 * 999 + 1], music);
}

// Music for the tests of its high-pass: a sine riding on a constant offset (full scale 1) on
// the left and the same upside down on the right, its phase carried on from call to call.
struct OffsetTone : MusicSource {
  OffsetTone(float offset, float tone, int hz) : offset(offset), tone(tone), hz(hz) {}
  void RenderAdd(float* l, float* r, int frames) override {
    for (int i = 0; i < frames; ++i, ++rendered) {
      const double turns = static_cast<double>(hz) * rendered / kRate;
      const float s = offset + tone * static_cast<float>(std::sin(2 * 3.14159265358979 * turns));
      l[i] += s;
      r[i] -= s;
    }
  }
  float offset, tone;
  int hz;
  long rendered = 0;
};

struct Figures {
  double mean, rms;
};
Figures Measure(const std::vector<std::int16_t>& channel) {
  double sum = 0, squares = 0;
  for (std::int16_t v : channel) {
    sum += v;
    squares += double(v) * v;
  }
  return {sum / channel.size(), std::sqrt(squares / channel.size())};
}

std::vector<std::int16_t> Right(const std::vector<std::int16_t>& out) {
  std::vector<std::int16_t> r;
  for (std::size_t i = 1; i < out.size(); i += 2) r.push_back(out[i]);
  return r;
}

TEST(Mixer, AnOffsetOnTheMusicDiesAwayAndItsNotesKeepTheirLevel) {
  {
    // An offset alone comes through at first, as the start of any note would, and is gone
    // from both sides within half a second.
    OffsetTone offset(0.25f, 0, 0);
    Mixer mixer(kRate);
    mixer.SetMusic(&offset);
    const std::vector<std::int16_t> first = Render(mixer, 1);
    EXPECT_GE(first[0], 10600);
    EXPECT_LE(first[1], -10600);
    Render(mixer, kRate / 2 - 1);
    EXPECT_EQ(Render(mixer, kRate / 2), std::vector<std::int16_t>(kRate, 0));
  }
  // A low bass note of 55 Hz on a large offset: once the offset has died away, the note keeps
  // its level, its sine at the music's level to within half a percent, and what is left of the
  // offset is less than a step of the output.
  OffsetTone bass(0.2f, 0.3f, 55);
  Mixer mixer(kRate);
  mixer.SetMusic(&bass);
  Render(mixer, kRate);
  const std::vector<std::int16_t> second = Render(mixer, kRate);  // 55 whole turns
  const double level = 0.3 * Mixer::kMusicLevel * 32768 / std::sqrt(2.0);
  for (const Figures& f : {Measure(Left(second)), Measure(Right(second))}) {
    EXPECT_LT(std::fabs(f.mean), 1.0);
    EXPECT_NEAR(f.rms, level, level * 0.005);
  }
}

TEST(Mixer, TheMusicsHighPassCarriesOnFromCallToCall) {
  // The same music rendered in one call, and in calls of 100 frames that split the mixer's
  // blocks unevenly: the filter's memory is carried over every seam, so that not one sample
  // differs.
  OffsetTone whole(0.2f, 0.3f, 440), pieces(0.2f, 0.3f, 440);
  Mixer once(kRate), inPieces(kRate);
  once.SetMusic(&whole);
  inPieces.SetMusic(&pieces);
  const std::vector<std::int16_t> expected = Render(once, 3000);
  std::vector<std::int16_t> got;
  for (int done = 0; done < 3000; done += 100) {
    const std::vector<std::int16_t> part = Render(inPieces, 100);
    got.insert(got.end(), part.begin(), part.end());
  }
  EXPECT_EQ(got, expected);
}

TEST(Mixer, WithAClockSoundsStartAndStopAsFarIntoTheNextBlockAsTheyCameLate) {
  HandClock clock;
  Mixer mixer(kRate);
  mixer.SetClock(clock.Fn());
  const int v = mixer.CreateVoice(Format(1, 16), Samples16({100, 200, 300, 400, 500, 600}));
  mixer.Play(v);  // before anything was rendered: at once
  EXPECT_EQ(Left(Render(mixer, 10)),
            (std::vector<std::int16_t>{100, 200, 300, 400, 500, 600, 0, 0, 0, 0}));

  // Four frames' time after that block was rendered: four frames into the next one. A stop and
  // a start at the same moment are a restart; a later restart cuts the sound again.
  clock.now += 4.0 / kRate;
  mixer.Play(v);
  EXPECT_TRUE(mixer.IsPlaying(v));
  clock.now += 3.0 / kRate;
  mixer.Stop(v);
  mixer.Play(v);
  EXPECT_EQ(Left(Render(mixer, 10)),
            (std::vector<std::int16_t>{0, 0, 0, 0, 100, 200, 300, 100, 200, 300}));
  EXPECT_EQ(Left(Render(mixer, 4)), (std::vector<std::int16_t>{400, 500, 600, 0}));

  // A stop waits for its moment too, and a change beyond a short block waits for the next.
  clock.now += 1.0 / kRate;
  mixer.Play(v);
  clock.now += 1.0 / kRate;
  mixer.Stop(v);
  EXPECT_FALSE(mixer.IsPlaying(v));
  EXPECT_EQ(Left(Render(mixer, 4)), (std::vector<std::int16_t>{0, 100, 0, 0}));
  clock.now += 3.0 / kRate;
  mixer.Play(v);
  EXPECT_EQ(Left(Render(mixer, 2)), (std::vector<std::int16_t>{0, 0}));
  EXPECT_EQ(Left(Render(mixer, 3)), (std::vector<std::int16_t>{0, 100, 200}));

  // Later than a whole block: on the block's last frame. The clock running back: at once.
  clock.now += 1.0;
  mixer.Play(v);
  EXPECT_EQ(Left(Render(mixer, 3)), (std::vector<std::int16_t>{300, 400, 100}));
  clock.now -= 10.0;
  mixer.Play(v);
  EXPECT_EQ(Left(Render(mixer, 2)), (std::vector<std::int16_t>{100, 200}));
}

TEST(Mixer, ManyRestartsInOneBlockKeepTheLatestOnes) {
  // Far more restarts than the voice keeps waiting (a game calls one or two a block): the
  // latest eight are heard where they fell, each cutting the one before it.
  HandClock clock;
  Mixer mixer(kRate);
  mixer.SetClock(clock.Fn());
  const int v = mixer.CreateVoice(Format(1, 16), Samples16({100, 200, 300, 400}));
  Render(mixer, 64);
  for (int i = 0; i < 20; ++i) {
    clock.now += 2.0 / kRate;
    mixer.Play(v);
  }
  const std::vector<std::int16_t> out = Left(Render(mixer, 64));
  std::vector<std::int16_t> heard = {0, 0};  // frames 24 and 25: the first kept start is at 26
  for (int start = 26; start <= 40; start += 2) heard.insert(heard.end(), {100, 200});
  heard.insert(heard.end(), {300, 400, 0});  // the last start plays on to its end
  EXPECT_EQ(std::vector<std::int16_t>(out.begin() + 24, out.begin() + 45), heard);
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
