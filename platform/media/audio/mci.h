#pragma once
// The music device's command strings. The game's music code talks to the sequencer only
// through these:
//   open "<path>" type sequencer alias midi
//   seek midi to start
//   play midi notify      (posts MM_MCINOTIFY / MCI_NOTIFY_SUCCESSFUL when the tune ends)
//   stop midi
//   close midi
//   status midi mode      (replies "playing" or "stopped")
// They are sent with SendMciString (platform/sound/zv_sound.h), from the main thread.
#include <string>
#include <vector>

enum MciResult : int {
  kMciOk = 0,
  kMciUnknownCommand = 1,
  kMciNoSuchAlias = 2,
  kMciAliasInUse = 3,
  kMciCannotOpenFile = 4,
};

// Every command received since the last clear, in order (the tests read it).
const std::vector<std::string>& MciCommandLog();
void ClearMciCommandLog();
