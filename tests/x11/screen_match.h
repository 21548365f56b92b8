#pragma once
// The program's window on the virtual screen, and how much of one of its own pictures shows
// there unchanged: how a test sees what the program has put on the screen.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/media/pictures/bmp_reader.h"
#include "xvfb_server.h"

struct ProgramWindow {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
};

// The visible window with this title and its place on the screen, once it shows.
std::optional<ProgramWindow> FindProgramWindow(const std::string& title);

// A picture file, decoded.
std::optional<zv::Picture> ReadPicture(const std::filesystem::path& path);

// The share of the picture's opaque pixels (black is transparent) in the source rectangle
// [srcLeft, srcRight) x [srcTop, srcBottom) found unchanged on the screen, with the rectangle's
// top-left corner at (left, top) of the window.
double Match(const Screenshot& shot, const ProgramWindow& w, const zv::Picture& pic, int srcLeft,
             int srcTop, int srcRight, int srcBottom, int left, int top);

// From the title to stage 1, as a player goes: waits for the title picture (360 x 480 at y 60)
// to show once the program has loaded, then holds Enter until stage 1 has dissolved it away.
// Empty when it got there, else what did not happen.
std::string StartStage1FromTitle(const ProgramWindow& w, const zv::Picture& title);
