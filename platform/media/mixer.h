#pragma once
// Our own software mixer: every copy of a sound effect is a voice that plays its samples once
// from the first, resampled to the output rate by its frequency, scaled by its volume (in
// hundredths of a decibel, 0 = full) and its pan. The music is rendered into the same output.
//
// Not thread-safe: the audio callback renders, and the main thread changes voices only while
// it holds the host's audio lock.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/media/wave_reader.h"

// Something that adds its sound (the music) into the mix; runs on the audio thread.
class MusicSource {
 public:
  virtual ~MusicSource() = default;
  virtual void RenderAdd(float* left, float* right, int frames) = 0;
};

class Mixer {
 public:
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
  bool IsPlaying(int voice) const;
  void SetVolume(int voice, int hundredthsOfDecibel);  // clamped to -10000..0
  void SetPan(int voice, int pan);                     // -10000 left .. 10000 right
  void SetFrequency(int voice, int hz);                // clamped to 100..200000
  int Frequency(int voice) const;                      // 0 for a voice that does not exist
  // The voice's sample bytes, to be refilled in place.
  std::span<std::uint8_t> SampleBytes(int voice);

  void SetMusic(MusicSource* music) { music_ = music; }
  int OutputRate() const { return outputRate_; }

  // Fills `frames` stereo frames (interleaved L, R) with the music and every playing voice.
  void Render(std::int16_t* out, int frames);

 private:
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
  };

  Voice* Find(int voice);
  const Voice* Find(int voice) const;
  void UpdateGains(Voice& v);
  float Sample(const Voice& v, std::int64_t frame, int channel) const;
  void MixVoice(Voice& v, int frames);

  static constexpr int kBlock = 256;
  int outputRate_;
  MusicSource* music_ = nullptr;
  std::array<Voice, kMaxVoices> voices_;
  std::array<float, kBlock> left_{}, right_{};
};
