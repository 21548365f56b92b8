// The clipped sprite blits, capture and present.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/draw/draw_surfaces.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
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
    if (c.drawn > 0) {
      EXPECT_EQ(At(c.firstX, c.firstY), c.firstColour);
    }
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

// A keyed draw after each way a slot's picture or key can change shows the picture as it is
// now: over white, every pixel of the picture but those of its key. The picture is wide enough
// to be drawn by its runs, which the first draw makes.
TEST_F(BlitTest, AKeyedDrawFollowsEveryChangeOfThePicture) {
  constexpr int kW = 40, kH = 6;
  constexpr std::uint32_t kKey = 0x000000, kRed = 0xFF0000;
  // Key on the left, colour on the right; and the other way round.
  auto pattern = [](bool keyOnLeft) {
    std::vector<std::uint32_t> px(kW * kH);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) px[y * kW + x] = (x < kW / 2) == keyOnLeft ? kKey : Coded(x, y);
    return px;
  };
  host.AddResource("IMAGE/L.BMP", "BITMAP", MakeBmp(kW, kH, pattern(true)));
  host.AddResource("IMAGE/R.BMP", "BITMAP", MakeBmp(kW, kH, pattern(false)));
  auto paintBack = [&](bool keyOnLeft) {
    zv::Surface* back = GetBackSurface();
    const std::vector<std::uint32_t> px = pattern(keyOnLeft);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) back->SetRgb(x, y, px[y * kW + x]);
  };
  auto blankSlot = [&] {
    const int blank = zvDraw::CreateObject(kW, kH, 2);
    zv::Surface* s = GetSlotSurface(blank);
    const std::vector<std::uint32_t> px = pattern(true);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) s->SetRgb(x, y, px[y * kW + x]);
    return blank;
  };
  const struct {
    const char* name;
    std::function<int()> prepare;  // the slot, with its first picture
    std::function<void(int)> change;
  } cases[] = {
      {"a capture into the slot",
       [&] {
         paintBack(true);
         zvDraw::CaptureScreen(1, 0, 0, kW, kH);
         return 1;
       },
       [&](int) {
         paintBack(false);
         zvDraw::CaptureScreen(1, 0, 0, kW, kH);
       }},
      {"a reload into the slot", [&] { return zvDraw::LoadObject("IMAGE/L.BMP", 2); },
       [&](int s) { zvDraw::SwapObject("IMAGE/R.BMP", s, 2); }},
      {"a lost surface, whose blank picture the restore cannot refill", blankSlot,
       [&](int s) {
         host.LoseSurfaces();
         zvDraw::DrawObject(0, 0, s, 0, 0, kW, kH);  // finds the loss and restores
       }},
      {"a new key", blankSlot,
       [&](int s) { zvDraw::SetColorKey(GetSlotSurface(s), 0x0000FF); }},  // 0x00BBGGRR: red
      {"pixels set one by one", blankSlot,
       [&](int s) {
         for (int y = 0; y < kH; ++y) GetSlotSurface(s)->SetRgb(3, y, kRed);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zvDraw::ClearScreen();
    const int s = c.prepare();
    ASSERT_NE(s, 0);
    zvDraw::DrawObject(100, 100, s, 0, 0, kW, kH);  // draws by the picture's runs
    c.change(s);
    zv::Surface* back = GetBackSurface();
    back->Fill(zv::ToNative(back->format, kWhite));
    zvDraw::DrawObject(100, 100, s, 0, 0, kW, kH);
    const zv::Surface* picture = GetSlotSurface(s);
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const std::uint32_t p = picture->GetPixel(x, y);
        wrong += back->GetPixel(100 + x, 100 + y) !=
                 (p == picture->colorKey ? zv::ToNative(back->format, kWhite) : p);
      }
    EXPECT_EQ(wrong, 0);
  }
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

// The key a present names its frame by lets the host skip reading a frame it already shows, so
// it must change with anything that changes the pixels, and name nothing after a write the
// recipe does not take in.
TEST_F(BlitTest, TheFrameKeyNamesTheDrawsThatMadeTheFrame) {
  zvDraw::SetVSync(0);
  zv::Surface* picture = GetSlotSurface(slot);
  const auto drawAt = [this](int x, int y) { zvDraw::DrawObject(x, y, slot, 0, 0, 20, 10); };
  const auto present = [&](const std::function<void()>& draw) {
    zvDraw::ClearScreen();
    draw();
    zvDraw::Present();
    return host.Presents().back();
  };

  EXPECT_EQ(present([&] { drawAt(10, 20); }).frameKey, 0u)
      << "named for a host that has no use for it";
  host.UseFrameKeys(true);
  const auto first = present([&] { drawAt(10, 20); });
  EXPECT_NE(first.frameKey, 0u);
  const auto again = present([&] { drawAt(10, 20); });
  EXPECT_EQ(again.frameKey, first.frameKey);
  EXPECT_EQ(again.checksum, first.checksum);
  zvDraw::Present();
  EXPECT_EQ(host.Presents().back().frameKey, first.frameKey) << "presented again, undrawn";
  EXPECT_EQ(present([&] {
              drawAt(10, 20);
              drawAt(-500, 2550);  // clipped away: nothing changes
            }).frameKey,
            first.frameKey);

  const struct {
    const char* name;
    std::function<void()> before;  // a change made before the frame is drawn
    std::function<void()> draw;
    bool named;  // whether the frame has a key
  } cases[] = {
      {"moved a pixel", [] {}, [&] { drawAt(11, 20); }, true},
      // Parts of one size taken from other places in the picture.
      {"a narrower part", [] {}, [&] { zvDraw::DrawObject(10, 20, slot, 0, 0, 19, 10); }, true},
      {"one further right", [] {}, [&] { zvDraw::DrawObject(10, 20, slot, 1, 0, 20, 10); }, true},
      {"a lower part", [] {}, [&] { zvDraw::DrawObject(10, 20, slot, 0, 0, 20, 9); }, true},
      {"one further down", [] {}, [&] { zvDraw::DrawObject(10, 20, slot, 0, 1, 20, 10); }, true},
      {"cut by the view", [] {}, [&] { drawAt(ViewRect.left - 3, 20); }, true},
      {"drawn opaque", [] {}, [&] { zvDraw::DrawObjectOpaque(10, 20, slot, 0, 0, 20, 10); }, true},
      {"the picture's pixel changed", [&] { picture->SetRgb(3, 3, 0x123456); },
       [&] { drawAt(10, 20); }, true},
      {"the picture's key changed", [&] { zvDraw::SetColorKey(picture, 0x000001); },
       [&] { drawAt(10, 20); }, true},
      {"the picture's key switched off", [&] { picture->hasColorKey = false; },
       [&] { drawAt(10, 20); }, true},
      {"blended on", [] {},
       [&] {
         drawAt(10, 20);
         zvDraw::DrawObjectAdditive(10, 20, slot, 0, 0, 20, 10);
       },
       true},
      {"a pixel written on the back surface", [] {},
       [&] {
         drawAt(10, 20);
         GetBackSurface()->SetRgb(0, 0, kWhite);
       },
       false},
  };
  std::set<std::uint64_t> keys = {first.frameKey};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.before();
    const auto shown = present(c.draw);
    if (!c.named) {
      EXPECT_EQ(shown.frameKey, 0u);
      continue;
    }
    // Each frame here is drawn unlike all before it, so each has a key of its own.
    EXPECT_NE(shown.frameKey, 0u);
    EXPECT_TRUE(keys.insert(shown.frameKey).second);
  }
}

// A frame drawn as the last one was is the same frame only while the pictures it draws are as
// they were: every way of changing a picture's pixels gives the next frame drawn from it a
// name of its own.
TEST_F(BlitTest, EveryChangeOfAPicturesPixelsGivesTheFrameANewKey) {
  zvDraw::SetVSync(0);
  host.UseFrameKeys(true);
  zv::Surface* picture = GetSlotSurface(slot);
  // A green picture to copy from, keyed on black like every picture.
  const int other = zvDraw::CreateObject(20, 10, 2);
  ASSERT_NE(other, 0);
  zv::Surface* green = GetSlotSurface(other);
  green->Fill(zv::ToNative(green->format, 0x00FF00));
  const auto present = [&] {
    zvDraw::ClearScreen();
    zvDraw::DrawObject(10, 20, slot, 0, 0, 20, 10);
    zvDraw::Present();
    return host.Presents().back();
  };
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"a pixel set", [&] { picture->SetRgb(3, 3, 0x123456); }},
      {"filled", [&] { picture->Fill(zv::ToNative(picture->format, 0x336699)); }},
      {"copied onto", [&] { zv::CopyRect(*picture, 2, 2, *green, 0, 0, 5, 5, false); }},
      {"copied onto, keyed", [&] { zv::CopyRect(*picture, 6, 1, *green, 0, 0, 5, 5, true); }},
      // The frame just presented, moved by 3 pixels.
      {"the screen captured into it", [&] { zvDraw::CaptureScreen(slot, 13, 20, 33, 30); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = present();
    ASSERT_NE(before.frameKey, 0u);
    c.change();
    const auto after = present();
    EXPECT_NE(after.checksum, before.checksum) << "the change shows in the frame";
    EXPECT_NE(after.frameKey, 0u);
    EXPECT_NE(after.frameKey, before.frameKey);
  }
}

// A host whose window lost its picture draws it again from the back surface, and only while
// the back surface still holds what was presented: anything drawn since, or a surface gone
// or made anew, would show a picture the game never presented (or read freed memory).
TEST_F(BlitTest, TheBackSurfaceStandsForThePictureShownOnlyUntilItChanges) {
  zvDraw::SetVSync(0);
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"a sprite drawn", [&] { zvDraw::DrawObject(10, 20, slot, 0, 0, 20, 10); }},
      {"cleared", [] { zvDraw::ClearScreen(); }},
      {"a pixel set", [] { GetBackSurface()->SetRgb(3, 3, 0x123456); }},
      {"every surface released", [] { zvDraw::ReleaseAll(); }},
      {"the screen set up again", [] { zvDraw::Screen(360, 600, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (GetBackSurface() == nullptr) OpenScreen();
    zvDraw::DrawObject(30, 40, slot, 0, 0, 20, 10);
    zvDraw::Present();
    EXPECT_TRUE(host.LastPictureStillShown());
    zvDraw::Present();
    EXPECT_TRUE(host.LastPictureStillShown()) << "presented again, undrawn";
    c.change();
    EXPECT_FALSE(host.LastPictureStillShown());
  }
}

TEST_F(BlitTest, ClearScreenFillsBlack) {
  GetBackSurface()->Fill(zv::ToNative(GetBackSurface()->format, kWhite));
  zvDraw::ClearScreen();
  EXPECT_EQ(DrawnPixels(), 0);
}

}  // namespace

namespace {

// The additive blit adds the picture's light to the frame, channel by channel, clamped at full.
class AdditiveBlitTest : public PlatformTest {
 protected:
  int Picture(std::vector<std::uint32_t> px, int w, int h) {
    host.AddResource("IMAGE/ADD" + std::to_string(++count_) + ".BMP", "BITMAP", MakeBmp(w, h, px));
    return zvDraw::LoadObject(("IMAGE/ADD" + std::to_string(count_) + ".BMP").c_str(), 2);
  }
  int count_ = 0;
};

TEST_F(AdditiveBlitTest, ChannelsAddAndClampOnBothDisplayDepths) {
  for (int bits : {16, 32}) {
    SCOPED_TRACE(bits);
    host.SetDesktopBits(bits);
    OpenScreen();
    host.UseEmbeddedResources(false);
    // Black, white, and a mid grey, over white, black and the same grey.
    const int slot = Picture({0x000000, 0xFFFFFF, 0x404040, 0x404040}, 4, 1);
    zv::Surface* back = GetBackSurface();
    const std::uint32_t under[] = {0xFFFFFF, 0xFFFFFF, 0x000000, 0x404040};
    for (int x = 0; x < 4; ++x) back->SetRgb(x, 0, under[x]);
    EXPECT_EQ(zvDraw::DrawObjectAdditive(0, 0, slot, 0, 0, 4, 1), 1);
    EXPECT_EQ(back->GetRgb(0, 0), 0xFFFFFFu);  // black leaves the frame as it was
    // White on white stays white: every channel clamps at full (on a 16-bit display at 31 of
    // 31, green in the top five of its six bits).
    EXPECT_EQ(back->GetPixel(1, 0), bits == 32 ? 0xFFFFFFu : 0xFFDFu);
    EXPECT_EQ(back->GetRgb(2, 0), zv::ToRgb(back->format, zv::ToNative(back->format, 0x404040)));
    if (bits == 32) {
      EXPECT_EQ(back->GetRgb(3, 0), 0x808080u);
    }
    if (bits == 16) {
      // 0x40 is 8 of 31 in red and blue, 16 of 63 in green, which the tables halve to 8 of 31:
      // sums of 16 of 31, and green back in the top five of its six bits.
      EXPECT_EQ(back->GetPixel(3, 0), (16u << 11) | (16u << 6) | 16u);
    }
  }
}

TEST_F(AdditiveBlitTest, TheFiveBitTablesHoldTheSplitAndTheClampedSums) {
  host.SetDesktopBits(16);
  OpenScreen();
  host.UseEmbeddedResources(false);
  // A 5-6-5 pixel splits into three 5-bit values, green halved.
  const int slot = Picture({0xF8FCF8, 0x080808}, 2, 1);  // near white; one 5-bit step
  zv::Surface* back = GetBackSurface();
  back->SetPixel(0, 0, (30u << 11) | (62u << 5) | 30u);
  back->SetPixel(1, 0, (3u << 11) | (6u << 5) | 3u);
  zvDraw::DrawObjectAdditive(0, 0, slot, 0, 0, 2, 1);
  EXPECT_EQ(back->GetPixel(0, 0), (31u << 11) | (31u << 6) | 31u);
  EXPECT_EQ(back->GetPixel(1, 0), (4u << 11) | (4u << 6) | 4u);
}

TEST_F(AdditiveBlitTest, ClipsToTheViewAndNeverLeavesAPicture) {
  host.UseEmbeddedResources(false);
  OpenScreen();
  const int slot = Picture(std::vector<std::uint32_t>(16, 0x101010), 4, 4);
  zvDraw::SetViewRect(10, 10, 12, 12);
  EXPECT_EQ(zvDraw::DrawObjectAdditive(8, 8, slot, 0, 0, 4, 4), 1);
  int lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) lit += GetBackSurface()->GetRgb(x, y) != 0;
  EXPECT_EQ(lit, 4);
  zvDraw::SetViewRect(0, 0, 360, 600);
  EXPECT_EQ(zvDraw::DrawObjectAdditive(0, 0, slot, 0, 0, 5, 4), 1);        // wider than the picture
  EXPECT_EQ(zvDraw::DrawObjectAdditive(0, 0, slot, -1, 0, 4, 4), 1);       // left of it
  EXPECT_EQ(zvDraw::DrawObjectAdditive(0, 0, 500, 0, 0, 4, 4), 0);         // no such slot
  EXPECT_EQ(zvDraw::DrawObjectAdditive(-500, 2550, slot, 0, 0, 4, 4), 1);  // parked: nothing
  lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) lit += GetBackSurface()->GetRgb(x, y) != 0;
  EXPECT_EQ(lit, 4);
}

}  // namespace
