#pragma once
// A fresh program state on the headless host for each test, with the scripted stand-in game.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/script_host.h"
#include "platform/platform_state.h"
#include "support/fake_game.h"

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zv::SetCurrentHost(&host);
    ResetPlatformState();
    ResetFakeGame();
  }
  void TearDown() override;

  // A fresh, empty folder for files beside the program, ending in '/'; removed after the test.
  const std::string& TempFolder();

  // Sets up the screen the way the game does, without the window and loop.
  void OpenScreen(int width = 360, int height = 600);

  zv::ScriptHost host;
  FakeGame& game = TheFakeGame();

 private:
  std::string tempFolder_;
};

// A 24-bit BMP of the given 0x00RRGGBB pixels (rows from the top).
std::vector<std::uint8_t> MakeBmp(int width, int height, const std::vector<std::uint32_t>& pixels);
// An 8-bit run-length picture with a palette of black and white, declaring the given size,
// whose compressed rows are `rle` (the stream is not checked against the size).
std::vector<std::uint8_t> MakeRle8Bmp(int width, int height, const std::vector<std::uint8_t>& rle);
// A picture of one colour.
std::vector<std::uint8_t> MakeSolidBmp(int width, int height, std::uint32_t rgb);

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
