#pragma once
// Our own software mixer: every copy of a sound effect is a voice that plays its samples once
// from the first, resampled to the output rate by its frequency, scaled by its volume (in
// hundredths of a decibel, 0 = full) and its pan. The music is rendered into the same output
// at its own level, through a high-pass that takes out any offset, and the sum passes a soft
// limiter instead of clipping.
//
// Not thread-safe: the audio callback renders, and the main thread changes voices only while
// it holds the lock that the callback takes to render (SoundLock).
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/media/audio/wave_reader.h"

// Something that adds its sound (the music) into the mix; runs on the audio thread.
class MusicSource {
 public:
  virtual ~MusicSource() = default;
  virtual void RenderAdd(float* left, float* right, int frames) = 0;
};

class Mixer {
 public:
  // The synthesizer renders the music with headroom for its busiest bars; here it is brought up
  // to sit level with the effects, which play at their files' own level (their volume 0).
  static constexpr float kMusicLevel = 1.3f;
  // The synthesizer's output sits off the centre line by a varying offset (as much as a sixth
  // of its level over a second of the stage tune), which would push every effect on top of it
  // towards one side of the limiter. The music passes a first-order high-pass with its corner
  // here, far below the lowest note: an offset falls to a twentieth of itself within a tenth of
  // a second, and the tune keeps its level (a bass note at 40 Hz loses under a tenth of a
  // decibel).
  static constexpr double kMusicHighPassHz = 5.0;
  // The output follows the mix up to the knee and bends smoothly from there towards the
  // ceiling, which it never reaches: many copies adding up sound squeezed, never clipped.
  static constexpr float kLimiterKnee = 0.8f;
  static constexpr float kLimiterCeiling = 0.98f;
  static constexpr int kMaxVoices = 700;  // 70 slots of up to 10 copies
  static constexpr int kMinVolume = -10000;
  static constexpr int kMaxPan = 10000;
  static constexpr int kMinFrequency = 100;
  static constexpr int kMaxFrequency = 200000;

  explicit Mixer(int outputRate);

  // Whether the mixer can play samples of this format (8- or 16-bit PCM, mono or stereo).
  static bool CanPlay(const WaveFormat& format);
  // A new stopped voice holding its own copy of the samples; -1 when the format cannot be
  // played, there are no whole frames, or every voice is taken.
  int CreateVoice(const WaveFormat& format, std::span<const std::uint8_t> samples);
  void ReleaseVoice(int voice);

  // From the first sample, once; or over and over with `loop`.
  void Play(int voice, bool loop = false);
  void Stop(int voice);
  // Whether the voice plays, or will once the start it was last given is reached.
  bool IsPlaying(int voice) const;
  void SetVolume(int voice, int hundredthsOfDecibel);  // clamped to -10000..0
  void SetPan(int voice, int pan);                     // -10000 left .. 10000 right
  void SetFrequency(int voice, int hz);                // clamped to 100..200000
  int Frequency(int voice) const;                      // 0 for a voice that does not exist
  // The voice's sample bytes, to be refilled in place.
  std::span<std::uint8_t> SampleBytes(int voice);

  void SetMusic(MusicSource* music) { music_ = music; }
  int OutputRate() const { return outputRate_; }

  // Seconds on a clock that runs on while the output is rendered block by block. With it, Play
  // and Stop happen in the next rendered block as far into it as they came after the last
  // block was rendered: sounds keep the spacing in time that the game gave them, one block
  // late, instead of all starting on a block's first frame. Without it they take effect at the
  // start of the next block.
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

  // Fills `frames` stereo frames (interleaved L, R) with the music and every playing voice.
  void Render(std::int16_t* out, int frames);

  // The soft limiter on a sample of the mix (full scale 1): the sample itself up to the knee,
  // then a smooth bend that stays below the ceiling.
  static float Limit(float x);

 private:
  // A Play or Stop waiting for its frame of the output, counted from the next frame rendered.
  enum class Change : std::uint8_t { kStop, kPlay, kPlayLooping };
  struct Pending {
    int at = 0;
    Change change = Change::kStop;
  };
  static constexpr int kMaxPending = 8;

  struct Voice {
    bool exists = false;
    bool playing = false;
    bool looping = false;
    std::vector<std::uint8_t> bytes;
    int channels = 1;
    int bytesPerSample = 2;
    std::int64_t frameCount = 0;
    std::uint64_t position = 0;  // in source frames, 32.32 fixed point
    std::uint64_t step = 0;      // source frames per output frame, 32.32 fixed point
    int frequency = 0;
    float leftGain = 1.0f, rightGain = 1.0f;
    int volume = 0, pan = 0;
    std::array<Pending, kMaxPending> pending{};
    int pendingCount = 0;
  };

  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  void UpdateGains(Voice& v);
  float Sample(const Voice& v, std::int64_t frame, int channel) const;
  void MixVoice(Voice& v, int from, int to);
  void MixVoiceWithChanges(Voice& v, int frames);
  // The frame of the next block at which a Play or Stop called now takes effect.
  int ChangeFrame() const;
  void Schedule(Voice& v, Change change);
  static void Apply(Voice& v, Change change);

  // One channel of the music's high-pass: the input and output of the last frame, carried
  // from block to block and call to call, and on when a tune starts again or another begins:
  // forgetting them while the synthesizer still rings would put a step into the output. In
  // double precision: with its pole this near 1, the rounding of floats would add up to an
  // offset of its own.
  struct HighPass {
    double in = 0, out = 0;
  };
  void HighPassMusic(float* samples, int frames, HighPass& state) const;

  static constexpr int kBlock = 256;
  int outputRate_;
  double musicPole_;  // how much of its last output the high-pass keeps from frame to frame
  double musicGain_;  // and how much of the step from the last input it takes
  HighPass musicLeft_, musicRight_;
  MusicSource* music_ = nullptr;
  std::function<double()> clock_;
  double lastRenderAt_ = 0;  // clock time of the last Render call
  int lastRenderFrames_ = 0;
  std::array<Voice, kMaxVoices> voices_;
  std::array<float, kBlock> left_{}, right_{};
};
