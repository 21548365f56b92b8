#pragma once
// Holds the music device's reading of a large tune before it begins, until the test lets it
// go or the reading is told to stop, and counts what happened at the gate. The hook shares the
// gate, so a reading let go after its test has ended finds it still there.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>

class ReadingGate {
 public:
  std::function<void(std::stop_token)> Hook() {
    return [state = state_](std::stop_token stop) {
      std::unique_lock<std::mutex> lock(state->mutex);
      ++state->arrived;
      state->changed.wait(lock, stop, [&] { return state->open; });
      if (!state->open) ++state->stopped;
    };
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      state_->open = true;
    }
    state_->changed.notify_all();
  }
  // Readings that reached the gate, and those among them that were stopped there.
  int Arrived() const { return Read(&State::arrived); }
  int Stopped() const { return Read(&State::stopped); }
  // Copies of the hook still held: by a device that takes it for its readings, and by each
  // reading until its thread has ended.
  long HooksHeld() const { return state_.use_count() - 1; }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable_any changed;
    bool open = false;
    int arrived = 0;
    int stopped = 0;
  };
  int Read(int State::*count) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return (*state_).*count;
  }
  std::shared_ptr<State> state_ = std::make_shared<State>();
};
