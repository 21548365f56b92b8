#pragma once
// The interpreter behind the music's command strings (see platform/media/audio/mci.h): one tune at
// a time under the alias "midi", played by a MidiSequencer into a MidiOutput and mixed as the
// mixer's music.
//
// Two threads meet here. The game's thread sends the commands: it reads and schedules a tune
// itself, and hands what the audio thread is to do over under a lock held for nothing else, so
// that it never waits for the synthesizer. The audio thread takes those orders at the start of
// each RenderAdd and does them there, before it renders.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/audio/midi_sequencer.h"
#include "platform/media/audio/mixer.h"

class MciDevice : public MusicSource {
 public:
  // --- the game's thread -------------------------------------------------------------------
  void SetSampleRate(int rate) { sampleRate_ = rate > 0 ? rate : 44100; }

  // Runs one command; returns an MciResult and puts the answer (or "") into `reply`.
  int Send(std::string_view command, std::string& reply);

  // Back to no tune and an empty log, as at start-up.
  void Reset();

  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  bool IsOpen() const { return open_; }

  // --- the audio thread --------------------------------------------------------------------
  // Set only while the audio callback is held off. `output` may be null (no synthesizer): the
  // tune still runs and ends, silently.
  void SetOutput(MidiOutput* output) { output_ = output; }
  // Called on the audio thread when a tune started with "play midi notify" reaches its end.
  void SetNotify(std::function<void()> notify) { notify_ = std::move(notify); }

  void RenderAdd(float* left, float* right, int frames) override;

  // The tune as the audio thread plays it; read it only where RenderAdd cannot run.
  const MidiSequencer& Sequencer() const { return sequencer_; }

 private:
  // What the commands sent since the last block ask of the audio thread, done in this order.
  struct Orders {
    bool reset = false;                // closed: no tune, the synthesizer back to its defaults
    std::optional<MidiSchedule> load;  // opened: the new tune, from the synthesizer's defaults
    bool rewind = false;               // seeked: back to the first frame
    bool notesOff = false;             // seeked or stopped: the sounding notes released
    std::optional<bool> play;          // the last of play (true) and stop or seek (false)
  };

  int Open(const std::string& path);
  void Log(std::string_view command);
  // The audio thread: does to the sequencer and the synthesizer what the commands asked.
  void ApplyOrders(Orders& orders);

  // The game's thread only.
  int sampleRate_ = 44100;
  bool open_ = false;
  std::vector<std::string> log_;

  // Handed over under the lock.
  std::mutex handover_;
  Orders orders_;
  bool playing_ = false;  // what "status midi mode" answers

  // The audio thread only.
  MidiOutput* output_ = nullptr;
  std::function<void()> notify_;
  MidiSequencer sequencer_;
  bool notifyPending_ = false;
};
