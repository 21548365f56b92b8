// The generated tunes and sounds mixed as the program mixes them, rendered offline: the two tunes
// equally loud and centred on silence, the music heard under a held trigger, and no sample at
// full scale even while a boss blows up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "asset_tree.h"
#include "platform/media/audio/mci_device.h"
#include "platform/media/audio/midi_synth.h"
#include "platform/media/audio/mixer.h"
#include "platform/media/audio/wave_reader.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 1024;  // as the program's sound device asks for them

struct Level {
  double rmsDb = -200;  // of both channels, against full scale
  int peak = 0;
};

Level Measure(const std::vector<std::int16_t>& s) {
  Level l;
  double sum = 0;
  for (std::int16_t v : s) {
    sum += double(v) * v;
    l.peak = std::max(l.peak, std::abs(static_cast<int>(v)));
  }
  if (sum > 0) l.rmsDb = 10 * std::log10(sum / s.size() / (32768.0 * 32768.0));
  return l;
}

// A tune of the tree playing through the synthesizer into the mixer, with the game's sounds
// played on frames of 1/60 s between the blocks, as the program's device renders them.
class OfflineMix {
 public:
  explicit OfflineMix(const std::string& tune) : mixer_(kRate) {
    synth_ = CreateMidiSynth(kRate, FindGeneralMidiSoundfont());
    mixer_.SetClock([this] { return now_; });
    if (!tune.empty()) {
      music_.SetOutput(synth_.get());
      music_.SetSampleRate(kRate);
      mixer_.SetMusic(&music_);
      std::string reply;
      music_.Send("open \"" + assets_test::TreePath(tune) + "\" type sequencer alias midi", reply);
      music_.Send("play midi notify", reply);
    }
  }
  bool HasSynth() const { return synth_ != nullptr; }

  int Load(const std::string& name) {
    const std::vector<std::uint8_t> bytes = assets_test::ReadFileBytes(assets_test::TreePath(name));
    const std::optional<WaveData> wave = ParseWaveFile(std::span<const std::uint8_t>(bytes));
    if (!wave) return -1;
    const std::optional<WaveFormat> format = DecodeWaveFormat(wave->format);
    return format ? mixer_.CreateVoice(*format, wave->samples) : -1;
  }

  // Renders `seconds`; `onFrame(frame)` runs for each game frame, before the block it falls in.
  template <class OnFrame>
  std::vector<std::int16_t> Render(double seconds, OnFrame onFrame) {
    std::vector<std::int16_t> out;
    for (const long end = rendered_ + static_cast<long>(seconds * kRate); rendered_ < end;) {
      rendered_ += kBlock;
      const double due = double(rendered_) / kRate;
      for (; frame_ / 60.0 < due; ++frame_) {
        now_ = frame_ / 60.0;
        onFrame(frame_);
      }
      now_ = due;
      std::vector<std::int16_t> block(2 * kBlock);
      mixer_.Render(block.data(), kBlock);
      out.insert(out.end(), block.begin(), block.end());
    }
    return out;
  }
  std::vector<std::int16_t> Render(double seconds) {
    return Render(seconds, [](long) {});
  }

  // The sound's one copy started again from its beginning, as the game plays it.
  void Restart(int voice) {
    mixer_.Stop(voice);
    mixer_.Play(voice);
  }

 private:
  Mixer mixer_;
  std::unique_ptr<MidiOutput> synth_;
  MciDevice music_;
  double now_ = 0;
  long frame_ = 0;     // game frames played so far
  long rendered_ = 0;  // output frames rendered so far
};

TEST(MixLevels, TheTwoTunesAreEquallyLoudAndWellAboveTheNoise) {
  if (FindGeneralMidiSoundfont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  OfflineMix stageMix("MIDI/MBGM15.MID"), endingMix("MIDI/MBGM19.MID");
  ASSERT_TRUE(stageMix.HasSynth());
  // Each over its whole length (64 and 57 seconds).
  const Level stage = Measure(stageMix.Render(64));
  const Level ending = Measure(endingMix.Render(57));
  EXPECT_GE(stage.rmsDb, -22.0);
  EXPECT_GE(ending.rmsDb, -22.0);
  EXPECT_NEAR(stage.rmsDb, ending.rmsDb, 2.0);
  EXPECT_LT(stage.peak, 32767);
  EXPECT_LT(ending.peak, 32767);
}

// The worst window of a channel of the mix: its mean against its level.
struct Offset {
  double ratio = 0;     // |mean| / RMS
  double at = 0;        // the window's start, in seconds
  double quietest = 0;  // the lowest RMS of any window
};

Offset WorstOffset(const std::vector<std::int16_t>& out, int channel, double windowSeconds) {
  // Running sums over the channel's frames.
  std::vector<double> sum{0}, squares{0};
  for (std::size_t i = channel; i < out.size(); i += 2) {
    sum.push_back(sum.back() + out[i]);
    squares.push_back(squares.back() + double(out[i]) * out[i]);
  }
  const long window = static_cast<long>(windowSeconds * kRate), frames = long(sum.size()) - 1;
  Offset worst;
  worst.quietest = 1e9;
  for (long start = 0; start + window <= frames; start += kRate / 2) {
    const double mean = (sum[start + window] - sum[start]) / window;
    const double rms = std::sqrt((squares[start + window] - squares[start]) / window);
    worst.quietest = std::min(worst.quietest, rms);
    const double ratio = rms > 0 ? std::fabs(mean) / rms : 0;
    if (ratio > worst.ratio) worst = {ratio, double(start) / kRate, worst.quietest};
  }
  return worst;
}

TEST(MixLevels, BothTunesStayCentredOnSilence) {
  if (FindGeneralMidiSoundfont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  // Each tune over its whole length, in every stretch of 15 seconds half a second apart: the
  // mean of each channel stays within a hundredth of its level. The synthesizer's own offset
  // reached a sixth of it over single seconds of the stage tune.
  const struct {
    const char* tune;
    double seconds;
  } tunes[] = {{"MIDI/MBGM15.MID", 64}, {"MIDI/MBGM19.MID", 57}};
  for (const auto& t : tunes) {
    SCOPED_TRACE(t.tune);
    OfflineMix mix(t.tune);
    ASSERT_TRUE(mix.HasSynth());
    const std::vector<std::int16_t> out = mix.Render(t.seconds);
    for (int channel = 0; channel < 2; ++channel) {
      const Offset worst = WorstOffset(out, channel, 15);
      EXPECT_GT(worst.quietest, 1000) << "the tune plays all along, channel " << channel;
      EXPECT_LE(worst.ratio, 0.01) << "channel " << channel << ", 15 s from " << worst.at << " s";
    }
  }
}

TEST(MixLevels, AHeldTriggerLeavesTheMusicHeard) {
  if (FindGeneralMidiSoundfont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  // The main, wide and fan shots held together with Shift and C: the shot sound starts again
  // every second frame. The same stretch of the stage tune with and without it.
  OfflineMix alone("MIDI/MBGM15.MID"), firing("MIDI/MBGM15.MID");
  ASSERT_TRUE(alone.HasSynth());
  const int shot = firing.Load("SOUND/SHOT.WAV");
  ASSERT_GE(shot, 0);
  const Level music = Measure(alone.Render(30));
  const Level mix = Measure(firing.Render(30, [&](long frame) {
    if (frame % 2 == 0) firing.Restart(shot);
  }));
  EXPECT_GT(mix.rmsDb, music.rmsDb + 1.0) << "the shots are heard";
  EXPECT_LE(mix.rmsDb, music.rmsDb + 6.0) << "and do not bury the tune";
  EXPECT_LT(mix.peak, 32767);
}

TEST(MixLevels, ABossDefeatUnderFireNeverReachesFullScale) {
  if (FindGeneralMidiSoundfont().empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  // The loudest stretch of the stage tune (its last 30 seconds) while the explosion starts
  // again every frame and the shots every second frame.
  OfflineMix mix("MIDI/MBGM15.MID");
  ASSERT_TRUE(mix.HasSynth());
  const int shot = mix.Load("SOUND/SHOT.WAV"), blast = mix.Load("SOUND/BOM.WAV");
  ASSERT_GE(shot, 0);
  ASSERT_GE(blast, 0);
  mix.Render(34);
  const std::vector<std::int16_t> out = mix.Render(30, [&](long frame) {
    mix.Restart(blast);
    if (frame % 2 == 0) mix.Restart(shot);
  });
  const Level level = Measure(out);
  EXPECT_GT(level.rmsDb, -14.0) << "a defeat is loud";
  EXPECT_LT(level.peak, 32767);
  // The levels leave headroom: the limiter bends only the rare peak.
  long fullScale = 0, bent = 0;
  for (std::int16_t v : out) {
    fullScale += v == 32767 || v == -32768;
    bent += std::abs(static_cast<int>(v)) > Mixer::kLimiterKnee * 32768;
  }
  EXPECT_EQ(fullScale, 0);
  EXPECT_LT(bent, static_cast<long>(out.size() / 200));
}

}  // namespace
