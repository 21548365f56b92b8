// The real program where SDL can open no sound device: it says so once on standard error, with
// SDL's reason, shows no box, and plays on in silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "program_process.h"
#include "screen_match.h"
#include "xvfb_server.h"

namespace {

namespace fs = std::filesystem;

TEST(NoSoundDeviceTest, TheGameSaysOnceThatItPlaysWithoutSoundAndPlaysOn) {
  ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
  const fs::path folder = BuildFolder();
  const auto title = ReadPicture(folder / "IMAGE/TITLEC.BMP");
  ASSERT_TRUE(title) << "the generated pictures lie beside the program";
  char tmpl[] = "/tmp/zv-no-sound-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path errors = fs::path(tmpl) / "stderr";
  {
    // A driver that does not exist, as on a machine with no sound card.
    ProgramProcess program(folder / "zorvant", {{"SDL_AUDIODRIVER", "nonexistent"}},
                           {{}, "", errors.string()});
    ASSERT_TRUE(program.Started());
    const std::optional<ProgramWindow> window = FindProgramWindow("ZORVANT SHOOTING GAME");
    ASSERT_TRUE(window) << "the program's window did not appear";
    ASSERT_EQ(StartStage1FromTitle(*window, *title), "");
    // Stage 1, whose tune the game would play from its first frame, scrolls on.
    Screenshot shot, before;
    ASSERT_TRUE(TakeScreenshot(before));
    EXPECT_TRUE(WaitUntil([&] { return TakeScreenshot(shot) && shot.pixels != before.pixels; }))
        << "the stage's frames did not go on";
    EXPECT_FALSE(program.Ended());
  }
  std::ifstream in(errors);
  const std::string said{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  fs::remove_all(tmpl);
  const std::string head = "no sound device (", tail = "): the game plays without sound\n";
  EXPECT_TRUE(said.size() > head.size() + tail.size() && said.starts_with(head) &&
              said.ends_with(tail) && said.find('\n') == said.size() - 1)
      << "said: " << said;
}

}  // namespace
