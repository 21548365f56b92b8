// The WAVE reader: files as other tools write them, and files that lie about their layout.
#include "platform/media/audio/wave_reader.h"

#include <gtest/gtest.h>

#include <random>

#include "riff_builder.h"

namespace {

// One file and what the reader should make of it. formatSize and samples are only checked for
// readable cases. The default of 18 is a format body that includes a two-byte extra-size field.
struct WaveCase {
  const char* name;
  Bytes file;
  bool readable;
  int formatSize = 18;
  Bytes samples = {};
};

// A non-PCM format (tag 0xFFFE) with extra size 22, followed by 22 distinct bytes, so a test can
// see they survive unchanged: 16 + 2 + 22 = 40 bytes.
Bytes Extensible22() {
  Bytes f = PcmFormat(2, 44100, 16, 0xFFFE);
  PutLe(f, 22, 2);
  for (int i = 0; i < 22; ++i) f.push_back(static_cast<std::uint8_t>(0xA0 + i));
  return f;
}

std::vector<WaveCase> Cases() {
  const Bytes s16 = Samples16({100, -200, 300, -400});
  const Bytes s8 = {0x80, 0xFF, 0x00, 0x90, 0x70, 0x81};
  const Bytes fmt16 = RiffChunk("fmt ", PcmFormat(1, 22050, 16));
  const Bytes data16 = RiffChunk("data", s16);
  // The five-byte body is odd, so RiffChunk appends a pad byte, and the reader must step 8 + 5 + 1
  // = 14 bytes to reach the next chunk.
  const Bytes list = RiffChunk("LIST", Bytes{'I', 'N', 'F', 'O', 'a'});  // odd: padded
  // Readable cases come first. A PCM format comes back as 18 bytes whether its chunk held 16 or
  // 18, while a non-PCM format keeps its extra bytes. A non-PCM format without the extra-size
  // field, or with one claiming 30 bytes past its chunk, is refused.
  return {
      {"pcm16_mono", SimpleWave(1, 22050, 16, s16), true, 18, s16},
      {"pcm8_stereo", SimpleWave(2, 11025, 8, s8), true, 18, s8},
      {"pcm16_stereo", SimpleWave(2, 44100, 16, s16), true, 18, s16},
      {"odd_chunk_before_format", RiffWave(Concat({list, fmt16, data16})), true, 18, s16},
      {"chunk_between", RiffWave(Concat({fmt16, RiffChunk("fact", Bytes(4, 7)), data16})), true, 18,
       s16},
      {"data_before_format", RiffWave(Concat({data16, list, fmt16})), true, 18, s16},
      {"odd_sample_count", SimpleWave(1, 8000, 8, {1, 2, 3}), true, 18, {1, 2, 3}},
      {"pcm_format_with_extra_size_field",
       RiffWave(Concat({RiffChunk("fmt ", Concat({PcmFormat(1, 8000, 16), Bytes{0, 0}})), data16})),
       true, 18, s16},
      {"non_pcm_keeps_extra_bytes", RiffWave(Concat({RiffChunk("fmt ", Extensible22()), data16})),
       true, 40, s16},
      {"empty_data", RiffWave(Concat({fmt16, RiffChunk("data", {})})), true, 18, {}},
      {"trailing_bytes_after_form", Concat({SimpleWave(1, 8000, 16, s16), Bytes(5, 9)}), true, 18,
       s16},

      {"not_riff", Concat({Bytes{'R', 'I', 'F', 'X'}, Bytes(40, 0)}), false},
      {"not_wave",
       [&] {
         Bytes b = SimpleWave(1, 8000, 16, s16);
         // Offset 8 is the first letter of the form type, after "RIFF" and the four size bytes, so
         // the type becomes "AAVE".
         b[8] = 'A';
         return b;
       }(),
       false},
      {"short_format", RiffWave(Concat({RiffChunk("fmt ", Bytes(14, 1)), data16})), false},
      {"no_format", RiffWave(data16), false},
      {"no_data", RiffWave(fmt16), false},
      {"form_longer_than_file", RiffWave(Concat({fmt16, data16}), 1000), false},
      {"form_too_short_for_its_type", RiffWave(Concat({fmt16, data16}), 2), false},
      {"data_longer_than_file", RiffWave(Concat({fmt16, RiffChunk("data", s16, 9000)})), false},
      {"chunk_before_format_runs_past_end",
       RiffWave(Concat({RiffChunk("LIST", Bytes(4, 0), 0x7FFFFFF0), fmt16, data16})), false},
      {"format_runs_past_end", RiffWave(RiffChunk("fmt ", PcmFormat(1, 8000, 16), 0xFFFFFFFF)),
       false},
      {"non_pcm_without_extra_size",
       RiffWave(Concat({RiffChunk("fmt ", PcmFormat(1, 8000, 16, 2)), data16})), false},
      {"non_pcm_extra_longer_than_chunk",
       RiffWave(
           Concat({RiffChunk("fmt ", Concat({PcmFormat(1, 8000, 16, 2), Bytes{30, 0}})), data16})),
       false},
      {"cut_inside_data",
       [&] {
         Bytes b = SimpleWave(1, 8000, 16, s16);
         // Three bytes fewer than the data chunk states, so the samples run past the end of the
         // file.
         b.resize(b.size() - 3);
         return b;
       }(),
       false},
      {"empty_file", {}, false},
  };
}

TEST(WaveReader, ReadsWhatIsThereAndRefusesWhatLies) {
  for (const WaveCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::optional<WaveData> wave = ParseWaveFile(c.file);
    // SCOPED_TRACE names the failing case, and the ASSERT stops the whole loop at the first
    // mismatch.
    ASSERT_EQ(wave.has_value(), c.readable);
    if (!wave) continue;
    EXPECT_EQ(static_cast<int>(wave->format.size()), c.formatSize);
    EXPECT_EQ(wave->samples, c.samples);
    const std::optional<WaveFormat> f = DecodeWaveFormat(wave->format);
    ASSERT_TRUE(f);
    // For example, the extensible case gives 40 - 18 = 22.
    EXPECT_EQ(f->extraSize, c.formatSize - 18);
  }
}

TEST(WaveReader, FormatFieldsAndExtraBytesSurvive) {
  const Bytes ext = Extensible22();
  const std::optional<WaveData> wave =
      ParseWaveFile(RiffWave(Concat({RiffChunk("fmt ", ext), RiffChunk("data", Bytes(8, 0))})));
  ASSERT_TRUE(wave);
  // The whole chunk body comes through unchanged: tag, fields, extra size and extra bytes.
  EXPECT_EQ(wave->format, ext);
  const WaveFormat f = *DecodeWaveFormat(wave->format);
  EXPECT_EQ(f.tag, 0xFFFE);
  EXPECT_EQ(f.channels, 2);
  EXPECT_EQ(f.sampleRate, 44100);
  EXPECT_EQ(f.blockAlign, 4);
  EXPECT_EQ(f.bitsPerSample, 16);
  EXPECT_EQ(f.extraSize, 22);
}

// The program's embedded sounds: a 44-byte canonical header, then the samples.
TEST(WaveReader, CanonicalHeaderOfEmbeddedSounds) {
  const Bytes samples = Samples16({5, 6, 7});
  const Bytes good = SimpleWave(1, 22050, 16, samples);
  // 44 = 12 for the RIFF header, 8 + 16 for "fmt ", and 8 for the data chunk's header.
  ASSERT_EQ(good.size(), 44u + samples.size());

  const std::optional<WaveData> wave = ParseCanonicalWave(good);
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->samples, samples);
  const WaveFormat f = *DecodeWaveFormat(wave->format);
  EXPECT_EQ(f.sampleRate, 22050);
  EXPECT_EQ(f.channels, 1);
  EXPECT_EQ(f.bitsPerSample, 16);
  EXPECT_EQ(f.extraSize, 0);

  Bytes lying = good;
  // Bytes 40 to 43 hold the data chunk's size, which was 6; setting its low byte to 0xFF claims
  // 255.
  lying[40] = 0xFF;  // more samples than there are
  EXPECT_FALSE(ParseCanonicalWave(lying));
  // One byte short of the header.
  EXPECT_FALSE(ParseCanonicalWave(Bytes(good.begin(), good.begin() + 43)));
  // Trailing bytes beyond the stated size are not samples.
  Bytes longer = Concat({good, Bytes(6, 1)});
  // Only the six bytes the header states are taken.
  EXPECT_EQ(ParseCanonicalWave(longer)->samples, samples);
}

// Every cut and many corruptions of a valid file: the reader must never read outside the file
// (run under AddressSanitizer), and whatever it accepts must be consistent.
TEST(WaveReader, SurvivesTruncationAndCorruption) {
  // The file has a padded odd LIST chunk, a tag-3 format whose extra size of 3 makes its body 21
  // bytes (padded), and 9 odd data bytes (padded).
  const Bytes valid =
      RiffWave(Concat({RiffChunk("LIST", Bytes{'I', 'N', 'F', 'O', 'x'}),
                       RiffChunk("fmt ", Concat({PcmFormat(2, 11025, 8, 3), Bytes{3, 0, 1, 2, 3}})),
                       RiffChunk("data", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9})}));
  ASSERT_TRUE(ParseWaveFile(valid));

  // The RIFF size counts the final pad byte, so each prefix, even one missing only that byte, is
  // shorter than its form says and must be refused.
  for (std::size_t n = 0; n < valid.size(); ++n) {
    // Heap copies of exactly n bytes, so a read past the end is caught.
    const Bytes cut(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(ParseWaveFile(cut)) << "cut to " << n;
    // The canonical result is ignored here; the call only has to stay inside the buffer.
    ParseCanonicalWave(cut);
  }

  auto checkConsistent = [&](const Bytes& file) {
    const std::optional<WaveData> wave = ParseWaveFile(file);
    if (wave) {
      ASSERT_GE(wave->format.size(), 18u);
      // The format length must equal 18 plus the little-endian extra size at offsets 16 and 17.
      EXPECT_EQ(wave->format.size(), 18u + (wave->format[16] | wave->format[17] << 8));
      EXPECT_LE(wave->samples.size() + wave->format.size(), file.size());
    }
    const std::optional<WaveData> canonical = ParseCanonicalWave(file);
    if (canonical) {
      EXPECT_LE(canonical->samples.size() + 44, file.size());
    }
  };
  // Each byte in turn is set to each of six boundary values.
  for (std::size_t i = 0; i < valid.size(); ++i) {
    for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
      Bytes m = valid;
      m[i] = value;
      checkConsistent(m);
    }
  }
  // The fixed seed makes every round repeat exactly.
  std::mt19937 random(20240611);
  for (int round = 0; round < 20000; ++round) {
    Bytes m = valid;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) m[random() % m.size()] = static_cast<std::uint8_t>(random());
    // Cutting to anywhere from 0 to the full length also covers truncation of corrupted files.
    m.resize(random() % (m.size() + 1));
    checkConsistent(m);
  }
}

}  // namespace
