#pragma once
// A fresh program on the headless host for each test, its screen set up the way the game
// does it (which starts the sound, the music and the font list), with a temporary folder as
// the program's folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/script_host.h"
#include "riff_builder.h"

class SoundTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets up the screen (360 x 600) as the game's loading does.
  void OpenScreen();
  // Writes a file beside the program (the name may hold folders).
  void WriteBeside(const std::string& name, const Bytes& bytes);
  // The error boxes shown so far, as "caption : message".
  std::vector<std::string> Boxes() const;

  zv::ScriptHost host;
  std::string folder;
};
