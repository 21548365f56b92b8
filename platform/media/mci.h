#pragma once
// The music device's command strings. The game's music code talks to the sequencer only
// through these:
//   open "<path>" type sequencer alias midi
//   seek midi to start
//   play midi notify      (posts MM_MCINOTIFY / MCI_NOTIFY_SUCCESSFUL when the tune ends)
//   stop midi
//   close midi
//   status midi mode      (replies "playing" or "stopped")
// Safe to call from the main thread while the audio device runs.
#include <string>
#include <vector>

enum MciResult : int {
  kMciOk = 0,
  kMciUnknownCommand = 1,
  kMciNoSuchAlias = 2,
  kMciAliasInUse = 3,
  kMciCannotOpenFile = 4,
};

// Runs one command. `reply` (may be null) receives the answer, NUL-terminated and cut to
// replySize bytes; it is empty for commands that answer nothing.
int MciSendString(const char* command, char* reply, int replySize);

// Every command received since the last clear, in order (the tests read it).
const std::vector<std::string>& MciCommandLog();
void ClearMciCommandLog();
