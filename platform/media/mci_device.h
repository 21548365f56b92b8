#pragma once
// The interpreter behind the music's command strings (see platform/media/mci.h): one tune at a
// time under the alias "midi", played by a MidiSequencer into a MidiOutput and mixed as the
// mixer's music. Not thread-safe: commands run while the caller holds the audio lock.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/midi_sequencer.h"
#include "platform/media/mixer.h"

class MciDevice : public MusicSource {
 public:
  // `output` may be null (no synthesizer): the tune still runs and ends, silently.
  void SetOutput(MidiOutput* output) { output_ = output; }
  void SetSampleRate(int rate) { sampleRate_ = rate > 0 ? rate : 44100; }
  // Called on the audio thread when a tune started with "play midi notify" reaches its end.
  void SetNotify(std::function<void()> notify) { notify_ = std::move(notify); }

  // Runs one command; returns an MciResult and puts the answer (or "") into `reply`.
  int Send(std::string_view command, std::string& reply);

  // Back to no tune and an empty log, as at start-up.
  void Reset();

  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  bool IsOpen() const { return open_; }
  const MidiSequencer& Sequencer() const { return sequencer_; }

  void RenderAdd(float* left, float* right, int frames) override;

 private:
  int Open(const std::string& path);
  void Log(std::string_view command);

  MidiOutput* output_ = nullptr;
  int sampleRate_ = 44100;
  std::function<void()> notify_;
  MidiSequencer sequencer_;
  bool open_ = false;
  bool notifyPending_ = false;
  std::vector<std::string> log_;
};
