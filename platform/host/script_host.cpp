/*
 * Runs the program without a screen, speaker or user: a microsecond clock that moves only through
 * the waits and the test's own calls, and two sorted queues of scripted messages, one keyed by
 * presents made and one by clock milliseconds. PollMessage drains them one message per call,
 * updating the key state as each key message is taken. Each present copies the picture without its
 * top byte, checksums it and records it, which also moves the present count that frame-keyed
 * messages wait on. Audio is pulled by the test through the program's callback under the mutex
 * that LockAudio takes.
 */
#include "platform/host/script_host.h"

#include <algorithm>

#include "platform/host/embedded_resources.h"
#include "platform/media/pictures/png_writer.h"
#include "platform/system/win_messages.h"

namespace zv {

ScriptHost::ScriptHost() = default;

// --- clock -------------------------------------------------------------------------------

void ScriptHost::AdvanceMicros(std::uint64_t us) {
  // The clock may be jumped by SetMilliseconds, but elapsedUs_ only grows, so the run limit counts
  // time actually run, not where the clock reads.
  clockUs_ += us;
  elapsedUs_ += us;
}

void ScriptHost::SetMilliseconds(std::uint32_t ms) {
  // Leaves elapsedUs_ alone, so jumping near the wrap does not trip the run limit.
  clockUs_ = std::uint64_t{ms} * 1000;
}
void ScriptHost::Advance(std::uint32_t ms) {
  AdvanceMicros(std::uint64_t{ms} * 1000);
}
void ScriptHost::SetTickRate(int perSecond) {
  // Kept at least 1 so AdvanceToNextTick never divides by zero.
  tickRate_ = std::max(1, perSecond);
}

std::uint32_t ScriptHost::Milliseconds() {
  // The cast keeps the low 32 bits, so this reading wraps every 2^32 ms while clockUs_ goes on.
  return static_cast<std::uint32_t>(clockUs_ / 1000);
}

void ScriptHost::SleepMilliseconds(std::uint32_t ms) {
  Advance(ms);
}

void ScriptHost::AdvanceToNextTick() {
  // To the next tick of the timer, never the one we stand on, so presents never come faster
  // than the tick rate. Ticks fall on whole microseconds rounded up: 16667, 33334, 50000 ...
  const std::uint64_t rate = static_cast<std::uint64_t>(tickRate_);
  // Index of the tick after the one the clock is in: at 60 per second and clock 16667,
  // 16667*60/1000000 = 1, so next is 2.
  const std::uint64_t next = clockUs_ * rate / 1000000 + 1;
  // Rounds the tick's time up: (2*1000000 + 59) / 60 = 33334; from clock 0 it gives 16667.
  const std::uint64_t at = (next * 1000000 + rate - 1) / rate;
  AdvanceMicros(at - clockUs_);
}

void ScriptHost::WaitVerticalBlank() {
  AdvanceToNextTick();
  ++vblankWaits_;
}

// --- messages ------------------------------------------------------------------------------

void ScriptHost::PostAtFrame(int presents, Message m) {
  // upper_bound puts a message after every one already queued with the same key, so equal keys
  // come out in the order posted.
  Scripted s{presents, nextOrder_++, m};
  auto at = std::upper_bound(byFrame_.begin(), byFrame_.end(), s,
                             [](const Scripted& a, const Scripted& b) { return a.key < b.key; });
  byFrame_.insert(at, s);
}

void ScriptHost::PostAtTime(std::uint32_t ms, Message m) {
  Scripted s{ms, nextOrder_++, m};
  auto at = std::upper_bound(byTime_.begin(), byTime_.end(), s,
                             [](const Scripted& a, const Scripted& b) { return a.key < b.key; });
  byTime_.insert(at, s);
}

void ScriptHost::QuitAtFrame(int presents) {
  PostAtFrame(presents, {WM_QUIT, 0, 0});
}

Message ScriptHost::KeyDown(int vk) {
  // Repeat count 1 in the low bits of lParam.
  return {WM_KEYDOWN, static_cast<std::uintptr_t>(vk), 1};
}
Message ScriptHost::KeyUp(int vk) {
  // Key up: repeat count 1 with the previous-state and transition bits set.
  return {WM_KEYUP, static_cast<std::uintptr_t>(vk), static_cast<std::intptr_t>(0xC0000001u)};
}
Message ScriptHost::SysKeyDown(int vk) {
  // Repeat count 1 with the context bit, as for a key pressed with Alt held.
  return {WM_SYSKEYDOWN, static_cast<std::uintptr_t>(vk), 0x20000001};
}
Message ScriptHost::Activate(bool active) {
  return {WM_ACTIVATEAPP, active ? 1u : 0u, 0};
}
Message ScriptHost::Close() {
  return {WM_CLOSE, 0, 0};
}
Message ScriptHost::MouseMove(int x, int y) {
  // x in the low 16 bits and y in the high 16, each cut to 16 bits.
  return {WM_MOUSEMOVE, 0, static_cast<std::intptr_t>((x & 0xFFFF) | ((y & 0xFFFF) << 16))};
}
Message ScriptHost::Move(int x, int y) {
  return {WM_MOVE, 0, static_cast<std::intptr_t>((x & 0xFFFF) | ((y & 0xFFFF) << 16))};
}

void ScriptHost::SetKeyDown(int vk, bool down) {
  if (down)
    keysDown_.insert(vk);
  else
    keysDown_.erase(vk);
}

void ScriptHost::Take(const Message& m, Message& out) {
  out = m;
  // The key state follows the key messages as they are taken, as the program reads it.
  if (m.id == WM_KEYDOWN || m.id == WM_SYSKEYDOWN) SetKeyDown(static_cast<int>(m.wParam), true);
  if (m.id == WM_KEYUP || m.id == WM_SYSKEYUP) SetKeyDown(static_cast<int>(m.wParam), false);
}

bool ScriptHost::PollMessage(Message& out) {
  // Frame-keyed messages are checked first, so when both queues have one due, the frame's goes out
  // first.
  if (!byFrame_.empty() && byFrame_.front().key <= PresentCount()) {
    Take(byFrame_.front().message, out);
    byFrame_.pop_front();
    return true;
  }
  // Subtracting as unsigned and reading the result as signed keeps a due time due across the wrap:
  // clock 5 against key 0xFFFFFFF0 gives 21, so it is delivered.
  if (!byTime_.empty() &&
      static_cast<std::int32_t>(Milliseconds() - static_cast<std::uint32_t>(byTime_.front().key)) >=
          0) {
    Take(byTime_.front().message, out);
    byTime_.pop_front();
    return true;
  }
  // Only when nothing scripted is due, and only once: the flag stops a second quit.
  if (elapsedUs_ >= runLimitUs_ && !hitRunLimit_) {
    hitRunLimit_ = true;
    out = {WM_QUIT, 0, 0};
    return true;
  }
  return false;
}

void ScriptHost::WaitMessage() {
  // Sleep until the next timed message, or one tick when the script has none ahead.
  if (!byTime_.empty()) {
    const std::uint32_t at = static_cast<std::uint32_t>(byTime_.front().key);
    // Same wrap-safe difference as in PollMessage.
    const std::int32_t ahead = static_cast<std::int32_t>(at - Milliseconds());
    if (ahead > 0) {
      Advance(static_cast<std::uint32_t>(ahead));
      return;
    }
    // A message due now needs no time to pass; one already overdue falls through to the next tick.
    if (ahead == 0) return;
  }
  AdvanceToNextTick();
}

bool ScriptHost::IsKeyDown(int virtualKey) {
  return keysDown_.count(virtualKey) != 0;
}

void ScriptHost::GetCursorPosition(int& x, int& y) {
  x = cursorX_;
  y = cursorY_;
}

// --- display -------------------------------------------------------------------------------

bool ScriptHost::CreateMainWindow(const char* title, int clientWidth, int clientHeight) {
  if (!displayAvailable_) return false;
  windowOpen_ = true;
  windowTitle_ = title;
  windowWidth_ = clientWidth;
  windowHeight_ = clientHeight;
  return true;
}

void ScriptHost::DestroyMainWindow() {
  windowOpen_ = false;
}

std::uint64_t ScriptHost::Checksum(const std::uint32_t* pixels, int width, int height, int pitch) {
  // 64-bit FNV-1a offset basis and prime; pitch is in pixels, and the top byte is masked so it
  // never changes the sum.
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the pixel values
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      h ^= pixels[static_cast<std::size_t>(y) * pitch + x] & 0xFFFFFFu;
      h *= 1099511628211ull;
    }
  return h;
}

void ScriptHost::PresentFrame(const std::uint32_t* pixels, int width, int height, int pitchPixels) {
  if (onPresentBegin_) onPresentBegin_();
  frameWidth_ = width;
  frameHeight_ = height;
  // Rows are packed to exactly width pixels, dropping the source's pitch padding.
  lastFrame_.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      lastFrame_[static_cast<std::size_t>(y) * width + x] =
          pixels[static_cast<std::size_t>(y) * pitchPixels + x] & 0xFFFFFFu;
  // The index is read before the record is pushed, so the first present is 0 and afterwards
  // PresentCount is index + 1, which makes messages posted for that count due.
  const int index = PresentCount();
  presents_.push_back(
      {index, Milliseconds(), Checksum(lastFrame_.data(), width, height, width), TakeFrameKey()});
  pictureCheck_ = TakePictureCheck();
  if (keepFrames_) frames_.push_back(lastFrame_);
  if (onPresent_) onPresent_(index);
}

std::uint32_t ScriptHost::PixelAt(int x, int y) const {
  // Outside the last picture, or before any present, reads as 0.
  if (x < 0 || y < 0 || x >= frameWidth_ || y >= frameHeight_) return 0;
  return lastFrame_[static_cast<std::size_t>(y) * frameWidth_ + x];
}

bool ScriptHost::WriteLastFramePng(const std::string& path) const {
  if (lastFrame_.empty()) return false;
  return WritePng(path, lastFrame_.data(), frameWidth_, frameHeight_, frameWidth_);
}

bool ScriptHost::EnterFullScreen(int width, int height, int bitsPerPixel) {
  if (!displayAvailable_) return false;
  fullScreen_ = true;
  modeWidth_ = width;
  modeHeight_ = height;
  modeBits_ = bitsPerPixel;
  return true;
}

// --- error box, instance, resources ----------------------------------------------------------

void ScriptHost::ShowMessageBox(const std::string& title, const std::string& text) {
  errorBoxes_.push_back({title, text});
}

bool ScriptHost::ClaimSingleInstance(const std::string& name) {
  instanceName_ = name;
  if (otherInstance_) {
    ++raiseRequests_;  // the running copy is asked to come to the front
    return false;
  }
  instanceClaimed_ = true;
  return true;
}

void ScriptHost::AddResource(std::string name, std::string type, std::vector<std::uint8_t> bytes) {
  resources_[{std::move(name), std::move(type)}] = std::move(bytes);
}

std::optional<ResourceData> ScriptHost::FindResource(std::string_view name, std::string_view type) {
  // A resource the test added shadows an embedded one of the same name and type.
  auto it = resources_.find({std::string(name), std::string(type)});
  if (it != resources_.end()) return ResourceData{it->second.data(), it->second.size()};
  if (!useEmbedded_) return std::nullopt;
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    if (name == r.name && type == r.type) return ResourceData{r.data, r.size};
  }
  return std::nullopt;
}

// --- audio -----------------------------------------------------------------------------------

bool ScriptHost::OpenAudio(int sampleRate, AudioCallback callback, void* user) {
  if (!audioAvailable_) return false;
  sampleRate_ = sampleRate;
  audioCallback_ = callback;
  audioUser_ = user;
  return true;
}

void ScriptHost::CloseAudio() {
  audioCallback_ = nullptr;
  audioUser_ = nullptr;
}

std::vector<std::int16_t> ScriptHost::PullAudio(int frames) {
  // Zero-filled, two samples per frame; a negative count gives an empty buffer, and with no
  // callback the caller gets silence of the asked length.
  std::vector<std::int16_t> out(static_cast<std::size_t>(std::max(0, frames)) * 2, 0);
  // The same recursive mutex as LockAudio, so a pull waits while another thread holds the audio
  // lock, and the holding thread itself may still pull.
  std::lock_guard<std::recursive_mutex> lock(audioMutex_);
  if (audioCallback_ != nullptr && frames > 0) audioCallback_(audioUser_, out.data(), frames);
  return out;
}

}  // namespace zv
