#include "tunes.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>

namespace music {

namespace {

// General MIDI programs (numbered from 0) and percussion keys used here.
enum Program : std::uint8_t {
  kPiano = 0,
  kOverdrivenGuitar = 29,
  kFingerBass = 33,
  kFretlessBass = 35,
  kSynthBass = 38,
  kStrings = 48,
  kSlowStrings = 49,
  kFlute = 73,
  kSquareLead = 80,
  kSawLead = 81,
  kWarmPad = 89,
  kCelesta = 8,
};
enum Drum : std::uint8_t {
  kKick = 36,
  kSnare = 38,
  kClosedHat = 42,
  kOpenHat = 46,
  kLowTom = 45,
  kMidTom = 47,
  kHighTom = 50,
  kCrash = 49,
  kRide = 51,
};

constexpr std::uint32_t kPpq = 480;
constexpr std::uint32_t kSixteenth = kPpq / 4;
constexpr std::uint32_t kBar = kPpq * 4;

// "C4" is middle C (key 60); accidentals follow the letter: "Bb4", "F#5".
int KeyOf(const std::string& name) {
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(std::toupper(name[0]));
  int pc = base[letter - 'A'];
  std::size_t i = 1;
  while (i < name.size() && (name[i] == '#' || name[i] == 'b')) pc += name[i++] == '#' ? 1 : -1;
  const int octave = std::atoi(name.c_str() + i);
  return 12 * (octave + 1) + pc;
}

// A deterministic touch of life in the velocities.
std::uint8_t Humanise(int velocity, std::uint32_t tick, int salt) {
  std::uint32_t h = tick * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
  h ^= h >> 13;
  const int v = velocity + static_cast<int>(h % 9) - 4;
  return static_cast<std::uint8_t>(v < 1 ? 1 : (v > 127 ? 127 : v));
}

// Appends a line written as "D5/2 A4/1 R/4 ...": note or R (rest), then its length in
// sixteenths. A note may carry a velocity after '!' ("D5/2!110"). Returns the tick after it.
std::uint32_t Phrase(Part& part, std::uint32_t tick, const std::string& line, int velocity,
                     int transpose = 0, float gate = 0.92f) {
  std::istringstream in(line);
  std::string tok;
  while (in >> tok) {
    if (tok == "|") continue;
    const std::size_t slash = tok.find('/');
    const std::string name = tok.substr(0, slash);
    const std::size_t bang = tok.find('!');
    const int sixteenths = std::atoi(tok.c_str() + slash + 1);
    const int vel = bang == std::string::npos ? velocity : std::atoi(tok.c_str() + bang + 1);
    const std::uint32_t len = sixteenths * kSixteenth;
    if (name != "R" && name != "r") {
      const std::uint32_t held = std::max<std::uint32_t>(kSixteenth / 2, len * gate);
      part.notes.push_back({tick, held, static_cast<std::uint8_t>(KeyOf(name) + transpose),
                            Humanise(vel, tick, part.channel)});
    }
    tick += len;
  }
  return tick;
}

// A phrase must fill its section exactly, or every later part would drift against it.
void Expect(std::uint32_t end, std::uint32_t wanted, const char* what) {
  if (end != wanted)
    throw std::runtime_error(std::string("phrase does not fill its bars: ") + what);
}

struct Chord {
  int root;  // pitch class
  bool minor;
};

// "Dm", "Bb", "F#m", "A".
Chord ChordOf(const std::string& s) {
  Chord c{KeyOf(s.substr(0, s.size() - (s.back() == 'm' ? 1 : 0)) + "0") % 12, s.back() == 'm'};
  return c;
}

std::vector<Chord> Progression(const std::string& line) {
  std::istringstream in(line);
  std::vector<Chord> out;
  std::string tok;
  while (in >> tok)
    if (tok != "|") out.push_back(ChordOf(tok));
  return out;
}

// Chord tones from `low` upwards: root, third, fifth, repeating.
int ChordTone(const Chord& c, int index, int low) {
  static const int major[] = {0, 4, 7};
  static const int minor[] = {0, 3, 7};
  const int octave = index / 3, step = index % 3;
  int root = low + ((c.root - low) % 12 + 12) % 12;
  return root + 12 * octave + (c.minor ? minor : major)[step];
}

void Hit(Part& p, std::uint32_t tick, std::uint8_t key, int vel, std::uint32_t len = kSixteenth) {
  p.notes.push_back({tick, len, key, Humanise(vel, tick, key)});
}

// ---------------------------------------------------------------- stage theme -----------
// D minor, 150 beats a minute, 40 bars (64 s): intro, theme, answer, theme with harmony,
// breakdown, and a turnaround on the dominant that falls back into the intro.
constexpr const char* kIntro = "Dm Dm Bb C";
constexpr const char* kThemeChords = "Dm Bb C Am Dm Bb Gm A";
constexpr const char* kAnswerChords = "Gm Bb F C Gm Bb A A";
constexpr const char* kBreakChords = "Bb C Am Dm Bb C Gm A";
constexpr const char* kTurnChords = "Dm Bb C A";

constexpr const char* kTheme =
    "D5/4 A4/2 D5/2 F5/4 E5/2 D5/2 | C5/4 D5/2 Bb4/6 R/4 | C5/4 G4/2 C5/2 E5/4 D5/2 C5/2 | "
    "A4/8 E5/4 C5/4 | D5/4 A4/2 D5/2 F5/4 G5/2 A5/2 | Bb5/6 A5/2 G5/4 F5/4 | "
    "G5/4 F5/2 E5/2 D5/4 Bb4/4 | C#5/8 E5/4 A5/4";
constexpr const char* kAnswer =
    "Bb5/6 A5/2 G5/4 D5/4 | F5/6 G5/2 F5/4 D5/4 | C5/4 F5/4 A5/6 G5/2 | G5/8 E5/4 C5/4 | "
    "D5/2 G5/2 Bb5/4 A5/2 G5/2 F5/4 | G5/2 F5/2 D5/4 Bb4/4 D5/4 | "
    "E5/4 C#5/4 A4/4 C#5/2 E5/2 | A5/12 R/4";
// The harmony line under the theme's return, a third or sixth below.
constexpr const char* kHarmony =
    "F4/4 F4/2 A4/2 D5/4 C5/2 A4/2 | F4/4 F4/2 F4/6 R/4 | E4/4 E4/2 G4/2 C5/4 G4/2 E4/2 | "
    "E4/8 C5/4 A4/4 | F4/4 F4/2 A4/2 D5/4 D5/2 F5/2 | D5/6 C5/2 Bb4/4 A4/4 | "
    "D5/4 D5/2 C5/2 Bb4/4 G4/4 | A4/8 C#5/4 E5/4";
constexpr const char* kBreakTune =
    "F5/16 | E5/16 | E5/8 C5/8 | D5/16 | D5/8 F5/8 | G5/16 | Bb5/8 A5/4 G5/4 | A5/16";
constexpr const char* kTurnRiff =
    "D5/2 D5/2 R/2 D5/2 F5/4 E5/4 | D5/2 D5/2 R/2 D5/2 Bb4/4 C5/4 | "
    "C5/2 C5/2 R/2 C5/2 E5/4 G5/4 | A5/4 G5/2 E5/2 C#5/4 E5/4";

void StageBass(Part& bass, std::uint32_t start, const std::vector<Chord>& chords, bool busy) {
  // Eighth-note drive on the root with an octave kick, busier in the loud sections.
  static const int plain[8] = {0, 0, 12, 0, 0, 0, 12, 0};
  static const int busyLine[8] = {0, 12, 0, 12, 0, 7, 12, 10};
  for (std::size_t b = 0; b < chords.size(); ++b)
    for (int e = 0; e < 8; ++e) {
      const int key = ChordTone(chords[b], 0, 33) + (busy ? busyLine[e] : plain[e]);
      Hit(bass, start + b * kBar + e * 2 * kSixteenth, static_cast<std::uint8_t>(key),
          e % 2 == 0 ? 100 : 84, 2 * kSixteenth - 20);
    }
}

void Arpeggio(Part& arp, std::uint32_t start, const std::vector<Chord>& chords, int low,
              int velocity) {
  static const int order[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 4, 2};
  for (std::size_t b = 0; b < chords.size(); ++b)
    for (int s = 0; s < 16; ++s)
      Hit(arp, start + b * kBar + s * kSixteenth,
          static_cast<std::uint8_t>(ChordTone(chords[b], order[s], low)),
          s % 4 == 0 ? velocity + 10 : velocity, kSixteenth - 10);
}

void PadChords(Part& pad, std::uint32_t start, const std::vector<Chord>& chords, int velocity) {
  for (std::size_t b = 0; b < chords.size(); ++b)
    for (int t = 0; t < 3; ++t)
      pad.notes.push_back({static_cast<std::uint32_t>(start + b * kBar), kBar - 10,
                           static_cast<std::uint8_t>(ChordTone(chords[b], t, 55)),
                           static_cast<std::uint8_t>(velocity)});
}

void PowerChords(Part& gtr, std::uint32_t start, const std::vector<Chord>& chords) {
  // Palm-muted chugs with an accent on the off-beat of beat two.
  static const bool hit[16] = {1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 0};
  for (std::size_t b = 0; b < chords.size(); ++b)
    for (int s = 0; s < 16; ++s) {
      if (!hit[s]) continue;
      const int root = ChordTone(chords[b], 0, 40);
      for (int iv : {0, 7, 12})
        Hit(gtr, start + b * kBar + s * kSixteenth, static_cast<std::uint8_t>(root + iv),
            s == 6 || s == 9 ? 96 : 78, kSixteenth - 20);
    }
}

enum class Groove { kSparse, kDrive, kHalf, kFill };

void DrumBar(Part& d, std::uint32_t bar, Groove g, bool crash) {
  const std::uint32_t t = bar;
  if (crash) Hit(d, t, kCrash, 110, 2 * kSixteenth);
  for (int s = 0; s < 16; ++s) {
    const std::uint32_t at = t + s * kSixteenth;
    switch (g) {
      case Groove::kSparse:
        if (s == 0 || s == 10) Hit(d, at, kKick, 100);
        if (s % 4 == 2) Hit(d, at, kClosedHat, 60);
        break;
      case Groove::kDrive:
        if (s == 0 || s == 6 || s == 8 || s == 11) Hit(d, at, kKick, 108);
        if (s == 4 || s == 12) Hit(d, at, kSnare, 112);
        if (s % 2 == 0) Hit(d, at, s == 14 ? kOpenHat : kClosedHat, s % 4 == 0 ? 80 : 64);
        break;
      case Groove::kHalf:
        if (s == 0 || s == 10) Hit(d, at, kKick, 96);
        if (s == 8) Hit(d, at, kSnare, 96);
        if (s % 4 == 0) Hit(d, at, kRide, 70);
        break;
      case Groove::kFill:
        if (s < 8) {
          if (s == 0 || s == 6) Hit(d, at, kKick, 108);
          if (s == 4) Hit(d, at, kSnare, 112);
          if (s % 2 == 0) Hit(d, at, kClosedHat, 70);
        } else {
          static const std::uint8_t toms[8] = {kSnare,  kSnare,  kHighTom, kHighTom,
                                               kMidTom, kMidTom, kLowTom,  kSnare};
          Hit(d, at, toms[s - 8], 90 + (s - 8) * 4);
          if (s == 8 || s == 12) Hit(d, at, kKick, 100);
        }
        break;
    }
  }
}

// Every part stops by the last tick, and the notes sounding in the last bar are held right up
// to it: the file ends with its last note, so the loop restarts without a gap.
void EndTogether(Song& song) {
  const std::uint32_t end = song.endTick;
  for (Part& p : song.parts)
    for (Note& n : p.notes) {
      if (n.tick >= end) throw std::runtime_error("note after the end of the tune");
      if (n.tick + n.length > end ||
          (p.channel != 9 && n.tick + kBar > end && n.tick + n.length + kSixteenth > end))
        n.length = end - n.tick;
    }
}

}  // namespace

Song StageTheme() {
  Song song;
  song.title = "Zorvant - Stage";
  song.ticksPerQuarter = kPpq;
  song.microsPerQuarter = 400000;  // 150 beats a minute
  Part lead{"Lead", 0, kSawLead, 96, 64, 40, {}};
  Part harmony{"Harmony", 1, kSquareLead, 72, 40, 40, {}};
  Part bass{"Bass", 2, kSynthBass, 110, 64, 20, {}};
  Part arp{"Arpeggio", 3, kSquareLead, 58, 88, 50, {}};
  Part pad{"Pad", 4, kWarmPad, 70, 64, 80, {}};
  Part guitar{"Guitar", 5, kOverdrivenGuitar, 74, 30, 30, {}};
  Part strings{"Strings", 6, kStrings, 84, 96, 70, {}};
  Part drums{"Drums", 9, 0, 104, 64, 30, {}};

  std::uint32_t t = 0;
  // Intro: 4 bars of bass, arpeggio, pad and a sparse beat that builds into a fill; the
  // arpeggio leads here, nearly as loud as the theme that follows.
  {
    const auto ch = Progression(kIntro);
    StageBass(bass, t, ch, false);
    Arpeggio(arp, t, ch, 62, 84);
    PadChords(pad, t, ch, 64);
    for (int b = 0; b < 4; ++b)
      DrumBar(drums, t + b * kBar, b == 3 ? Groove::kFill : Groove::kSparse, b == 0);
    t += 4 * kBar;
  }
  // Theme: 8 bars.
  {
    const auto ch = Progression(kThemeChords);
    Expect(Phrase(lead, t, kTheme, 100), t + 8 * kBar, "theme");
    StageBass(bass, t, ch, false);
    Arpeggio(arp, t, ch, 62, 50);
    PadChords(pad, t, ch, 60);
    for (int b = 0; b < 8; ++b)
      DrumBar(drums, t + b * kBar, b == 7 ? Groove::kFill : Groove::kDrive, b == 0);
    t += 8 * kBar;
  }
  // Answer: 8 bars with guitars.
  {
    const auto ch = Progression(kAnswerChords);
    Expect(Phrase(lead, t, kAnswer, 104), t + 8 * kBar, "answer");
    StageBass(bass, t, ch, true);
    PowerChords(guitar, t, ch);
    PadChords(pad, t, ch, 56);
    for (int b = 0; b < 8; ++b)
      DrumBar(drums, t + b * kBar, b == 7 ? Groove::kFill : Groove::kDrive, b == 0);
    t += 8 * kBar;
  }
  // Theme again, with a harmony line and strings.
  {
    const auto ch = Progression(kThemeChords);
    Expect(Phrase(lead, t, kTheme, 108), t + 8 * kBar, "theme");
    Expect(Phrase(harmony, t, kHarmony, 86), t + 8 * kBar, "harmony");
    StageBass(bass, t, ch, true);
    PowerChords(guitar, t, ch);
    Arpeggio(arp, t, ch, 74, 44);
    PadChords(strings, t, ch, 62);
    for (int b = 0; b < 8; ++b)
      DrumBar(drums, t + b * kBar, b == 7 ? Groove::kFill : Groove::kDrive, b == 0);
    t += 8 * kBar;
  }
  // Breakdown: half-time, long string melody over the arpeggio.
  {
    const auto ch = Progression(kBreakChords);
    Expect(Phrase(strings, t, kBreakTune, 92, 0, 0.98f), t + 8 * kBar, "breakdown");
    StageBass(bass, t, ch, false);
    Arpeggio(arp, t, ch, 62, 60);
    PadChords(pad, t, ch, 64);
    for (int b = 0; b < 8; ++b)
      DrumBar(drums, t + b * kBar, b == 7 ? Groove::kFill : Groove::kHalf, b == 0);
    t += 8 * kBar;
  }
  // Turnaround: a riff in unison with the guitars, ending on the dominant.
  {
    const auto ch = Progression(kTurnChords);
    Expect(Phrase(lead, t, kTurnRiff, 108), t + 4 * kBar, "turnaround");
    Phrase(harmony, t, kTurnRiff, 80, -12);
    StageBass(bass, t, ch, true);
    PowerChords(guitar, t, ch);
    PadChords(strings, t, ch, 70);
    for (int b = 0; b < 4; ++b)
      DrumBar(drums, t + b * kBar, b == 3 ? Groove::kFill : Groove::kDrive, b == 0);
    t += 4 * kBar;
  }
  song.endTick = t;
  song.parts = {lead, harmony, bass, arp, pad, guitar, strings, drums};
  EndTogether(song);
  return song;
}

Song EndingTheme() {
  Song song;
  song.title = "Zorvant - Homeward";
  song.ticksPerQuarter = kPpq;
  song.microsPerQuarter = 714286;  // 84 beats a minute
  // Calm, yet as loud as the stage theme: its few instruments play near full volume.
  Part flute{"Flute", 0, kFlute, 120, 60, 70, {}};
  Part piano{"Piano", 1, kPiano, 110, 72, 60, {}};
  Part strings{"Strings", 2, kSlowStrings, 108, 52, 90, {}};
  Part bass{"Bass", 3, kFretlessBass, 118, 64, 40, {}};
  Part bells{"Celesta", 4, kCelesta, 80, 90, 90, {}};
  Part drums{"Drums", 9, 0, 96, 64, 50, {}};

  // F major: a theme, its answer and a short coda that settles on the tonic (20 bars).
  const char* chordsA = "F C Dm Bb F C Bb C";
  const char* chordsB = "Dm Am Bb F Gm C F F";
  const char* chordsCoda = "Bb C F F";
  const char* tuneA =
      "A5/8 G5/4 F5/4 | E5/8 G5/8 | F5/6 E5/2 D5/4 A4/4 | D5/12 R/4 | "
      "C5/4 F5/4 A5/4 C6/4 | Bb5/6 A5/2 G5/8 | F5/4 G5/4 A5/4 D5/4 | E5/16";
  const char* tuneB =
      "A5/6 G5/2 F5/4 E5/4 | E5/8 C5/8 | D5/6 E5/2 F5/4 G5/4 | A5/12 R/4 | "
      "Bb5/6 A5/2 G5/4 F5/4 | E5/4 F5/4 G5/8 | A5/8 C5/8 | F5/16";
  const char* tuneCoda = "D5/8 F5/8 | E5/8 G5/8 | A5/16 | F5/16";

  std::uint32_t t = 0;
  const std::vector<std::pair<const char*, const char*>> sections = {
      {chordsA, tuneA}, {chordsB, tuneB}, {chordsCoda, tuneCoda}};
  int sectionIndex = 0;
  for (const auto& [chordLine, tune] : sections) {
    const auto ch = Progression(chordLine);
    Expect(Phrase(flute, t, tune, 108, 0, 0.96f), t + static_cast<std::uint32_t>(ch.size()) * kBar,
           tune);
    if (sectionIndex == 1) Phrase(bells, t, tune, 80, 12, 0.5f);
    for (std::size_t b = 0; b < ch.size(); ++b) {
      const std::uint32_t bar = t + static_cast<std::uint32_t>(b) * kBar;
      // Piano: broken chords in eighths.
      static const int order[8] = {0, 2, 4, 2, 3, 2, 4, 2};
      for (int e = 0; e < 8; ++e)
        Hit(piano, bar + e * 2 * kSixteenth,
            static_cast<std::uint8_t>(ChordTone(ch[b], order[e], 53)), e == 0 ? 92 : 76,
            2 * kSixteenth * 3 / 2);
      // Bass: root on one, fifth on three.
      Hit(bass, bar, static_cast<std::uint8_t>(ChordTone(ch[b], 0, 36)), 104, 2 * kPpq - 30);
      Hit(bass, bar + 2 * kPpq, static_cast<std::uint8_t>(ChordTone(ch[b], 2, 36)), 96,
          2 * kPpq - 30);
      // Soft ride and a rim of kick from the answer on.
      if (sectionIndex >= 1) {
        for (int q = 0; q < 4; ++q) Hit(drums, bar + q * kPpq, kRide, q == 0 ? 70 : 56);
        Hit(drums, bar, kKick, 80);
        Hit(drums, bar + 5 * 2 * kSixteenth, kKick, 64);
      }
    }
    PadChords(strings, t, ch, 78);
    t += static_cast<std::uint32_t>(ch.size()) * kBar;
    ++sectionIndex;
  }
  song.endTick = t;
  song.parts = {flute, piano, strings, bass, bells, drums};
  EndTogether(song);
  return song;
}

}  // namespace music
