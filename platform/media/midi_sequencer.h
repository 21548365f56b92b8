#pragma once
// Plays a scheduled MIDI tune frame by frame into a synthesizer, inside the audio callback, so
// that every event lands on its own output frame and the end of the tune is known to the
// frame.
#include <cstdint>

#include "platform/media/midi_file.h"

// Where the channel messages go and where the sound comes from.
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual void Send(std::uint8_t status, std::uint8_t data1, std::uint8_t data2) = 0;
  virtual void AllNotesOff() = 0;  // every sounding note released (tails ring on)
  virtual void Reset() = 0;        // silence, programs and controllers back to their defaults
  virtual void RenderAdd(float* left, float* right, int frames) = 0;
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

  // Renders `frames` frames of `output` (when there is one), sending each event on its frame.
  // Returns true when this call reached the tune's last tick; playing then stops there.
  bool Render(MidiOutput* output, float* left, float* right, int frames);

 private:
  MidiSchedule schedule_;
  bool loaded_ = false;
  bool playing_ = false;
  std::int64_t position_ = 0;
  std::size_t next_ = 0;
};
