// The synthesizer library is there but every call of it fails: this suite finds, before the
// installed one, a library of the same name whose every function gives 0
// (stand_in_library/failing_synth.cpp).
#include <gtest/gtest.h>

#include <string>

#include "platform/sound/zv_sound.h"
#include "platform/sound/zv_sound_device.h"
#include "sound/smf_builder.h"
#include "sound/sound_fixture.h"

namespace {

class FailingSynthTest : public SoundTest {
 protected:
  void TearDown() override {
    SetMusicSynthMaker(nullptr);
    SoundTest::TearDown();
  }
};

// The game plays on in silence; the player is told which library failed, once, however often
// the synthesizer is made again.
TEST_F(FailingSynthTest, ALibraryWhoseCallsFailIsNamedOnce) {
  // Two seconds long.
  WriteBeside(
      "MIDI/MBGM15.MID",
      Smf(0, 96,
          {Track(Concat({Ev(0, {0x90, 72, 110}), Ev(96, {0x80, 72, 0}), EndOfTrack(288)}))}));
  // Never read: the library gives no settings to load it with.
  WriteBeside("GM.SF2", Bytes(4000, 0x42));
  const auto maker = [soundfont = folder + "GM.SF2"](int rate) {
    return MakeSoundfontSynth(rate, soundfont);
  };
  SetMusicSynthMaker(maker);
  testing::internal::CaptureStderr();
  OpenScreen();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  host.PullAudio(22050);
  // The synthesizer is dropped, and made again as the device opens.
  SetMusicSynthMaker(maker);
  zvSound::Init();
  zvSound::PlayMidi("MIDI/MBGM15.MID", 1);
  host.PullAudio(22050);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            std::string(ZV_FLUIDSYNTH_SONAME) +
                " cannot make a synthesizer (new_fluid_settings failed): the game plays without "
                "music\n");
  char reply[32] = "";
  SendMciString("status midi mode", reply, sizeof reply);
  EXPECT_STREQ(reply, "playing") << "the tune runs on, unheard";
}

}  // namespace
