// What a player hears from the real program, recorded by SDL's disk audio driver: silence on the
// title, the shot sound from the first shot, an enemy's explosion, the stage tune from stage 1's
// first frame, and the tune starting over at its end.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/media/wave_reader.h"
#include "program_process.h"
#include "xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kRate = 44100;  // the program opens its device at this rate, 16-bit stereo
constexpr const char* kTitle = "ZORVANT SHOOTING GAME";

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A copy of the program in a folder of its own, beside which the test puts only what it
// wants the program to find (the pictures and sounds come from its own resources).
class ProgramCopy {
 public:
  explicit ProgramCopy(bool withMusic) {
    char tmpl[] = "/tmp/zv-audio-XXXXXX";
    folder_ = mkdtemp(tmpl);
    fs::copy_file(BuildFolder() / "zorvant", folder_ / "zorvant");
    if (withMusic) fs::copy(BuildFolder() / "MIDI", folder_ / "MIDI");
  }
  ~ProgramCopy() { fs::remove_all(folder_); }
  const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
};

// The running program with its sound going to a file; killed if still running at the end.
class RecordedRun {
 public:
  // `bufferDelayMs` >= 0 lets the disk driver write its buffers faster than they play.
  RecordedRun(const ProgramCopy& copy, int bufferDelayMs)
      : audio_(copy.Folder() / "audio.raw"),
        program_(copy.Folder() / "zorvant", Environment(audio_, bufferDelayMs)) {}

  // The program's window; false when it did not show.
  bool FindWindow() {
    window_ = FindWindowId(kTitle);
    return !window_.empty();
  }
  void Key(const char* action, const char* key) { SendKey(window_, action, key); }
  void Tap(const char* key) { TapKey(window_, key); }

  // Stereo frames written so far.
  std::int64_t FramesWritten() const {
    std::error_code ec;
    const auto size = fs::file_size(audio_, ec);
    return ec ? 0 : static_cast<std::int64_t>(size / 4);
  }
  // Waits until at least `frames` frames have been written; false after `limit`.
  bool WaitForFrames(std::int64_t frames, std::chrono::seconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (FramesWritten() < frames) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(50ms);
    }
    return true;
  }
  // The left channel as recorded so far.
  std::vector<std::int16_t> Left() const {
    const std::vector<std::uint8_t> bytes = ReadBytes(audio_);
    std::vector<std::int16_t> left(bytes.size() / 4);
    for (std::size_t i = 0; i < left.size(); ++i) {
      left[i] = static_cast<std::int16_t>(bytes[4 * i] | bytes[4 * i + 1] << 8);
    }
    return left;
  }

 private:
  static std::vector<std::pair<std::string, std::string>> Environment(const fs::path& audio,
                                                                      int bufferDelayMs) {
    std::vector<std::pair<std::string, std::string>> env = {{"SDL_AUDIODRIVER", "disk"},
                                                            {"SDL_DISKAUDIOFILE", audio.string()}};
    if (bufferDelayMs >= 0) env.emplace_back("SDL_DISKAUDIODELAY", std::to_string(bufferDelayMs));
    return env;
  }

  fs::path audio_;
  ProgramProcess program_;
  std::string window_;
};

// Mean loudness of [from, to) (sample magnitudes averaged).
double Loudness(const std::vector<std::int16_t>& s, std::int64_t from, std::int64_t to) {
  from = std::max<std::int64_t>(from, 0);
  to = std::min<std::int64_t>(to, static_cast<std::int64_t>(s.size()));
  if (to <= from) return 0;
  double sum = 0;
  for (std::int64_t i = from; i < to; ++i) sum += std::abs(s[i]);
  return sum / static_cast<double>(to - from);
}

std::int64_t FirstSound(const std::vector<std::int16_t>& s, std::int64_t from) {
  for (std::int64_t i = std::max<std::int64_t>(from, 0); i < static_cast<std::int64_t>(s.size());
       ++i) {
    if (s[i] != 0) return i;
  }
  return -1;
}

int Peak(const std::vector<std::int16_t>& s, std::int64_t from, std::int64_t to) {
  int peak = 0;
  to = std::min<std::int64_t>(to, static_cast<std::int64_t>(s.size()));
  for (std::int64_t i = std::max<std::int64_t>(from, 0); i < to; ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  }
  return peak;
}

std::vector<std::int16_t> EffectSamples(const char* name) {
  const std::optional<WaveData> wave = ParseWaveFile(ReadBytes(BuildFolder() / "SOUND" / name));
  std::vector<std::int16_t> out;
  if (!wave) return out;
  for (std::size_t i = 0; i + 1 < wave->samples.size(); i += 2) {
    out.push_back(static_cast<std::int16_t>(wave->samples[i] | wave->samples[i + 1] << 8));
  }
  return out;
}

// Whether `sound` starts somewhere in [from, to) of the recording: its first samples line up
// with the recording's (the sounds' own rate is the device's, so they arrive unchanged).
bool SoundStartsWithin(const std::vector<std::int16_t>& rec, const std::vector<std::int16_t>& sound,
                       std::int64_t from, std::int64_t to) {
  const std::size_t n = std::min<std::size_t>(sound.size(), 600);
  for (std::int64_t at = std::max<std::int64_t>(from, 0);
       at < to && at + static_cast<std::int64_t>(n) <= static_cast<std::int64_t>(rec.size());
       ++at) {
    bool same = true;
    for (std::size_t i = 0; i < n && same; ++i) same = rec[at + i] == sound[i];
    if (same) return true;
  }
  return false;
}

// How well `sound` lines up with the recording at the best start in [from, to): the normalised
// correlation of its first `length` samples with the recording there (1 for the sound alone).
double BestMatch(const std::vector<std::int16_t>& rec, const std::vector<std::int16_t>& sound,
                 std::int64_t from, std::int64_t to, std::int64_t length) {
  const std::int64_t n = std::min<std::int64_t>(sound.size(), length);
  double soundEnergy = 0;
  for (std::int64_t i = 0; i < n; ++i) soundEnergy += double(sound[i]) * sound[i];
  double best = 0;
  for (std::int64_t at = std::max<std::int64_t>(from, 0);
       at < to && at + n <= static_cast<std::int64_t>(rec.size()); ++at) {
    double dot = 0, energy = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      dot += double(rec[at + i]) * sound[i];
      energy += double(rec[at + i]) * rec[at + i];
    }
    if (energy > 0) best = std::max(best, dot / std::sqrt(energy * soundEnergy));
  }
  return best;
}

class GameAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
    ASSERT_TRUE(fs::exists(BuildFolder() / "zorvant"));
  }
};

TEST_F(GameAudioTest, ShotSoundFromTheFirstShot) {
  const std::vector<std::int16_t> shot = EffectSamples("SHOT.WAV");
  ASSERT_FALSE(shot.empty());

  ProgramCopy copy(false);  // no music: only the effects are heard
  RecordedRun run(copy, -1);
  ASSERT_TRUE(run.FindWindow());
  run.Tap("o");  // the title's invincibility key: the ship cannot die and explode by itself
  run.Tap("Return");
  // The ship answers the keys once stage 1's clock has reached 150 (7.5 seconds).
  std::this_thread::sleep_for(8500ms);

  const std::int64_t fireAt = run.FramesWritten();
  run.Key("keydown", "shift");
  ASSERT_TRUE(run.WaitForFrames(fireAt + 2 * kRate, 10s));
  run.Key("keyup", "shift");
  const std::vector<std::int16_t> rec = run.Left();

  const std::int64_t first = FirstSound(rec, 0);
  EXPECT_GE(first, fireAt) << "silence on the title and before the first shot";
  EXPECT_TRUE(SoundStartsWithin(rec, shot, fireAt, fireAt + kRate / 2))
      << "the shot sound, unchanged, within half a second of the fire key";
  // The held key fires on: shots go on being heard.
  EXPECT_GT(Loudness(rec, fireAt + kRate, fireAt + 2 * kRate), 1000.0);
}

TEST_F(GameAudioTest, ExplosionOfAShotDownEnemy) {
  const std::vector<std::int16_t> shot = EffectSamples("SHOT.WAV");
  const std::vector<std::int16_t> blast = EffectSamples("BOM.WAV");
  ASSERT_FALSE(shot.empty());
  ASSERT_FALSE(blast.empty());
  const int shotPeak = Peak(shot, 0, shot.size());
  ASSERT_GT(Peak(blast, 0, blast.size()), shotPeak * 11 / 10) << "the explosion is the louder";

  ProgramCopy copy(false);  // no music: only the effects are heard
  RecordedRun run(copy, -1);
  ASSERT_TRUE(run.FindWindow());
  run.Tap("o");  // invincible: no explosion of the ship itself
  run.Tap("Return");
  std::this_thread::sleep_for(8500ms);
  // Sweep the field with the main shot until an enemy blows up. With a single copy of each
  // sound, only the explosion can sound louder than a shot.
  run.Key("keydown", "shift");
  std::int64_t explosionAt = -1;
  const auto end = std::chrono::steady_clock::now() + 40s;
  for (int leg = 0; explosionAt < 0 && std::chrono::steady_clock::now() < end; ++leg) {
    const char* key = leg % 4 == 0 || leg % 4 == 3 ? "Left" : "Right";
    run.Key("keydown", key);
    std::this_thread::sleep_for(leg % 4 == 1 || leg % 4 == 2 ? 1500ms : 750ms);
    run.Key("keyup", key);
    const std::vector<std::int16_t> rec = run.Left();
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(rec.size()); ++i) {
      if (std::abs(static_cast<int>(rec[i])) > shotPeak) {
        explosionAt = i;
        break;
      }
    }
  }
  run.Key("keyup", "shift");
  ASSERT_GE(explosionAt, 0) << "no explosion heard in 40 seconds of shooting";
  ASSERT_TRUE(run.WaitForFrames(explosionAt + kRate, 5s));
  const std::vector<std::int16_t> rec = run.Left();
  // What was heard there is the explosion sound (mixed with the shots that go on). Only its
  // first frame's worth is compared: the next blast (the explosion's second loop, a neighbour
  // shot down, a coin picked up) can restart it as soon as one frame later.
  EXPECT_GT(BestMatch(rec, blast, explosionAt - kRate / 2, explosionAt + 1, kRate / 60), 0.6);
}

TEST_F(GameAudioTest, StageTuneFromTheFirstFrameAndAgainAtItsEnd) {
  ProgramCopy copy(true);
  // Buffers written every 5 ms instead of every 23: the recording runs about four and a half
  // times faster than the game, so the 64-second tune ends within a quarter of a minute.
  RecordedRun run(copy, 5);
  ASSERT_TRUE(run.FindWindow());
  run.Tap("o");
  std::this_thread::sleep_for(500ms);
  const std::int64_t startAt = run.FramesWritten();
  run.Tap("Return");
  constexpr std::int64_t kTune = 64 * kRate;  // the stage tune's length
  ASSERT_TRUE(run.WaitForFrames(startAt + kTune + 4 * kRate, 60s));
  const std::vector<std::int16_t> rec = run.Left();

  const std::int64_t music = FirstSound(rec, 0);
  ASSERT_GE(music, startAt) << "the title is silent";
  // The key press takes a frame or two of the game to reach stage 1 (about a quarter of a
  // second of this faster recording).
  EXPECT_LT(music - startAt, kRate) << "the tune starts with stage 1";
  EXPECT_GT(Loudness(rec, music, music + kTune), 500.0) << "the tune plays through";
  // Its last notes are still heard, and half a second after its end (once its reverb has died
  // down) it is playing again from its start.
  EXPECT_GT(Loudness(rec, music + kTune - kRate, music + kTune), 300.0);
  EXPECT_GT(Loudness(rec, music + kTune + kRate / 2, music + kTune + kRate), 500.0);
  // What opens the tune is heard again: its first second, then and now, equally loud.
  const double opening = Loudness(rec, music, music + kRate);
  const double again = Loudness(rec, music + kTune, music + kTune + kRate);
  EXPECT_NEAR(again / opening, 1.0, 0.35);
}

}  // namespace
