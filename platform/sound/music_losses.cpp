#include "platform/sound/music_losses.h"

#include <cstdio>

void MusicLosses::Say(const std::string& what) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!said_.insert(what).second) return;
  std::fputs((what + ": the game plays without music\n").c_str(), stderr);
}

void MusicLosses::Forget() {
  std::lock_guard<std::mutex> lock(mutex_);
  said_.clear();
}

MusicLosses& ProgramMusicLosses() {
  static MusicLosses losses;
  return losses;
}
