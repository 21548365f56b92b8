/*
 * Gives each test a fresh program: SetUp makes the fixture's host current, resets the platform and
 * fake-game state, and creates a new temporary folder that the host takes as the program's folder.
 * TearDown shuts the system down, detaches the host and deletes that folder. WriteBeside writes
 * into the folder and Boxes reads from the host, so both rely on SetUp having run.
 */
#include "sound_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/system/message_queue.h"
#include "platform/system/zv_system.h"
#include "support/fake_game.h"

void SoundTest::SetUp() {
  zv::SetCurrentHost(&host);
  ResetPlatformState();
  ResetFakeGame();
  std::string tmpl = (std::filesystem::temp_directory_path() / "zv-sound-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so the string must stay writable; if it fails, the
  // ASSERT ends SetUp early.
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  folder = tmpl + "/";
  host.SetExeFolder(folder);
}

void SoundTest::TearDown() {
  // The system is shut down while the host is still current; only after that is the host detached.
  zvSystem::Shutdown();
  zv::SetCurrentHost(nullptr);
  std::filesystem::remove_all(folder);
}

void SoundTest::OpenScreen() {
  ASSERT_EQ(zvDraw::Screen(360, 600, 1), 1);
  zvDraw::SetViewRect(0, 0, 360, 600);
  ClearAppMessages();
}

void SoundTest::WriteBeside(const std::string& name, const Bytes& bytes) {
  const std::filesystem::path path = folder + name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> SoundTest::Boxes() const {
  std::vector<std::string> out;
  for (const auto& box : host.ErrorBoxes()) {
    // Every box is expected to carry this same title, and only the text is returned.
    EXPECT_EQ(box.title, "エラー発生");
    out.push_back(box.text);
  }
  return out;
}
