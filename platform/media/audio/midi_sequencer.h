#pragma once
// Plays a scheduled MIDI tune frame by frame into a synthesizer, inside the audio callback, so
// that every event lands on its own output frame and the end of the tune is known to the
// frame.
#include <algorithm>
#include <cstdint>

#include "platform/media/audio/midi_file.h"

// Where the channel messages go and where the sound comes from.
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) = 0;
  virtual void AllNotesOff() = 0;  // every sounding note released (tails ring on)
  virtual void Reset() = 0;        // silence, programs and controllers back to their defaults
  virtual void RenderAdd(float* left, float* right, int frames) = 0;
};

// How much the sequencer may send the synthesizer: a block of kFrames output frames sends at
// most kEvents events, of which at most kNotes start a note (each starts voices) and at most
// kPrograms change a channel's instrument (each may read the instrument's samples). A tune
// denser than that (a whole file of notes on one tick) has the rest of its events sent late,
// in the blocks that follow, so that no block costs the synthesizer more than it can play in
// the block's own time.
struct MidiSendBudget {
  static constexpr int kFrames = 256;
  static constexpr int kEvents = 64;
  static constexpr int kNotes = 32;
  static constexpr int kPrograms = 8;
};

class MidiSequencer {
 public:
  void Load(MidiSchedule schedule);
  void Unload();
  bool Loaded() const { return loaded_; }
  void Rewind();  // back to the first frame, stopped
  void Start() { playing_ = loaded_; }
  void Stop() { playing_ = false; }
  bool Playing() const { return playing_; }
  std::int64_t Position() const { return position_; }
  std::int64_t EndFrame() const { return schedule_.endFrame; }

  // Renders `frames` frames of `output` (when there is one), sending each event on its frame,
  // or later when the budget is spent. Returns true when this call reached the tune's last
  // tick with every event sent; playing then stops there.
  bool Render(MidiOutput* output, float* left, float* right, int frames);

 private:
  // One kind of event's share of the budget, in event-frames: an event costs
  // MidiSendBudget::kFrames, and each frame rendered gives back `perBlock`, up to one block's
  // worth. It carries over a rewind, so that restarting a tune over and over costs no more.
  class Credit {
   public:
    explicit Credit(int perBlock) : perBlock_(perBlock), left_(Full()) {}
    bool Enough() const { return left_ >= MidiSendBudget::kFrames; }
    void Take() { left_ -= MidiSendBudget::kFrames; }
    void Earn(int frames) {
      left_ = static_cast<int>(
          std::min<std::int64_t>(left_ + static_cast<std::int64_t>(frames) * perBlock_, Full()));
    }

   private:
    int Full() const { return perBlock_ * MidiSendBudget::kFrames; }
    int perBlock_;
    int left_;
  };

  // Whether the budget allows the next event now; takes its share when it does.
  bool Spend(const TimedMidiEvent& e);

  MidiSchedule schedule_;
  bool loaded_ = false;
  bool playing_ = false;
  std::int64_t position_ = 0;
  std::size_t next_ = 0;
  Credit events_{MidiSendBudget::kEvents};
  Credit notes_{MidiSendBudget::kNotes};
  Credit programs_{MidiSendBudget::kPrograms};
};
