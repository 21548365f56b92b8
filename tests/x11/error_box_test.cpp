// The real program held in its error box at start-up (a sound of 24-bit samples, which the
// mixer cannot play, brings it up).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "program_process.h"
#include "shown_windows.h"
#include "sound/riff_builder.h"
#include "xvfb_server.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kBoxTitle = "エラー発生";

bool BoxShown() {
  for (const ShownWindow& w : ShownWindows())
    if (w.title == kBoxTitle) return true;
  return false;
}

class ErrorBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
    char folderName[] = "/tmp/zv-box-XXXXXX";
    ASSERT_NE(mkdtemp(folderName), nullptr);
    folder_ = folderName;
    fs::copy_file(BuildFolder() / "zorvant", folder_ / "zorvant");
    fs::create_directory(folder_ / "SOUND");
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path UnplayableSound() const { return folder_ / "SOUND" / "SHOT.WAV"; }
  void PutUnplayableSound() const {
    const Bytes wave = SimpleWave(1, 22050, 24, Bytes(3 * 2205, 0));
    std::ofstream(UnplayableSound(), std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()),
               static_cast<std::streamsize>(wave.size()));
  }

  std::unique_ptr<ProgramProcess> Start(const SharedRuntimeFolder* shared) {
    ProgramSetup setup;
    setup.shared = shared;
    return std::make_unique<ProgramProcess>(
        folder_ / "zorvant",
        std::vector<std::pair<std::string, std::string>>{{"SDL_AUDIODRIVER", "dummy"}}, setup);
  }

  // Waits for the program's window and its box; false when it ended first.
  static bool ShowsItsBox(ProgramProcess& program) {
    return WaitUntil(
               [&] { return program.Ended() || (ShowsWindowOf(program.Pid()) && BoxShown()); }) &&
           !program.Ended();
  }

  fs::path folder_;
};

// An end request ends the program at once, and so does force: either way the box and the
// window go with it, and a copy started where it ran, now with nothing to complain about, runs.
TEST_F(ErrorBoxTest, AProgramShowingItsBoxEndsAndLeavesNothingBehind) {
  for (const int signal : {SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal == SIGTERM ? "an end request" : "killed");
    PutUnplayableSound();
    const SharedRuntimeFolder shared;
    const auto first = Start(&shared);
    ASSERT_TRUE(ShowsItsBox(*first)) << "no error box";
    kill(first->Pid(), signal);
    ASSERT_TRUE(first->WaitForExit(kProgramHangLimit)) << "the program stayed in its box";

    fs::remove(UnplayableSound());
    const auto later = Start(&shared);
    ASSERT_TRUE(WaitUntil([&] { return later->Ended() || ShowsWindowOf(later->Pid()); }));
    ASSERT_FALSE(later->Ended()) << "the later copy was sent away";
    EXPECT_TRUE(WaitUntil([&] { return !BoxShown() && !ShowsWindowOf(first->Pid()); }))
        << "the box or the window stayed";
  }
}

}  // namespace
