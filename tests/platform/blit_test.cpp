// The clipped sprite blits, capture and present.
#include <gtest/gtest.h>

#include "platform/draw_surfaces.h"
#include "platform/platform_state.h"
#include "platform/zv_draw.h"
#include "platform_fixture.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

class BlitTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    host.UseEmbeddedResources(false);
    OpenScreen();
    // A 20x10 picture whose every pixel tells where it came from.
    std::vector<std::uint32_t> px(200);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) px[y * 20 + x] = Coded(x, y);
    host.AddResource("IMAGE/T.BMP", "BITMAP", MakeBmp(20, 10, px));
    slot = zvDraw::LoadObject("IMAGE/T.BMP", 2);
    ASSERT_EQ(slot, 4);
    zvDraw::ClearScreen();
  }
  static std::uint32_t Coded(int x, int y) { return 0x800000u | (x << 8) | (y + 1); }
  std::uint32_t At(int x, int y) { return GetBackSurface()->GetRgb(x, y); }
  int DrawnPixels() {
    int n = 0;
    for (int y = 0; y < ScreenHeight; ++y)
      for (int x = 0; x < ScreenWidth; ++x) n += At(x, y) != 0;
    return n;
  }
  int slot = 0;
};

TEST_F(BlitTest, ClippingToTheViewKeepsTheMatchingPartOfThePicture) {
  zvDraw::SetViewRect(0, 0, 360, 600);
  const struct {
    const char* name;
    int x, y;
    int drawn;                  // pixels drawn
    int firstX, firstY;         // where the first drawn pixel lands ...
    std::uint32_t firstColour;  // ... and which source pixel it shows
  } cases[] = {
      {"whole", 100, 100, 200, 100, 100, Coded(0, 0)},
      {"half outside on the left", -8, 50, 120, 0, 50, Coded(8, 0)},
      {"above the top", 30, -4, 120, 30, 0, Coded(0, 4)},
      {"bottom exactly on the view's bottom", 200, 590, 200, 200, 590, Coded(0, 0)},
      {"one pixel lower: last row cut", 200, 591, 180, 200, 591, Coded(0, 0)},
      {"right part cut", 350, 0, 100, 350, 0, Coded(0, 0)},
      {"parked far outside", -500, 2550, 0, 0, 0, 0},
      {"just left of the view", -20, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zvDraw::ClearScreen();
    zvDraw::DrawObject(c.x, c.y, slot, 0, 0, 20, 10);
    EXPECT_EQ(DrawnPixels(), c.drawn);
    if (c.drawn > 0) EXPECT_EQ(At(c.firstX, c.firstY), c.firstColour);
  }
}

TEST_F(BlitTest, TheViewRectangleIsTheClipOfEveryBlit) {
  zvDraw::SetViewRect(100, 100, 110, 105);
  zvDraw::DrawObject(95, 98, slot, 0, 0, 20, 10);
  EXPECT_EQ(DrawnPixels(), 10 * 5);
  EXPECT_EQ(At(100, 100), Coded(5, 2));
  EXPECT_EQ(At(109, 104), Coded(14, 6));
}

TEST_F(BlitTest, ASubRectangleDrawsOnlyThatPart) {
  zvDraw::DrawObject(10, 20, slot, 5, 2, 9, 5);
  EXPECT_EQ(DrawnPixels(), 4 * 3);
  EXPECT_EQ(At(10, 20), Coded(5, 2));
  EXPECT_EQ(At(13, 22), Coded(8, 4));
}

TEST_F(BlitTest, BlitsThatWouldReadOutsideAPictureDrawNothing) {
  const struct {
    const char* name;
    int slot, l, t, r, b;
  } cases[] = {
      {"slot -1", -1, 0, 0, 20, 10},
      {"slot 500", 500, 0, 0, 20, 10},
      {"slot far beyond", 100000, 0, 0, 20, 10},
      {"slot without a picture", 77, 0, 0, 20, 10},
      {"rectangle wider than the picture", 4, 0, 0, 21, 10},
      {"rectangle taller than the picture", 4, 0, 0, 20, 11},
      {"rectangle left of the picture", 4, -3, 0, 10, 10},
      {"rectangle above the picture", 4, 0, -1, 10, 10},
      {"empty rectangle", 4, 5, 5, 5, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zvDraw::ClearScreen();
    zvDraw::DrawObject(50, 50, c.slot, c.l, c.t, c.r, c.b);
    zvDraw::DrawObjectOpaque(50, 50, c.slot, c.l, c.t, c.r, c.b);
    EXPECT_EQ(DrawnPixels(), 0);
  }
}

TEST_F(BlitTest, AViewLargerThanTheScreenNeverWritesOutsideIt) {
  zvDraw::SetViewRect(-100, -100, 1000, 1000);
  zvDraw::DrawObject(355, 595, slot, 0, 0, 20, 10);
  zvDraw::DrawObject(-5, -5, slot, 0, 0, 20, 10);
  EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(BlitTest, CaptureCopiesTheBackSurfaceIntoASlot) {
  zvDraw::DrawObject(0, 0, slot, 0, 0, 20, 10);
  zvDraw::CaptureScreen(1, 0, 0, 360, 600);
  EXPECT_EQ(GetSlotSurface(1)->GetRgb(19, 9), Coded(19, 9));
  zvDraw::ClearScreen();
  zvDraw::DrawObjectOpaque(100, 100, 1, 0, 0, 20, 10);
  EXPECT_EQ(At(119, 109), Coded(19, 9));
  // Rectangles outside the back surface or larger than the slot copy nothing.
  zvDraw::CaptureScreen(slot, 0, 0, 360, 600);
  EXPECT_EQ(GetSlotSurface(slot)->GetRgb(0, 0), Coded(0, 0));
  zvDraw::CaptureScreen(1, -1, 0, 360, 600);
  zvDraw::CaptureScreen(1, 0, 0, 361, 600);
  zvDraw::CaptureScreen(-1, 0, 0, 10, 10);
  zvDraw::CaptureScreen(500, 0, 0, 10, 10);
  EXPECT_EQ(GetSlotSurface(1)->GetRgb(19, 9), Coded(19, 9));
}

TEST_F(BlitTest, PresentShowsTheBackSurfaceAndWaitsOnlyWithVerticalBlankOn) {
  zvDraw::DrawObject(7, 9, slot, 0, 0, 20, 10);
  zvDraw::SetVSync(0);
  zvDraw::Present();
  EXPECT_EQ(host.Milliseconds(), 0u);
  EXPECT_EQ(host.PixelAt(7, 9), Coded(0, 0));
  EXPECT_EQ(host.PixelAt(6, 9), 0u);
  zvDraw::SetVSync(1);
  zvDraw::Present();
  EXPECT_EQ(host.Milliseconds(), 16u);
  EXPECT_EQ(host.PresentCount(), 2);
  EXPECT_EQ(host.Presents()[0].checksum, host.Presents()[1].checksum);
}

TEST_F(BlitTest, ClearScreenFillsBlack) {
  GetBackSurface()->Fill(zv::ToNative(GetBackSurface()->format, kWhite));
  zvDraw::ClearScreen();
  EXPECT_EQ(DrawnPixels(), 0);
}

}  // namespace
