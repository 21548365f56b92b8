#pragma once
// The interpreter behind the music's command strings (see platform/media/audio/mci.h): one tune at
// a time under the alias "midi", played by a MidiSequencer into a MidiOutput and mixed as the
// mixer's music.
//
// Two threads meet here, and a third while a large tune is read. The game's thread sends the
// commands and hands what the audio thread is to do over under a lock held for nothing else, so
// that it never waits for the synthesizer. The audio thread takes those orders at the start of
// each RenderAdd and does them there, before it renders. A tune of the game's own size is read
// and scheduled by the game's thread as it opens it; a larger one is only checked there, so that
// the open command still answers at once whether the file is a tune, and is read into its
// schedule on a thread of its own, which hands the schedule over under the same lock. The orders
// given meanwhile wait for it: the tune starts from its beginning once it is there.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/media/audio/midi_sequencer.h"
#include "platform/media/audio/mixer.h"

class MciDevice : public MusicSource {
 public:
  MciDevice() = default;
  MciDevice(const MciDevice&) = delete;
  MciDevice& operator=(const MciDevice&) = delete;

  // --- the game's thread -------------------------------------------------------------------
  void SetSampleRate(int rate) { sampleRate_ = rate > 0 ? rate : 44100; }

  // Runs one command; returns an MciResult and puts the answer (or "") into `reply`.
  int Send(std::string_view command, std::string& reply);

  // Back to no tune and an empty log, as at start-up.
  void Reset();

  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

  bool IsOpen() const { return open_; }
  // Why the last open command refused its file, in words for the player ("is not a tune the
  // game can play"); "" when it did not.
  const char* Refusal() const { return refusal_; }

  // A file larger than this is read into its schedule on a thread of its own. The game's tunes
  // (18 and 4 KB) are read where they are opened, in well under a millisecond, so that each is
  // in place for the very next block and starts with the frame that opened it.
  static constexpr std::size_t kReadAtOnceBytes = std::size_t{32} << 10;

  // Runs on the thread that reads a large tune, before it reads, with the reading's stop: the
  // tests hold the reading there. Taken by the tunes opened from now on.
  void SetBeforeReading(std::function<void(std::stop_token)> hook) {
    beforeReading_ = std::move(hook);
  }
  // Waits until every tune being read is handed over or dropped (for the tests and tools that
  // need the tune in place before the next block; the program never waits for it).
  void WaitForReading();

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
    bool reading = false;              // opened, its tune still being read: the rest waits
    std::optional<MidiSchedule> load;  // opened: the new tune, from the synthesizer's defaults
    bool rewind = false;               // seeked: back to the first frame
    bool notesOff = false;             // seeked or stopped: the sounding notes released
    std::optional<bool> play;          // the last of play (true) and stop or seek (false)
  };

  // A tune being read on a thread of its own; `done` once it has handed its schedule over or
  // dropped it.
  struct TuneReading {
    std::atomic<bool> done{false};
    std::jthread thread;
  };

  int Open(const std::string& path);
  void StartReading(std::vector<std::uint8_t> bytes);
  // The open tune's reading, if any, is told to stop; called under the handover lock, so that
  // a reading that has not handed its schedule over by then never will.
  void StopReading();
  // On the reading's thread.
  void ReadTune(std::vector<std::uint8_t> bytes, int sampleRate, const std::stop_token& stop);
  void Log(std::string_view command);
  // The audio thread: does to the sequencer and the synthesizer what the commands asked.
  void ApplyOrders(Orders& orders);

  // The game's thread only.
  int sampleRate_ = 44100;
  bool open_ = false;
  const char* refusal_ = "";
  std::vector<std::string> log_;
  std::function<void(std::stop_token)> beforeReading_;

  // Handed over under the lock.
  std::mutex handover_;
  Orders orders_;
  bool playing_ = false;  // what "status midi mode" answers

  // The audio thread only.
  MidiOutput* output_ = nullptr;
  std::function<void()> notify_;
  MidiSequencer sequencer_;
  bool notifyPending_ = false;

  // The game's thread only; the last is the open tune's while it is being read. Last of all, so
  // that it goes first: each reading is asked to stop and waited for as its thread goes (the
  // earlier ones were asked when their tunes were closed), while the lock and the orders it
  // hands its schedule over to are still there. A reading stops within a few thousand events.
  std::vector<std::unique_ptr<TuneReading>> readings_;
};
