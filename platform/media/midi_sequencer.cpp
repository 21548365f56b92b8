/*
 * Holds one scheduled tune and plays it inside the audio render. Load and Unload replace the
 * schedule and both rewind, while Start and Stop only set playing_. Render moves position_ forward
 * in chunks that end at the next event's frame or at the end frame, so each event is sent on its
 * own frame.
 */
#include "platform/media/midi_sequencer.h"

#include <algorithm>
#include <utility>

void MidiSequencer::Load(MidiSchedule schedule) {
  schedule_ = std::move(schedule);
  loaded_ = true;
  Rewind();
}

void MidiSequencer::Unload() {
  schedule_ = {};
  loaded_ = false;
  Rewind();
}

void MidiSequencer::Rewind() {
  playing_ = false;
  position_ = 0;
  next_ = 0;
}

bool MidiSequencer::Render(MidiOutput* output, float* left, float* right, int frames) {
  bool ended = false;
  int done = 0;
  for (;;) {
    if (playing_) {
      // Everything due on the current frame goes out before the frame is rendered.
      while (next_ < schedule_.events.size() && schedule_.events[next_].frame <= position_) {
        const TimedMidiEvent& e = schedule_.events[next_++];
        if (output) output->Send(e.status, e.data1, e.data2);
      }
      if (position_ >= schedule_.endFrame) {
        playing_ = false;
        ended = true;
      }
    }
    if (done == frames) break;
    int chunk = frames - done;
    if (playing_) {
      std::int64_t until = schedule_.endFrame;
      if (next_ < schedule_.events.size()) until = std::min(until, schedule_.events[next_].frame);
      // For example, with 256 frames asked, position 0, the next event at 100 and the end at 1000,
      // this renders 100 frames. The next pass sends that event and renders the remaining 156.
      chunk = static_cast<int>(std::min<std::int64_t>(chunk, until - position_));
      position_ += chunk;
    }
    // When stopped the synthesizer still renders, so released notes ring out.
    if (output) output->RenderAdd(left + done, right + done, chunk);
    // Once playing stops, later passes render whole chunks without advancing position_, so the end
    // is reported only once.
    done += chunk;
  }
  return ended;
}
