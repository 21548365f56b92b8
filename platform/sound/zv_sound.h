#pragma once
// Sound effects (70 slots of up to 10 copies each) and MIDI music.
//
// A loaded effect has up to ten identical copies so that it can overlap itself; the game
// plays it by slot number. Every operation does nothing while there is no sound device.
#include <cstdint>
#include <vector>

class zvSound {
 public:
  static int Init();                                 // 1, or 0 when there is no sound device
  static int LoadObject(const char* name, int mix);  // slot 0-69, or -1
  // selector >= 0: that copy; -2: the next copy in turn (resetting the copies' pan, frequency
  // and volume first when the slot was loaded with several copies); other negatives: the next
  // copy in turn.
  static void Play(int slot, int selector);
  // selector >= 0: that copy; -2: the next copy in turn; other negatives: every copy.
  static void ResetPan(int slot, int selector);
  static void ResetFrequency(int slot, int selector);
  static void ResetVolume(int slot, int selector);
  static int ResetStream(int slot);  // 1, or 0 after an error box
  // Reads a RIFF WAVE file: the format block (its size is the extra size + 18) and the
  // samples. 0 on success, 1 on failure.
  static int ReadWaveFile(const char* path, std::vector<std::uint8_t>& format, int& formatSize,
                          std::vector<std::uint8_t>& data, int& dataSize);
  static void ReleaseAll();

  static int InitMidi();
  static void PlayMidi(const char* name, int loop);
  static void StopMidi();
  static void OnMidiNotify();  // the tune has ended: restart it, or close it
};

extern int SoundEnabled;  // 1 after a successful zvSound::Init
extern int MidiLoop;      // 1 = restart the tune when it ends
extern int MidiFinished;  // 1 once the current tune has ended

// 1 while the tune's alias "midi" is open (the window procedure checks it on the end notice).
extern int MidiOpen;
// Sends one command string to the music sequencer (platform/media/audio/mci.h lists them); a reply,
// if any, goes into reply (NUL-terminated, cut to replyBytes). 0 on success.
int SendMciString(const char* command, char* reply, int replyBytes);

// One sound-effect slot: its copies (voices of the mixer) and what was last set on each.
constexpr int kSoundSlotCount = 70;
constexpr int kMaxSoundCopies = 10;

// A source that refills copy 0 from a file (never made active by this game).
struct SoundStream {
  int active = 0;
  char fileName[256] = {};
  long offset = 0;        // byte offset in the file
  int byteCount = 0;      // bytes per refill
  long filePosition = 0;  // after the last refill's read
  int bytesLoaded = 0;    // by the last refill
};

struct SoundSlot {
  int buffers[kMaxSoundCopies];  // mixer voice of each copy, -1 for none
  int loaded;
  int copyCount;
  int nextCopy;                    // copy played next by the rotating selectors
  int volume[kMaxSoundCopies];     // hundredths of a decibel, 0 = full
  int frequency[kMaxSoundCopies];  // Hz
  int pan[kMaxSoundCopies];        // 0 = centre
  int originalFrequency;
  int effectState;  // -1 one copy, 0 several copies, 1 after a selector -2 reset the copies
  char name[31];
  SoundStream stream;
};
extern SoundSlot SoundSlots[kSoundSlotCount];
