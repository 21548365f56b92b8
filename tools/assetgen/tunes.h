#pragma once
// The game's two tunes as standard MIDI files: a driving stage theme and a calm ending theme.
#include <cstdint>
#include <vector>

#include "smf_writer.h"

namespace music {

Song StageTheme();   // "MIDI/MBGM15.MID", played through all three stages
Song EndingTheme();  // "MIDI/MBGM19.MID", played during the ending

}  // namespace music
