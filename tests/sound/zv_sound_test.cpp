// Sound effects through the game's interface: loading into slots, the copies and their
// selectors, what reaches the audio device, and the errors.
#include "platform/sound/zv_sound.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/sound/zv_sound_device.h"
#include "sound_fixture.h"
#include "support/unreadable_files.h"

namespace {

// 22050 Hz mono: the device runs at 44100, so each sample is heard on two frames (the second
// halfway to the next sample).
Bytes ShotSamples() {
  // Six samples rising by 2000 each, so the halfway frames between them come out as 2000, 4000 and
  // so on.
  return Samples16({1000, 3000, 5000, 7000, 9000, 11000});
}
Bytes ShotWave() {
  // One channel at 22050 Hz with 16 bits per sample, so each value above is one sample of the
  // sound.
  return SimpleWave(1, 22050, 16, ShotSamples());
}

// Keeps the even-indexed values of interleaved stereo output, which are the left side of each
// frame; {a, b, c, d} gives {a, c}.
std::vector<std::int16_t> Left(const std::vector<std::int16_t>& stereo) {
  std::vector<std::int16_t> out;
  for (std::size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

// Asks the mixer about the voice handle that the slot stores for that copy.
bool CopyPlaying(int slot, int copy) {
  return SoundMixer()->IsPlaying(SoundSlots[slot].buffers[copy]);
}

class EffectsTest : public SoundTest {};

// Loads fill slots in call order from 0. A one-copy slot gets effectState -1 and keeps its load
// name and the file's own rate. Slots after the last load stay unloaded.
TEST_F(EffectsTest, LoadsFromTheFileBesideTheProgramInSlotOrder) {
  OpenScreen();
  ASSERT_EQ(SoundEnabled, 1);
  WriteBeside("SOUND/SHOT.WAV", ShotWave());
  WriteBeside("SOUND/BOM.WAV", SimpleWave(2, 11025, 8, Bytes(100, 0x80)));
  EXPECT_EQ(zvSound::LoadObject("SOUND/SHOT.WAV", 1), 0);
  EXPECT_EQ(zvSound::LoadObject("SOUND/BOM.WAV", 1), 1);
  EXPECT_TRUE(Boxes().empty());

  const SoundSlot& shot = SoundSlots[0];
  EXPECT_EQ(shot.loaded, 1);
  EXPECT_EQ(shot.copyCount, 1);
  EXPECT_EQ(shot.effectState, -1);
  EXPECT_EQ(shot.originalFrequency, 22050);
  EXPECT_EQ(shot.frequency[0], 22050);
  EXPECT_STREQ(shot.name, "SOUND/SHOT.WAV");
  EXPECT_EQ(SoundSlots[1].originalFrequency, 11025);
  EXPECT_EQ(SoundSlots[2].loaded, 0);
}

TEST_F(EffectsTest, PlayedSoundReachesTheDeviceFromItsFirstSample) {
  OpenScreen();
  WriteBeside("SOUND/SHOT.WAV", ShotWave());
  const int shot = zvSound::LoadObject("SOUND/SHOT.WAV", 1);
  // Before anything is played, the device is fed silence.
  EXPECT_EQ(Left(host.PullAudio(4)), (std::vector<std::int16_t>{0, 0, 0, 0}));
  zvSound::Play(shot, -1);
  const std::vector<std::int16_t> out = host.PullAudio(14);
  // Six samples make twelve frames: each sample, then the midpoint to the next one, e.g. (1000 +
  // 3000) / 2 = 2000. The last sample has no successor, so it is repeated. After that the output
  // is silence again.
  EXPECT_EQ(Left(out), (std::vector<std::int16_t>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000,
                                                  9000, 10000, 11000, 11000, 0, 0}));
  // Index 1 is the right side of the first frame.
  EXPECT_EQ(out[1], 1000) << "the centre plays on both sides";

  // With one copy, playing again cuts the sound off and starts it over.
  zvSound::Play(shot, -1);
  // Had the copy not restarted, these frames would continue from where the last pull stopped
  // instead of starting at 1000 again.
  EXPECT_EQ(Left(host.PullAudio(3)), (std::vector<std::int16_t>{1000, 2000, 3000}));
  zvSound::Play(shot, -1);
  EXPECT_EQ(Left(host.PullAudio(3)), (std::vector<std::int16_t>{1000, 2000, 3000}));
}

TEST_F(EffectsTest, CopiesTakeTurnsAndOverlap) {
  OpenScreen();
  WriteBeside("A.WAV", SimpleWave(1, 22050, 16, Samples16({1000, 1000, 1000, 1000})));
  const int slot = zvSound::LoadObject("A.WAV", 3);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(SoundSlots[slot].copyCount, 3);
  // Three copies give effectState 0, where a one-copy slot gets -1.
  EXPECT_EQ(SoundSlots[slot].effectState, 0);

  // nextCopy advances by one per play and wraps at copyCount. The fourth play therefore restarts
  // copy 0 and leaves the turn on copy 1.
  const int expectedNext[] = {1, 2, 0, 1};
  for (int play = 0; play < 4; ++play) {
    zvSound::Play(slot, -1);
    EXPECT_EQ(SoundSlots[slot].nextCopy, expectedNext[play]);
  }
  EXPECT_TRUE(CopyPlaying(slot, 0) && CopyPlaying(slot, 1) && CopyPlaying(slot, 2));
  // Three copies at once sound three times as loud.
  EXPECT_EQ(host.PullAudio(1)[0], 3000);

  // A copy chosen by number leaves the turn alone.
  host.PullAudio(100);
  // After the long pull every copy has run out. Only copy 2 starts, and nextCopy keeps the 1 left
  // by the turns above.
  zvSound::Play(slot, 2);
  EXPECT_TRUE(CopyPlaying(slot, 2));
  EXPECT_FALSE(CopyPlaying(slot, 0));
  EXPECT_EQ(SoundSlots[slot].nextCopy, 1);
}

TEST_F(EffectsTest, SelectorMinusTwoResetsTheCopiesOfASeveralCopySlot) {
  OpenScreen();
  WriteBeside("A.WAV", ShotWave());
  WriteBeside("B.WAV", ShotWave());
  const int several = zvSound::LoadObject("A.WAV", 2);
  const int single = zvSound::LoadObject("B.WAV", -3);  // a negative mix: three copies, one kind
  ASSERT_EQ(SoundSlots[single].copyCount, 3);
  ASSERT_EQ(SoundSlots[single].effectState, -1);

  // Something has changed every copy (as a game could through the mixer).
  for (int slot : {several, single}) {
    // Both the mixer voice and the slot's recorded values are changed, so the reset can be checked
    // on each side.
    for (int c = 0; c < SoundSlots[slot].copyCount; ++c) {
      const int voice = SoundSlots[slot].buffers[c];
      SoundMixer()->SetVolume(voice, -2000);
      SoundMixer()->SetPan(voice, 3000);
      SoundMixer()->SetFrequency(voice, 8000);
      SoundSlots[slot].volume[c] = -2000;
      SoundSlots[slot].pan[c] = 3000;
      SoundSlots[slot].frequency[c] = 8000;
    }
  }
  // On this two-copy slot, selector -2 sets every copy's volume and pan to 0 and its frequency to
  // originalFrequency, in the slot and in the mixer, and effectState becomes 1.
  zvSound::Play(several, -2);
  EXPECT_EQ(SoundSlots[several].effectState, 1);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(SoundSlots[several].volume[c], 0);
    EXPECT_EQ(SoundSlots[several].pan[c], 0);
    EXPECT_EQ(SoundSlots[several].frequency[c], 22050);
    EXPECT_EQ(SoundMixer()->Frequency(SoundSlots[several].buffers[c]), 22050);
  }
  // 1000 then 2000 is one copy at its own rate. Two copies would sum to 2000 on the first frame,
  // and the 8000 rate would not give 2000 on the second.
  EXPECT_EQ(Left(host.PullAudio(2)), (std::vector<std::int16_t>{1000, 2000}));

  // A slot loaded as one kind keeps what was set.
  zvSound::Play(single, -2);
  // For the slot loaded with a negative mix, -2 changes no setting and effectState stays -1. Yet
  // nextCopy moves from 0 to 1, so a copy was still taken by turn.
  EXPECT_EQ(SoundSlots[single].effectState, -1);
  EXPECT_EQ(SoundSlots[single].volume[0], -2000);
  EXPECT_EQ(SoundMixer()->Frequency(SoundSlots[single].buffers[0]), 8000);
  EXPECT_EQ(SoundSlots[single].nextCopy, 1);
}

TEST_F(EffectsTest, ResetsChooseCopiesBySelector) {
  OpenScreen();
  WriteBeside("A.WAV", ShotWave());
  const int slot = zvSound::LoadObject("A.WAV", 4);
  auto setAll = [&] {
    for (int c = 0; c < 4; ++c) SoundSlots[slot].pan[c] = 500;
  };
  struct Case {
    int selector;
    std::vector<int> reset;
  } cases[] = {{2, {2}}, {-2, {1}}, {-1, {0, 1, 2, 3}}, {-7, {0, 1, 2, 3}}, {4, {}}, {99, {}}};
  // Set by hand so that the -2 case has a known copy to pick.
  SoundSlots[slot].nextCopy = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    // Every case starts from pan 500 on all copies, so a reset shows as 0.
    setAll();
    zvSound::ResetPan(slot, c.selector);
    for (int copy = 0; copy < 4; ++copy) {
      const bool wasReset = std::find(c.reset.begin(), c.reset.end(), copy) != c.reset.end();
      EXPECT_EQ(SoundSlots[slot].pan[copy], wasReset ? 0 : 500) << copy;
    }
  }
}

TEST_F(EffectsTest, CallsNamingNoLoadedCopyDoNothing) {
  OpenScreen();
  WriteBeside("A.WAV", ShotWave());
  const int slot = zvSound::LoadObject("A.WAV", 1);
  const int failed = zvSound::LoadObject("MISSING.WAV", 1);
  ASSERT_EQ(failed, -1);
  // A failed load returns -1. Slot 5 is unloaded, 69 is the last of the 70 slots, and 70 and 1000
  // lie past them. ResetStream gives 0 for each.
  for (int bad : {failed, -5, 5, 69, 70, 1000}) {
    zvSound::Play(bad, -1);
    zvSound::Play(bad, 0);
    zvSound::ResetPan(bad, -1);
    zvSound::ResetFrequency(bad, 0);
    zvSound::ResetVolume(bad, -2);
    EXPECT_EQ(zvSound::ResetStream(bad), 0);
  }
  // Copy numbers at or past copyCount are ignored, so nothing sounds.
  zvSound::Play(slot, 1);  // the slot has one copy
  zvSound::Play(slot, 10);
  EXPECT_FALSE(CopyPlaying(slot, 0));
  EXPECT_EQ(Left(host.PullAudio(2)), (std::vector<std::int16_t>{0, 0}));
}

TEST_F(EffectsTest, ALoadAskingForNoCopiesGetsOne) {
  OpenScreen();
  WriteBeside("A.WAV", ShotWave());
  const int slot = zvSound::LoadObject("A.WAV", 0);
  ASSERT_EQ(slot, 0);
  EXPECT_EQ(SoundSlots[slot].copyCount, 1);
  zvSound::Play(slot, -1);
  // The second play wraps nextCopy back to 0 and restarts the same copy. The first frame is
  // therefore 1000, not the 2000 of two overlapping copies.
  zvSound::Play(slot, -1);
  EXPECT_EQ(SoundSlots[slot].nextCopy, 0);
  EXPECT_EQ(host.PullAudio(1)[0], 1000);
}

TEST_F(EffectsTest, FallsBackToTheProgramsOwnSound) {
  OpenScreen();
  // With embedded resources off, only the resources added here can be found.
  host.UseEmbeddedResources(false);
  const Bytes canonical = SimpleWave(1, 22050, 16, Samples16({4000, 4000}));
  host.AddResource("SOUND/SHOT.WAV", "WAVE", canonical);
  // No file of this name exists beside the program, so the RCDATA resource is what fills slot 1.
  host.AddResource("SOUND/BOM.WAV", "RCDATA", canonical);
  // A file whose format chunk is too short is not read; its resource is.
  WriteBeside("SOUND/SHOT.WAV",
              RiffWave(Concat({RiffChunk("fmt ", Bytes(14, 1)), RiffChunk("data", Bytes(8, 0))})));
  // The file's 14-byte format chunk is rejected without a box, and the slot is filled from the
  // resource, heard below as 4000.
  EXPECT_EQ(zvSound::LoadObject("SOUND/SHOT.WAV", 1), 0);
  EXPECT_EQ(zvSound::LoadObject("SOUND/BOM.WAV", 1), 1);
  EXPECT_TRUE(Boxes().empty());
  zvSound::Play(0, -1);
  EXPECT_EQ(host.PullAudio(1)[0], 4000);
  host.PullAudio(10);

  // The file beside the program comes first.
  WriteBeside("SOUND/OTHER.WAV", SimpleWave(1, 22050, 16, Samples16({-500})));
  host.AddResource("SOUND/OTHER.WAV", "WAVE", canonical);
  const int other = zvSound::LoadObject("SOUND/OTHER.WAV", 1);
  zvSound::Play(other, -1);
  // -500 is the file's sample, not the resource's 4000.
  EXPECT_EQ(host.PullAudio(1)[0], -500);
}

TEST_F(EffectsTest, ASoundFileThatCannotBeReadIsTakenForAMissingOne) {
  OpenScreen();
  host.UseEmbeddedResources(false);
  host.AddResource("SOUND/SHOT.WAV", "WAVE", SimpleWave(1, 22050, 16, Samples16({4000, 4000})));
  // Each unreadable kind is tried on the same path, and the resource must fill a slot each time
  // with no box.
  for (const zvtest::UnreadableCase& c : zvtest::kUnreadableCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(zvtest::MakeUnreadable(folder + "SOUND/SHOT.WAV", c.kind));
    const int slot = zvSound::LoadObject("SOUND/SHOT.WAV", 1);
    ASSERT_GE(slot, 0);
    EXPECT_TRUE(Boxes().empty());
    zvSound::Play(slot, -1);
    EXPECT_EQ(host.PullAudio(1)[0], 4000);
    host.PullAudio(10);
  }
}

TEST_F(EffectsTest, ErrorsShowTheirBoxAndReturnMinusOne) {
  OpenScreen();
  host.UseEmbeddedResources(false);
  WriteBeside("A.WAV", ShotWave());
  // 24-bit samples: this wave gets the buffer-creation error.
  WriteBeside("DEEP.WAV", SimpleWave(1, 22050, 24, Bytes(30, 1)));
  const std::string longName = "SOUND/" + std::string(25, 'X') + ".WAV";  // 35 characters
  WriteBeside(longName, ShotWave());
  struct Case {
    std::string name;
    int mix;
    const char* message;
    bool takesSlot;
  } cases[] = {
      {"A.WAV", 11, "ミックス数が多過ぎます", false},
      {"A.WAV", -11, "ミックス数が多過ぎます", false},
      {"NONE.WAV", 1, "WAVEリソースが見つかりません", false},
      {"DEEP.WAV", 1, "サウンドバッファが生成できません", false},
      {longName, 1, "ファイル名またはリソース名が長すぎます", true},
  };
  // Counts the slots used so far; a case that takes no slot leaves the next load of A.WAV right
  // after the previous one.
  int slotsTaken = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.ClearErrorBoxes();
    // Each error returns -1 and shows exactly one box, prefixed with the function name.
    EXPECT_EQ(zvSound::LoadObject(c.name.c_str(), c.mix), -1);
    EXPECT_EQ(Boxes(),
              (std::vector<std::string>{std::string("zvSound::LoadObject : ") + c.message}));
    // Trace: the first four cases leave slots 0 to 3 to the loads of A.WAV. The long name then
    // takes slot 4, so A.WAV lands in slot 5.
    slotsTaken += c.takesSlot;
    EXPECT_EQ(zvSound::LoadObject("A.WAV", 1), slotsTaken) << "the next free slot";
    ++slotsTaken;
  }
  // The name that was too long still loaded its sound into the slot it took.
  EXPECT_EQ(SoundSlots[4].loaded, 1);
  // The slot holds the sound but keeps an empty name.
  EXPECT_STREQ(SoundSlots[4].name, "");
  // 30 characters are fine.
  const std::string thirty = std::string(24, 'Y') + ".WAV..";
  WriteBeside(thirty, ShotWave());
  host.ClearErrorBoxes();
  EXPECT_GE(zvSound::LoadObject(thirty.c_str(), 1), 0);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(EffectsTest, TheSeventyFirstLoadFindsNoSlot) {
  OpenScreen();
  WriteBeside("A.WAV", ShotWave());
  // Slots are numbered 0 to 69.
  for (int i = 0; i < 70; ++i) ASSERT_EQ(zvSound::LoadObject("A.WAV", 1), i);
  EXPECT_EQ(zvSound::LoadObject("A.WAV", 1), -1);
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{"zvSound::LoadObject : オブジェクト数が多過ぎます"}));
}

TEST_F(EffectsTest, WithoutASoundDeviceEverythingIsSilentAndQuiet) {
  // The device is made unavailable before the screen opens, so opening finds none.
  host.SetAudioAvailable(false);
  testing::internal::CaptureStderr();
  OpenScreen();
  EXPECT_EQ(SoundEnabled, 0);
  // The player is told, once, although the device is looked for again.
  zvSound::Init();
  // Only one line reaches stderr, across the opening and the second Init.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "no sound device: the game plays without sound\n");
  WriteBeside("A.WAV", ShotWave());
  // Loads return -1, and the check at the end shows they raise no box.
  EXPECT_EQ(zvSound::LoadObject("A.WAV", 1), -1);
  EXPECT_EQ(zvSound::LoadObject("A.WAV", 50), -1);
  zvSound::Play(0, -1);
  zvSound::Play(-1, -1);
  zvSound::ResetVolume(0, -1);
  EXPECT_EQ(zvSound::ResetStream(0), 0);
  zvSound::ReleaseAll();
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(SoundMixer(), nullptr);
}

TEST_F(EffectsTest, ReleaseAllClosesTheDeviceAndLaterCallsDoNothing) {
  OpenScreen();
  WriteBeside("A.WAV", ShotWave());
  const int slot = zvSound::LoadObject("A.WAV", 2);
  zvSound::Play(slot, -1);
  ASSERT_TRUE(host.AudioOpen());
  zvSound::ReleaseAll();
  EXPECT_FALSE(host.AudioOpen());
  EXPECT_EQ(SoundEnabled, 0);
  // Released copies have their voice handles set to -1.
  EXPECT_EQ(SoundSlots[slot].buffers[0], -1);
  EXPECT_EQ(SoundSlots[slot].buffers[1], -1);
  // After release, a second Play and ReleaseAll must return without a box.
  zvSound::Play(slot, -1);
  zvSound::ReleaseAll();
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(EffectsTest, StreamRefillsTheFirstCopyFromItsFile) {
  OpenScreen();
  WriteBeside("A.WAV", ShotWave());
  const int slot = zvSound::LoadObject("A.WAV", 1);
  SoundStream& stream = SoundSlots[slot].stream;

  // The stream names its pack by full path, copied into the fixed-size fileName buffer; NOPE.PAK
  // does not exist.
  std::snprintf(stream.fileName, sizeof stream.fileName, "%s", (folder + "NOPE.PAK").c_str());
  EXPECT_EQ(zvSound::ResetStream(slot), 0);
  EXPECT_EQ(
      Boxes(),
      (std::vector<std::string>{"zvSound::ResetStream : パックファイル名が指定されていません"}));

  // Bytes 4 to 7 of the pack hold two new samples; asking for more than the copy holds is cut.
  WriteBeside("DATA.PAK", Concat({Bytes(4, 0xEE), Samples16({-100, -300}), Bytes(40, 0)}));
  std::snprintf(stream.fileName, sizeof stream.fileName, "%s", (folder + "DATA.PAK").c_str());
  stream.offset = 4;
  stream.byteCount = 4;
  // Reading 4 bytes at offset 4 returns 1, records 4 bytes loaded and leaves the file position at
  // 4 + 4 = 8.
  EXPECT_EQ(zvSound::ResetStream(slot), 1);
  EXPECT_EQ(stream.bytesLoaded, 4);
  EXPECT_EQ(stream.filePosition, 8);
  zvSound::Play(slot, 0);
  // Only the first two samples of copy 0 are replaced. The fourth frame is the midpoint of -300
  // and the untouched third sample: (-300 + 5000) / 2 = 2350.
  EXPECT_EQ(Left(host.PullAudio(4)), (std::vector<std::int16_t>{-100, -200, -300, 2350}));

  stream.offset = 0;
  stream.byteCount = 1000;
  // 1000 bytes is more than the copy's 12 bytes, and the call still succeeds.
  EXPECT_EQ(zvSound::ResetStream(slot), 1);

  // An active stream is refilled when its copy is played, and the copy then loops.
  stream.active = 1;
  stream.offset = 4;
  // Twelve bytes from offset 4 are -100 and -300 followed by four zero samples.
  stream.byteCount = 12;
  zvSound::Play(slot, 0);
  const std::vector<std::int16_t> looped = Left(host.PullAudio(26));
  EXPECT_EQ(looped[0], -100);
  EXPECT_EQ(looped[12], -100) << "six samples heard on twelve frames, then again";
  EXPECT_EQ(looped[24], -100);
  // Cleared so that later plays of the copy do not refill it.
  stream.active = 0;

  host.ClearErrorBoxes();
  stream.offset = -5;
  // A negative offset fails with a box different from the missing-pack one.
  EXPECT_EQ(zvSound::ResetStream(slot), 0);
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{"zvSound::ResetStream : ストリーミング再生できません"}));
}

TEST_F(EffectsTest, AStreamFileThatCannotBeReadIsTakenForAMissingOne) {
  OpenScreen();
  WriteBeside("A.WAV", ShotWave());
  const int slot = zvSound::LoadObject("A.WAV", 1);
  SoundStream& stream = SoundSlots[slot].stream;
  const std::string path = folder + "STREAM.PAK";
  std::snprintf(stream.fileName, sizeof stream.fileName, "%s", path.c_str());
  stream.byteCount = 4;
  for (const zvtest::UnreadableCase& c : zvtest::kUnreadableCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(zvtest::MakeUnreadable(path, c.kind));
    host.ClearErrorBoxes();
    // Stops at the first case that is read as a file: a FIFO would hold the read for ever.
    ASSERT_EQ(zvSound::ResetStream(slot), 0);
    // Every unreadable kind shows the same box as a missing pack.
    EXPECT_EQ(
        Boxes(),
        (std::vector<std::string>{"zvSound::ResetStream : パックファイル名が指定されていません"}));
  }
  // The copy still plays its own samples.
  zvSound::Play(slot, 0);
  // The failed refills left the copy's own samples in place: 1000, then the midpoint 2000.
  EXPECT_EQ(Left(host.PullAudio(2)), (std::vector<std::int16_t>{1000, 2000}));
}

}  // namespace
