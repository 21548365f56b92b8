// On a display whose X server offers no direct rendering (the virtual server here), the real
// host shows the game's picture on the window's own surface: no OpenGL is loaded for it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/host/sdl_host.h"
#include "xvfb_server.h"

namespace {

// The shared objects mapped into this process whose path holds one of the names.
std::set<std::string> MappedLibraries(const std::vector<std::string>& names) {
  std::set<std::string> found;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    for (const std::string& name : names)
      if (line.find(name) != std::string::npos) found.insert(line.substr(line.rfind(' ') + 1));
  }
  return found;
}

TEST(WindowSurfaceTest, APictureIsShownWithoutOpenGlWhereTheDisplayHasNoGpu) {
  ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
  const std::vector<std::string> gl = {"libGLX", "libGL.so", "libEGL", "libLLVM", "_dri.so"};
  ASSERT_TRUE(MappedLibraries(gl).empty()) << "the test process loads no OpenGL of its own";
  auto host = std::make_unique<zv::SdlHost>();
  ASSERT_TRUE(host->CreateMainWindow("window surface", 360, 600));
  std::vector<std::uint32_t> picture(360 * 600, 0x336699u);
  for (int i = 0; i < 3; ++i) {
    host->WaitVerticalBlank();
    host->PresentFrame(picture.data(), 360, 600, 360);
  }
  EXPECT_EQ(MappedLibraries(gl), std::set<std::string>{});
  Screenshot shot;
  ASSERT_TRUE(TakeScreenshot(shot));
  EXPECT_EQ(shot.At(1024 / 2, 768 / 2), 0x336699u) << "the picture is on the screen";
}

}  // namespace
