#include "platform/media/audio/midi_sequencer.h"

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

bool MidiSequencer::Spend(const TimedMidiEvent& e) {
  const int kind = e.status & 0xF0;
  Credit* heavy = nullptr;
  if (kind == 0x90 && e.data2 > 0) heavy = &notes_;
  if (kind == 0xC0) heavy = &programs_;
  if (!events_.Enough() || (heavy && !heavy->Enough())) return false;
  events_.Take();
  if (heavy) heavy->Take();
  return true;
}

bool MidiSequencer::Render(MidiOutput* output, float* left, float* right, int frames) {
  bool ended = false;
  int done = 0;
  const std::size_t count = schedule_.events.size();
  bool spent = false;  // the budget holds back an event that is due, until the next call
  for (;;) {
    if (playing_ && !spent) {
      // Everything due on the current frame goes out before the frame is rendered.
      while (next_ < count && schedule_.events[next_].frame <= position_) {
        const TimedMidiEvent& e = schedule_.events[next_];
        if (!Spend(e)) {
          spent = true;
          break;
        }
        ++next_;
        if (output) output->Send(e.status, e.data1, e.data2);
      }
      if (next_ == count && position_ >= schedule_.endFrame) {
        playing_ = false;
        ended = true;
      }
    }
    if (done == frames) break;
    int chunk = frames - done;
    if (playing_) {
      // Held-back events wait for the next call; the tune's clock runs on meanwhile.
      if (!spent) {
        const std::int64_t until =
            next_ < count ? schedule_.events[next_].frame : schedule_.endFrame;
        chunk = static_cast<int>(std::min<std::int64_t>(chunk, until - position_));
      }
      position_ += chunk;
    }
    // When stopped the synthesizer still renders, so released notes ring out.
    if (output) output->RenderAdd(left + done, right + done, chunk);
    for (Credit* credit : {&events_, &notes_, &programs_}) credit->Earn(chunk);
    done += chunk;
  }
  return ended;
}
