// MIDI music: one tune at a time under the alias "midi", driven by command strings, restarted
// by the window procedure when it ends while it should loop.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/media/audio/mci.h"
#include "platform/sound/music_losses.h"
#include "platform/sound/zv_sound.h"
#include "platform/sound/zv_sound_device.h"
#include "platform/system/zv_system.h"

int MidiOpen = 0;
int MidiLoop = 1;
int MidiFinished = 0;

namespace {

constexpr const char* kOpenFormat = "open \"%s%s\" type sequencer alias midi";
constexpr int kCommandSize = 256;

}  // namespace

int SendMciString(const char* command, char* reply, int replyBytes) {
  std::string answer;
  // The music device hands the command over to the audio thread itself.
  const int result = MusicDevice().Send(command ? command : "", answer);
  if (reply != nullptr && replyBytes > 0) {
    const std::size_t n = std::min(answer.size(), static_cast<std::size_t>(replyBytes - 1));
    std::memcpy(reply, answer.data(), n);
    reply[n] = '\0';
  }
  return result;
}

const std::vector<std::string>& MciCommandLog() {
  return MusicDevice().Log();
}

void ClearMciCommandLog() {
  MusicDevice().ClearLog();
}

int zvSound::InitMidi() {
  MidiOpen = 0;
  MidiFinished = 0;
  MidiLoop = 1;
  return 1;
}

void zvSound::PlayMidi(const char* name, int loop) {
  const char* folder = zvSystem::GetExeFolder();
  char command[kCommandSize];
  // A path too long for the command is refused whole: a cut path would name another file.
  const bool fits = std::snprintf(nullptr, 0, kOpenFormat, folder, name) < kCommandSize;
  if (fits) zvSystem::FormatString(command, kOpenFormat, folder, name);
  if (MidiOpen) StopMidi();
  if (!fits) {
    // Nothing else would tell the player why the stage is silent; said once, like a tune that
    // cannot be opened, although the stage asks for the tune at each start.
    const int room = kCommandSize - 1 - static_cast<int>(std::strlen(kOpenFormat) - 4);
    ProgramMusicLosses().Say(std::string(folder) + name +
                                 " is a path longer than a tune's may be (" + std::to_string(room) +
                                 " characters)",
                             MusicLosses::Lost::kTune);
    return;
  }
  // The tune starts now, on its first frame, with the synthesizer that plays it: if the
  // synthesizer is still loading, the game waits for it here.
  AwaitMusicSynth();
  // A tune that cannot be opened is not heard, and the game goes on as if it were: the player
  // is told why.
  if (SendMciString(command, nullptr, 0) == kMciCannotOpenFile) {
    ProgramMusicLosses().Say(std::string(folder) + name + " " + MusicDevice().Refusal(),
                             MusicLosses::Lost::kTune);
  }
  SendMciString("seek midi to start", nullptr, 0);
  SendMciString("play midi notify", nullptr, 0);
  MidiOpen = 1;
  MidiFinished = 0;
  MidiLoop = loop;
}

void zvSound::StopMidi() {
  if (!MidiOpen) return;
  SendMciString("stop midi", nullptr, 0);
  SendMciString("close midi", nullptr, 0);
  MidiOpen = 0;
}

void zvSound::OnMidiNotify() {
  if (MidiLoop == 1) {
    SendMciString("seek midi to start", nullptr, 0);
    SendMciString("play midi notify", nullptr, 0);
  } else {
    StopMidi();
  }
  MidiFinished = 1;
}
