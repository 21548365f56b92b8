#include "platform/media/audio/mci_device.h"

#include <algorithm>
#include <utility>

#include "platform/media/audio/mci.h"
#include "platform/media/media_file.h"
#include "platform/media/media_limits.h"

namespace {

constexpr std::string_view kOpenHead = "open \"";
constexpr std::string_view kOpenTail = "\" type sequencer alias midi";

// Keeps the log from growing without end over a long session of looping tunes.
constexpr std::size_t kLogLimit = 4096;

// Why a file is refused: it cannot be read whole (missing, a folder, a FIFO), it is larger
// than any tune, or what it holds is no standard MIDI file or more events than a tune may hold.
constexpr const char* kUnreadable = "is missing or cannot be read";
constexpr const char* kTooLarge = "is larger than a tune may be (4 MiB)";
static_assert(zv::kMaxMidiFileBytes == std::size_t{4} << 20, "the words name the largest tune");
constexpr const char* kNotATune = "is not a tune the game can play";

}  // namespace

void MciDevice::Log(std::string_view command) {
  if (log_.size() >= kLogLimit) log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
  log_.emplace_back(command);
}

int MciDevice::Send(std::string_view command, std::string& reply) {
  reply.clear();
  Log(command);
  // The path is whatever lies between the fixed head and tail, so a quotation mark inside it
  // cannot change what the command does.
  if (command.size() >= kOpenHead.size() + kOpenTail.size() && command.starts_with(kOpenHead) &&
      command.ends_with(kOpenTail)) {
    return Open(std::string(
        command.substr(kOpenHead.size(), command.size() - kOpenHead.size() - kOpenTail.size())));
  }
  const bool known = command == "seek midi to start" || command == "play midi notify" ||
                     command == "stop midi" || command == "close midi" ||
                     command == "status midi mode";
  if (!known) return kMciUnknownCommand;
  if (!open_) return kMciNoSuchAlias;

  Orders dropped;  // freed once the lock is let go
  std::lock_guard<std::mutex> lock(handover_);
  if (command == "seek midi to start") {
    // Seeking stops the tune; its notice will not come.
    orders_.rewind = true;
    orders_.notesOff = true;
    orders_.play = false;
    playing_ = false;
  } else if (command == "play midi notify") {
    orders_.play = true;
    playing_ = true;
  } else if (command == "stop midi") {
    orders_.notesOff = true;
    orders_.play = false;
    playing_ = false;
  } else if (command == "close midi") {
    // Whatever else was asked before no longer matters.
    dropped = std::exchange(orders_, Orders{});
    orders_.reset = true;
    StopReading();
    open_ = false;
    playing_ = false;
  } else {
    reply = playing_ ? "playing" : "stopped";
  }
  return kMciOk;
}

void MciDevice::Reset() {
  Orders dropped;
  std::lock_guard<std::mutex> lock(handover_);
  dropped = std::exchange(orders_, Orders{});
  orders_.reset = true;
  StopReading();
  playing_ = false;
  open_ = false;
  refusal_ = "";
  log_.clear();
}

int MciDevice::Open(const std::string& path) {
  refusal_ = "";
  if (open_) return kMciAliasInUse;
  // A file there that is too large to be a tune is named as such, not as a missing one; its
  // size is all that is read of it.
  if (const zv::MediaFile file(path); file.IsOpen() && file.Size() > zv::kMaxMidiFileBytes) {
    refusal_ = kTooLarge;
    return kMciCannotOpenFile;
  }
  // A tune that cannot be read whole (a folder, a FIFO) cannot be opened.
  std::optional<std::vector<std::uint8_t>> bytes = zv::ReadMediaFile(path, zv::kMaxMidiFileBytes);
  if (!bytes) {
    refusal_ = kUnreadable;
    return kMciCannotOpenFile;
  }
  if (bytes->size() > kReadAtOnceBytes) {
    // Checking it is one pass over its bytes, cut short by the cap on events, and keeps
    // nothing; the reading proper, which is what takes the time, is done elsewhere.
    if (!IsMidiFile(*bytes)) {
      refusal_ = kNotATune;
      return kMciCannotOpenFile;
    }
    StartReading(std::move(*bytes));
    open_ = true;
    return kMciOk;
  }
  const std::optional<MidiSong> song = ParseMidiFile(*bytes);
  if (!song) {
    refusal_ = kNotATune;
    return kMciCannotOpenFile;
  }
  std::optional<MidiSchedule> schedule = ScheduleMidiSong(*song, sampleRate_);
  {
    std::lock_guard<std::mutex> lock(handover_);
    // A tune opened but not yet played by the audio thread is replaced: it was closed.
    std::swap(orders_.load, schedule);
    playing_ = false;
  }
  open_ = true;
  return kMciOk;
}

void MciDevice::StartReading(std::vector<std::uint8_t> bytes) {
  // The threads of the tunes read before are let go once they are done with them.
  std::erase_if(readings_, [](const std::unique_ptr<TuneReading>& r) { return r->done.load(); });
  {
    std::lock_guard<std::mutex> lock(handover_);
    orders_.reading = true;
    playing_ = false;
  }
  auto reading = std::make_unique<TuneReading>();
  std::atomic<bool>* done = &reading->done;
  reading->thread = std::jthread([this, done, bytes = std::move(bytes), rate = sampleRate_,
                                  before = beforeReading_](std::stop_token stop) mutable {
    if (before) before(stop);
    ReadTune(std::move(bytes), rate, stop);
    done->store(true);
  });
  readings_.push_back(std::move(reading));
}

void MciDevice::StopReading() {
  if (!readings_.empty()) readings_.back()->thread.request_stop();
}

void MciDevice::ReadTune(std::vector<std::uint8_t> bytes, int sampleRate,
                         const std::stop_token& stop) {
  std::optional<MidiSong> song = ParseMidiFile(bytes, stop);
  bytes = {};
  std::optional<MidiSchedule> schedule;
  if (song) schedule = ScheduleMidiSong(*song, sampleRate, stop);
  song.reset();
  // Declared after the schedule, so that a schedule left here is freed once the lock is let go.
  std::lock_guard<std::mutex> lock(handover_);
  // A tune closed meanwhile is dropped: its stop was asked under this lock. One that could not
  // be read (the check let it through, so only a stop does that) leaves the music silent.
  if (!schedule || stop.stop_requested()) return;
  orders_.load = std::move(*schedule);
  orders_.reading = false;
}

void MciDevice::WaitForReading() {
  for (const std::unique_ptr<TuneReading>& reading : readings_) reading->thread.join();
  readings_.clear();
}

// Does what the game asked since the last block, in the order the commands have on the tune.
void MciDevice::ApplyOrders(Orders& orders) {
  if (orders.reset) {
    sequencer_.Unload();
    notifyPending_ = false;
    if (output_) output_->Reset();
  }
  if (orders.load) {
    // A new tune starts from the synthesizer's defaults, not from the last tune's programs.
    if (output_) output_->Reset();
    sequencer_.Load(std::move(*orders.load));
    notifyPending_ = false;
  }
  if (orders.rewind) sequencer_.Rewind();
  if (orders.notesOff && output_) output_->AllNotesOff();
  if (orders.play) {
    if (*orders.play) {
      sequencer_.Start();
    } else {
      sequencer_.Stop();
    }
    notifyPending_ = *orders.play;
  }
}

void MciDevice::RenderAdd(float* left, float* right, int frames) {
  Orders orders;
  {
    std::lock_guard<std::mutex> lock(handover_);
    if (orders_.reading) {
      // Only the last tune's close is done before the tune being read is there; what was asked
      // of that tune waits for it.
      orders.reset = std::exchange(orders_.reset, false);
    } else {
      std::swap(orders, orders_);
    }
  }
  ApplyOrders(orders);
  // In blocks no longer than the sequencer's budget block, so that a tune held back by its
  // budget goes on in the next block rather than in the next call.
  bool ended = false;
  for (int done = 0; done < frames; done += MidiSendBudget::kFrames) {
    const int n = std::min(frames - done, MidiSendBudget::kFrames);
    ended = sequencer_.Render(output_, left + done, right + done, n) || ended;
  }
  if (!ended) return;
  {
    // The end shows in the status unless the game has asked for play again meanwhile.
    std::lock_guard<std::mutex> lock(handover_);
    if (!orders_.play) playing_ = false;
  }
  if (notifyPending_) {
    notifyPending_ = false;
    if (notify_) notify_();
  }
}
