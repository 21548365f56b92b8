#pragma once
// The General MIDI synthesizer behind the music: a soundfont synthesizer rendered inside our
// own audio callback (it opens no device of its own).
#include <memory>
#include <string>

#include "platform/media/audio/midi_sequencer.h"

// The first General MIDI soundfont installed on this machine, or "" when there is none.
std::string FindGeneralMidiSoundfont();

// A synthesizer at `sampleRate` with the soundfont loaded; null when it cannot be made (no
// soundfont, one the synthesizer cannot load, a synthesizer library that cannot be used or whose
// calls fail): the music then plays silently. `loss`, when given, is then set to the soundfont or
// library that could not be used and how, in words for the player; it is left empty where the
// library itself cannot be used, as its table has said so already (runtime_library.h).
std::unique_ptr<MidiOutput> CreateMidiSynth(int sampleRate, const std::string& soundfontPath,
                                            std::string* loss = nullptr);
