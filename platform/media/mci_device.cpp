#include "platform/media/mci_device.h"

#include "platform/media/mci.h"
#include "platform/media/media_file.h"
#include "platform/media/media_limits.h"

namespace {

constexpr std::string_view kOpenHead = "open \"";
constexpr std::string_view kOpenTail = "\" type sequencer alias midi";

// Keeps the log from growing without end over a long session of looping tunes.
constexpr std::size_t kLogLimit = 4096;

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

  if (command == "seek midi to start") {
    // Seeking stops the tune; its notice will not come.
    sequencer_.Rewind();
    notifyPending_ = false;
    if (output_) output_->AllNotesOff();
  } else if (command == "play midi notify") {
    sequencer_.Start();
    notifyPending_ = true;
  } else if (command == "stop midi") {
    sequencer_.Stop();
    notifyPending_ = false;
    if (output_) output_->AllNotesOff();
  } else if (command == "close midi") {
    sequencer_.Unload();
    notifyPending_ = false;
    open_ = false;
    if (output_) output_->Reset();
  } else {
    reply = sequencer_.Playing() ? "playing" : "stopped";
  }
  return kMciOk;
}

void MciDevice::Reset() {
  sequencer_.Unload();
  open_ = false;
  notifyPending_ = false;
  log_.clear();
  if (output_) output_->Reset();
}

int MciDevice::Open(const std::string& path) {
  if (open_) return kMciAliasInUse;
  // A tune that cannot be read whole (a folder, a FIFO, too large) cannot be opened.
  const std::optional<std::vector<std::uint8_t>> bytes =
      zv::ReadMediaFile(path, zv::kMaxMidiFileBytes);
  if (!bytes) return kMciCannotOpenFile;
  const std::optional<MidiSong> song = ParseMidiFile(*bytes);
  if (!song) return kMciCannotOpenFile;
  // A new tune starts from the synthesizer's defaults, not from the last tune's programs.
  if (output_) output_->Reset();
  sequencer_.Load(ScheduleMidiSong(*song, sampleRate_));
  open_ = true;
  notifyPending_ = false;
  return kMciOk;
}

void MciDevice::RenderAdd(float* left, float* right, int frames) {
  const bool ended = sequencer_.Render(output_, left, right, frames);
  if (ended && notifyPending_) {
    notifyPending_ = false;
    if (notify_) notify_();
  }
}
