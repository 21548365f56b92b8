#pragma once
// What leaves the game without some of its sound: a tune that cannot be opened, a synthesizer
// that cannot be made, no sound device at all. The game plays on, silent where it must be, as
// it should, and nothing else would tell the player why, so each is said on standard error in
// the words the libraries that cannot be used are named in (platform/media/runtime_library.h),
// naming what is lost and no more. Once only: a stage's tune is opened again every time the
// stage starts, and the synthesizer is made again for a device opened at another rate.
#include <mutex>
#include <set>
#include <string>

class MusicLosses {
 public:
  // What the player goes without.
  enum class Lost {
    kTune,   // one tune; the others may still play
    kMusic,  // every tune; the sound effects play on
    kSound,  // everything the game would be heard by
  };
  // Says "<what>: the game plays without this tune" (music, sound) on standard error, unless
  // it has been said since the last Forget. From any thread.
  void Say(const std::string& what, Lost lost);
  // From now on everything is said again, as in a program that has just started.
  void Forget();

 private:
  // Tunes are opened on the game's thread, the synthesizer is made on a worker thread.
  std::mutex mutex_;
  std::set<std::string> said_;
};

// The program's; ResetPlatformState forgets what it has said.
MusicLosses& ProgramMusicLosses();
