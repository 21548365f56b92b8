#pragma once
// The one audio device that the effects and the music share: our mixer runs in the host's
// audio callback, with the music device's tune mixed under the effects.
#include <functional>
#include <memory>
#include <string>

#include "platform/media/audio/mci_device.h"
#include "platform/media/audio/mixer.h"

// Opens the host's audio device with a fresh mixer and connects the music to it; false when
// there is no device.
bool OpenSoundDevice();
// The music's synthesizer is made on a worker thread when the device opens; the music stays
// silent until it is handed over here. Waits for it if it is not ready yet; does nothing when
// it has been handed over already or no device is open.
void AwaitMusicSynth();
// How the synthesizer is made for a sample rate (the soundfont synthesizer unless a test says
// otherwise, null to go back to it); the maker returns null when it cannot make one. Drops the
// synthesizer made so far.
using MusicSynthMaker = std::function<std::unique_ptr<MidiOutput>(int sampleRate)>;
void SetMusicSynthMaker(MusicSynthMaker maker);
// The soundfont synthesizer as the program makes it, `soundfont` being the one it finds
// installed ("" for none); what keeps it from being made is said once (music_losses.h).
std::unique_ptr<MidiOutput> MakeSoundfontSynth(int rate, const std::string& soundfont);
// Closes the device and drops the mixer (the music device keeps its state, silent).
void CloseSoundDevice();
// The mixer while the device is open, else null. Change voices only under a SoundLock.
Mixer* SoundMixer();
// The interpreter of the music's command strings; it exists whether or not there is a device.
MciDevice& MusicDevice();

// Keeps the audio callback from mixing the voices while the main thread changes them. It waits
// for the mixing of the effects only, never for the synthesizer.
class SoundLock {
 public:
  SoundLock();
  ~SoundLock();
  SoundLock(const SoundLock&) = delete;
  SoundLock& operator=(const SoundLock&) = delete;
};
