// What a player hears from the real program, recorded by SDL's disk audio driver: silence on the
// title, the shot sound from the first shot, an enemy's explosion, the stage tune from stage 1's
// first frame, and the tune starting over at its end.
//
// Times are counted on the recording, the program's own sound clock, never on the test's wall
// clock. The disk driver writes a buffer and then sleeps for as long as the buffer plays, so the
// recording never runs ahead of the game's time (a busy machine only holds it back): a second of
// recording is at least a second of the game, unless the test has it write faster. Keys are held
// until the program has shown that it took them, or for a stretch of the recording while its frames
// run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/audio/wave_reader.h"
#include "program_process.h"
#include "screen_match.h"
#include "xvfb_server.h"

namespace {

namespace fs = std::filesystem;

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
  // `withMusic` puts the tunes beside it; `silentEffects` puts silent sound files there in
  // place of its own shot and explosion, so that only the music is heard whatever the game
  // does meanwhile.
  explicit ProgramCopy(bool withMusic, bool silentEffects = false) {
    char tmpl[] = "/tmp/zv-audio-XXXXXX";
    folder_ = mkdtemp(tmpl);
    fs::copy_file(BuildFolder() / "zorvant", folder_ / "zorvant");
    if (withMusic) fs::copy(BuildFolder() / "MIDI", folder_ / "MIDI");
    if (silentEffects) {
      fs::create_directory(folder_ / "SOUND");
      for (const char* name : {"SHOT.WAV", "BOM.WAV"}) {
        // The file's own 44-byte header, then silence.
        std::vector<std::uint8_t> bytes = ReadBytes(BuildFolder() / "SOUND" / name);
        if (bytes.size() > 44) std::fill(bytes.begin() + 44, bytes.end(), 0);
        std::ofstream(folder_ / "SOUND" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
      }
    }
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

  // Waits for the window and then for the title picture in it: the program has loaded and
  // runs its frames. False when it did not get there.
  bool ReachTitle() {
    title_ = ReadPicture(BuildFolder() / "IMAGE" / "TITLEC.BMP");
    window_ = FindProgramWindow(kTitle);
    if (!title_ || !window_) return false;
    return WaitUntil([this] { return program_.Ended() || TitleShown() >= 0.95; }) &&
           !program_.Ended();
  }

  // Holds a key that the title takes without showing it while the program writes `frames`
  // frames of its recording: the frame loop runs beside the sound device, so it has read the
  // key many times over by then.
  void HoldKeyForFrames(const char* key, std::int64_t frames) {
    std::int64_t until = -1;
    HoldKeyUntil(window_->id, key, [&] {
      if (until < 0) until = FramesWritten() + frames;
      return FramesWritten() >= until || program_.Ended();
    });
  }

  // Enter on the title, held until the title picture has gone: stage 1 has begun. `before` is
  // the recording's length before the press, `seen` its length once the stage showed, so stage
  // 1's first frame lies between the two.
  bool StartStage1(std::int64_t& before, std::int64_t& seen) {
    before = FramesWritten();
    seen = -1;
    HoldKeyUntil(window_->id, "Return", [&] {
      if (program_.Ended()) return true;
      if (TitleShown() >= 0.5) return false;
      seen = FramesWritten();
      return true;
    });
    return seen >= 0;
  }

  void Key(const char* action, const char* key) { SendKey(window_->id, action, key); }

  // Stereo frames written so far.
  std::int64_t FramesWritten() const {
    std::error_code ec;
    const auto size = fs::file_size(audio_, ec);
    return ec ? 0 : static_cast<std::int64_t>(size / 4);
  }
  // Waits until at least `frames` frames have been written; false when the program ended or
  // hung first.
  bool WaitForFrames(std::int64_t frames) {
    return WaitUntil([&] { return FramesWritten() >= frames || program_.Ended(); }) &&
           FramesWritten() >= frames;
  }
  // What the recording and the program have come to, for a failure's message.
  std::string State(std::int64_t wanted) {
    return "waited for " + std::to_string(wanted) + " frames, recorded " +
           std::to_string(FramesWritten()) + ", program " +
           (program_.Ended() ? "ended" : "still running");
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

  // How much of the title picture (360 x 480 at y 60) the screen shows now.
  double TitleShown() {
    Screenshot shot;
    if (!TakeScreenshot(shot)) return 0;
    return Match(shot, *window_, *title_, 0, 0, 360, 480, 0, 60);
  }

  fs::path audio_;
  ProgramProcess program_;
  std::optional<ProgramWindow> window_;
  std::optional<zv::Picture> title_;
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

// Where `sound` lines up best with the recording among the starts in [from, to), and how well:
// the normalised correlation of its first `length` samples (every `step`-th of them) with the
// recording there, 1 for the sound alone.
struct Alignment {
  std::int64_t at = -1;
  double match = 0;
};
Alignment BestAlignment(const std::vector<std::int16_t>& rec, const std::int16_t* sound,
                        std::int64_t soundSize, std::int64_t from, std::int64_t to,
                        std::int64_t length, std::int64_t step = 1) {
  const std::int64_t n = std::min<std::int64_t>(soundSize, length);
  double soundEnergy = 0;
  for (std::int64_t i = 0; i < n; i += step) soundEnergy += double(sound[i]) * sound[i];
  Alignment best;
  for (std::int64_t at = std::max<std::int64_t>(from, 0);
       at < to && at + n <= static_cast<std::int64_t>(rec.size()); ++at) {
    double dot = 0, energy = 0;
    for (std::int64_t i = 0; i < n; i += step) {
      dot += double(rec[at + i]) * sound[i];
      energy += double(rec[at + i]) * rec[at + i];
    }
    if (energy > 0 && soundEnergy > 0 && dot / std::sqrt(energy * soundEnergy) > best.match)
      best = {at, dot / std::sqrt(energy * soundEnergy)};
  }
  return best;
}

double BestMatch(const std::vector<std::int16_t>& rec, const std::vector<std::int16_t>& sound,
                 std::int64_t from, std::int64_t to, std::int64_t length) {
  return BestAlignment(rec, sound.data(), static_cast<std::int64_t>(sound.size()), from, to, length)
      .match;
}

class GameAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
    ASSERT_TRUE(fs::exists(BuildFolder() / "zorvant"));
  }
};

// How long after stage 1 has shown the ship answers the keys, counted on a recording that
// plays as fast as the game: stage 1's clock reaches 150 after 7.5 seconds.
constexpr std::int64_t kShipFreeAfter = 8 * kRate;

TEST_F(GameAudioTest, ShotSoundFromTheFirstShot) {
  const std::vector<std::int16_t> shot = EffectSamples("SHOT.WAV");
  ASSERT_FALSE(shot.empty());

  ProgramCopy copy(false);  // no music: only the effects are heard
  RecordedRun run(copy, -1);
  ASSERT_TRUE(run.ReachTitle()) << "the title did not show";
  // The title's invincibility key: the ship cannot die and explode by itself.
  run.HoldKeyForFrames("o", kRate / 2);
  std::int64_t enterAt = 0, stageSeen = 0;
  ASSERT_TRUE(run.StartStage1(enterAt, stageSeen)) << "Enter did not start stage 1";
  ASSERT_TRUE(run.WaitForFrames(stageSeen + kShipFreeAfter))
      << run.State(stageSeen + kShipFreeAfter);

  // The fire key reached the program between these two points of the recording.
  const std::int64_t fireAt = run.FramesWritten();
  run.Key("keydown", "shift");
  const std::int64_t fireSent = run.FramesWritten();
  // The first shot is heard within half a second of the recording after that; two seconds of
  // held fire follow it.
  const std::int64_t latest = fireSent + kRate / 2;
  ASSERT_TRUE(run.WaitForFrames(latest + 2 * kRate)) << run.State(latest + 2 * kRate);
  const std::vector<std::int16_t> rec = run.Left();
  run.Key("keyup", "shift");

  const std::int64_t first = FirstSound(rec, 0);
  EXPECT_GE(first, fireAt) << "silence on the title and before the first shot";
  EXPECT_TRUE(SoundStartsWithin(rec, shot, fireAt, latest))
      << "the shot sound, unchanged, within half a second of the fire key";
  // The held key fires on: shots go on being heard.
  ASSERT_GE(first, 0);
  EXPECT_GT(Loudness(rec, first + kRate, first + 2 * kRate), 1000.0);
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
  ASSERT_TRUE(run.ReachTitle()) << "the title did not show";
  run.HoldKeyForFrames("o", kRate / 2);  // invincible: no explosion of the ship itself
  std::int64_t enterAt = 0, stageSeen = 0;
  ASSERT_TRUE(run.StartStage1(enterAt, stageSeen)) << "Enter did not start stage 1";
  ASSERT_TRUE(run.WaitForFrames(stageSeen + kShipFreeAfter))
      << run.State(stageSeen + kShipFreeAfter);
  // Sweep the field with the main shot until an enemy blows up: legs of three quarters and one
  // and a half seconds of the recording to the left and right. With a single copy of each
  // sound, only the explosion can sound louder than a shot.
  run.Key("keydown", "shift");
  const std::int64_t shootingFrom = run.FramesWritten();
  constexpr std::int64_t kShooting = 40 * kRate;
  std::int64_t explosionAt = -1;
  for (int leg = 0; explosionAt < 0 && run.FramesWritten() < shootingFrom + kShooting; ++leg) {
    const char* key = leg % 4 == 0 || leg % 4 == 3 ? "Left" : "Right";
    run.Key("keydown", key);
    const std::int64_t stretch = leg % 4 == 1 || leg % 4 == 2 ? kRate * 3 / 2 : kRate * 3 / 4;
    const bool running = run.WaitForFrames(run.FramesWritten() + stretch);
    run.Key("keyup", key);
    const std::vector<std::int16_t> rec = run.Left();
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(rec.size()); ++i) {
      if (std::abs(static_cast<int>(rec[i])) > shotPeak) {
        explosionAt = i;
        break;
      }
    }
    if (!running) break;
  }
  run.Key("keyup", "shift");
  ASSERT_GE(explosionAt, 0) << "no explosion heard in 40 seconds of shooting";
  ASSERT_TRUE(run.WaitForFrames(explosionAt + kRate)) << run.State(explosionAt + kRate);
  const std::vector<std::int16_t> rec = run.Left();
  // What was heard there is the explosion sound (mixed with the shots that go on). Only its
  // first frame's worth is compared: the next blast (the explosion's second loop, a neighbour
  // shot down, a coin picked up) can restart it as soon as one frame later.
  EXPECT_GT(BestMatch(rec, blast, explosionAt - kRate / 2, explosionAt + 1, kRate / 60), 0.6);
}

TEST_F(GameAudioTest, StageTuneFromTheFirstFrameAndAgainAtItsEnd) {
  // Only the tune is heard: how much of the stage passes while it plays depends on how fast
  // the recording runs, and a coin or the power item picked up on the way must not sound
  // over it.
  ProgramCopy copy(true, true);
  // Buffers written every 5 ms instead of every 23: the recording runs up to four and a half
  // times faster than the game, so the 64-second tune ends within a quarter of a minute. The
  // tune is timed by the recording itself; only what the game does in between (taking a key,
  // restarting the tune when told it has ended) takes longer in it.
  RecordedRun run(copy, 5);
  ASSERT_TRUE(run.ReachTitle()) << "the title did not show";
  std::int64_t enterAt = 0, stageSeen = 0;
  ASSERT_TRUE(run.StartStage1(enterAt, stageSeen)) << "Enter did not start stage 1";
  constexpr std::int64_t kTune = 64 * kRate;  // the stage tune's length
  // How much of the faster recording may pass between the tune's end and its new start: the
  // game restarts it when its frame loop takes the end notice, a frame or two of the game.
  constexpr std::int64_t kRestartWithin = 2 * kRate;
  ASSERT_TRUE(run.WaitForFrames(stageSeen + kTune + kRestartWithin + 2 * kRate))
      << run.State(stageSeen + kTune + kRestartWithin + 2 * kRate);
  const std::vector<std::int16_t> rec = run.Left();

  const std::int64_t music = FirstSound(rec, 0);
  ASSERT_GE(music, 0) << "no tune heard";
  ASSERT_GE(music, enterAt) << "the title is silent";
  // Stage 1's first frame starts it, so it is heard by the time the stage has shown (the next
  // buffer of the device at the latest).
  EXPECT_LE(music, stageSeen + kRate / 2) << "the tune starts with stage 1";
  EXPECT_GT(Loudness(rec, music, music + kTune), 500.0) << "the tune plays through";
  // Its last notes are still heard.
  const std::int64_t end = music + kTune;
  EXPECT_GT(Loudness(rec, end - kRate, end), 300.0);
  // Soon after its end it plays again from its start: its second half-second as first heard
  // (once the reverb of the end has died down) is found again there, sample for sample.
  const Alignment repeat =
      BestAlignment(rec, rec.data() + music + kRate / 2, kRate / 2, end + kRate / 2,
                    end + kRate / 2 + kRestartWithin, kRate / 2, 4);
  EXPECT_GT(repeat.match, 0.9) << "the tune's opening is not heard again soon after its end";
  const std::int64_t again = repeat.at - kRate / 2;
  EXPECT_GT(Loudness(rec, again + kRate / 2, again + kRate), 500.0);
  // What opens the tune is heard again: its first second, then and now, equally loud.
  const double opening = Loudness(rec, music, music + kRate);
  const double second = Loudness(rec, again, again + kRate);
  EXPECT_NEAR(second / opening, 1.0, 0.35);
}

}  // namespace
