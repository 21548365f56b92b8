#pragma once
// The General MIDI synthesizer behind the music: a soundfont synthesizer rendered inside our
// own audio callback (it opens no device of its own).
#include <memory>
#include <string>

#include "platform/media/audio/midi_sequencer.h"

// The first General MIDI soundfont installed on this machine, or "" when there is none.
std::string FindGeneralMidiSoundfont();

// A synthesizer at `sampleRate` with the soundfont loaded; null when it cannot be made (no
// soundfont): the music then plays silently.
std::unique_ptr<MidiOutput> CreateMidiSynth(int sampleRate, const std::string& soundfontPath);
