/*
 * Holds the current host and gives hosts a default 5-6-5 present: each row is widened into a
 * reused buffer, then presented as 32-bit pixels.
 */
#include "platform/host/host.h"
#include "platform/media/pictures/surface.h"

namespace zv {

Host* gCurrentHost = nullptr;

void SetCurrentHost(Host* host) {
  gCurrentHost = host;
}

void Host::PresentFrame565(const std::uint16_t* pixels, int width, int height, int pitchPixels) {
  widened_.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    WidenRgb565(pixels + static_cast<std::size_t>(y) * pitchPixels,
                widened_.data() + static_cast<std::size_t>(y) * width, width);
  PresentFrame(widened_.data(), width, height, width);
}

}  // namespace zv
