/*
 * Says each loss once on standard error: Say builds the full line, and a mutex-guarded set keeps
 * repeats quiet until Forget clears it; ProgramMusicLosses returns the program's single instance.
 */
#include "platform/sound/music_losses.h"

#include <cstdio>

namespace {

const char* Words(MusicLosses::Lost lost) {
  switch (lost) {
    case MusicLosses::Lost::kTune:
      return "this tune";
    case MusicLosses::Lost::kMusic:
      return "music";
    case MusicLosses::Lost::kSound:
      return "sound";
  }
  return "sound";
}

}  // namespace

void MusicLosses::Say(const std::string& what, Lost lost) {
  const std::string line = what + ": the game plays without " + Words(lost) + "\n";
  std::lock_guard<std::mutex> lock(mutex_);
  // Insert reports false for a line already said, so a repeat returns before printing.
  if (!said_.insert(line).second) return;
  std::fputs(line.c_str(), stderr);
}

void MusicLosses::Forget() {
  std::lock_guard<std::mutex> lock(mutex_);
  said_.clear();
}

MusicLosses& ProgramMusicLosses() {
  static MusicLosses losses;
  return losses;
}
