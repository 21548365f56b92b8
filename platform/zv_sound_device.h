#pragma once
// The one audio device that the effects and the music share: our mixer runs in the host's
// audio callback, with the music device's tune mixed under the effects.
#include "platform/media/mci_device.h"
#include "platform/media/mixer.h"

// Opens the host's audio device with a fresh mixer and connects the music to it; false when
// there is no device.
bool OpenSoundDevice();
// Closes the device and drops the mixer (the music device keeps its state, silent).
void CloseSoundDevice();
// The mixer while the device is open, else null. Change voices only under a SoundLock.
Mixer* SoundMixer();
// The interpreter of the music's command strings; it exists whether or not there is a device.
MciDevice& MusicDevice();

// Keeps the audio callback from running while the main thread changes voices or the tune.
class SoundLock {
 public:
  SoundLock();
  ~SoundLock();
  SoundLock(const SoundLock&) = delete;
  SoundLock& operator=(const SoundLock&) = delete;

 private:
  bool held_;
};
