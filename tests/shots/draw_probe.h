#pragma once
// A headless screen for drawing tests. Probe pictures are made so that every pixel names its
// own place in the picture: drawing one and reading the back surface tells exactly which part
// of which picture landed where.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "platform/draw/draw_surfaces.h"
#include "platform/draw/zv_draw.h"
#include "platform/host/script_host.h"
#include "platform/platform_state.h"

struct ProbePixel {
  int picture;  // which probe picture (1 to 15)
  int x, y;     // where in it
  bool operator==(const ProbePixel&) const = default;
};

class DrawProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zv::SetCurrentHost(&host_);
    ResetPlatformState();
    ASSERT_EQ(zvDraw::Screen(360, 600, 1), 1);
    zvDraw::SetViewRect(0, 0, 360, 600);
    zvDraw::ClearScreen();
  }
  // The screen and the pictures go with their host, so that no later test finds a screen to
  // draw on without one.
  void TearDown() override {
    ResetPlatformState();
    zv::SetCurrentHost(nullptr);
  }

  // A picture of w x h pixels whose pixel (x, y) reads back as {picture, x, y}. Pictures
  // are at most 1024 wide and 1024 high.
  int MakeProbe(int picture, int w, int h) {
    const int slot = zvDraw::CreateObject(w, h, 1);
    zv::Surface* s = GetSlotSurface(slot);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        s->SetRgb(x, y, static_cast<std::uint32_t>(picture << 20 | x << 10 | y));
      }
    }
    return slot;
  }

  // What was drawn at screen pixel (x, y) since the last clear, if anything.
  static std::optional<ProbePixel> At(int x, int y) {
    const std::uint32_t rgb = GetBackSurface()->GetRgb(x, y);
    if (rgb == 0) return std::nullopt;
    return ProbePixel{static_cast<int>(rgb >> 20), static_cast<int>(rgb >> 10 & 0x3FF),
                      static_cast<int>(rgb & 0x3FF)};
  }

  // Whether anything at all was drawn since the last clear.
  static bool AnythingDrawn() {
    const zv::Surface* s = GetBackSurface();
    for (int y = 0; y < s->height; ++y) {
      for (int x = 0; x < s->width; ++x) {
        if (s->GetRgb(x, y) != 0) return true;
      }
    }
    return false;
  }

 private:
  zv::ScriptHost host_;
};
