// Loading pictures into sprite slots: numbering, lookup order, keys, blank slots, restore.
#include <gtest/gtest.h>

#include "platform/draw/draw_surfaces.h"
#include "platform/draw/picture_loading.h"
#include "platform/draw/sprite_table.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform_fixture.h"
#include "support/unreadable_files.h"

namespace {

class SpriteSlotTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    host.UseEmbeddedResources(false);
    OpenScreen();
  }
  // The colour of a slot's picture at (x, y).
  std::uint32_t SlotRgb(int slot, int x, int y) {
    zv::Surface* s = GetSlotSurface(slot);
    return s ? s->GetRgb(x, y) : 0xDEADBEEF;
  }
  std::uint32_t BackRgb(int x, int y) { return GetBackSurface()->GetRgb(x, y); }
};

TEST_F(SpriteSlotTest, LoadsTakeSlotsInOrderAndAFailedLoadKeepsItsSlot) {
  host.AddResource("IMAGE/A.BMP", "BITMAP", MakeSolidBmp(4, 4, 0xFF0000));
  host.AddResource("IMAGE/C.BMP", "BITMAP", MakeSolidBmp(4, 4, 0x00FF00));
  EXPECT_EQ(zvDraw::LoadObject("IMAGE/A.BMP", 2), 4);
  EXPECT_EQ(zvDraw::LoadObject("IMAGE/MISSING.BMP", 2), 0);
  ASSERT_EQ(host.ErrorBoxes().size(), 1u);
  EXPECT_EQ(host.ErrorBoxes()[0].text, "zvDraw::LoadObject : BMPファイルを読み込めません");
  // The failed load used up slot 5; a name of 31 characters is refused before taking one.
  EXPECT_EQ(zvDraw::LoadObject("IMAGE/ABCDEFGHIJKLMNOPQRSTUV.BMP", 2), 0);
  EXPECT_EQ(host.ErrorBoxes().back().text,
            "zvDraw::LoadObject : ファイル名またはリソース名が長すぎます");
  EXPECT_EQ(zvDraw::LoadObject("IMAGE/C.BMP", 2), 6);
  EXPECT_EQ(SlotRgb(6, 0, 0), 0x00FF00u);
  EXPECT_EQ(GetSlotSurface(5), nullptr);
}

TEST_F(SpriteSlotTest, ANameOfThirtyCharactersLoads) {
  const std::string name = "IMAGE/ABCDEFGHIJKLMNOPQRSTU.BM";  // 30 characters
  ASSERT_EQ(name.size(), 30u);
  host.AddResource(name, "BITMAP", MakeSolidBmp(2, 2, 0x123456));
  EXPECT_EQ(zvDraw::LoadObject(name.c_str(), 2), 4);
  EXPECT_TRUE(host.ErrorBoxes().empty());
}

TEST_F(SpriteSlotTest, The497thLoadFindsNoFreeSlot) {
  host.AddResource("IMAGE/P.BMP", "BITMAP", MakeSolidBmp(1, 1, 0xFFFFFF));
  for (int n = 1; n <= 496; ++n) ASSERT_EQ(zvDraw::LoadObject("IMAGE/P.BMP", 2), n + 3);
  EXPECT_EQ(zvDraw::LoadObject("IMAGE/P.BMP", 2), 0);
  ASSERT_EQ(host.ErrorBoxes().size(), 1u);
  EXPECT_EQ(host.ErrorBoxes()[0].text, "zvDraw::LoadObject : オブジェクト数が多過ぎます");
  EXPECT_EQ(zvDraw::CreateObject(1, 1, 2), 0);
  EXPECT_EQ(host.ErrorBoxes().back().text, "zvDraw::CreateObject : オブジェクト数が多過ぎます");
}

TEST_F(SpriteSlotTest, AFileBesideTheProgramComesBeforeTheResource) {
  host.SetExeFolder(TempFolder());
  WriteFile(TempFolder() + "IMAGE/SHIP.BMP", MakeSolidBmp(3, 2, 0x0000FF));
  host.AddResource("IMAGE/SHIP.BMP", "BITMAP", MakeSolidBmp(3, 2, 0xFF0000));
  host.AddResource("IMAGE/COIN.BMP", "BITMAP", MakeSolidBmp(5, 6, 0x00FF00));
  // A damaged file falls back to the resource too.
  WriteFile(TempFolder() + "IMAGE/COIN.BMP", {'B', 'M', 1, 2, 3});
  const int ship = zvDraw::LoadObject("IMAGE/SHIP.BMP", 2);
  const int coin = zvDraw::LoadObject("IMAGE/COIN.BMP", 2);
  EXPECT_EQ(SlotRgb(ship, 2, 1), 0x0000FFu);
  EXPECT_EQ(SlotRgb(coin, 4, 5), 0x00FF00u);
  EXPECT_EQ(GetSlotSurface(coin)->width, 5);
  EXPECT_EQ(GetSlotSurface(coin)->height, 6);
  EXPECT_TRUE(host.ErrorBoxes().empty());
}

TEST_F(SpriteSlotTest, AFileThatCannotBeReadIsTakenForAMissingOne) {
  host.SetExeFolder(TempFolder());
  host.AddResource("IMAGE/TITLEC.BMP", "BITMAP", MakeSolidBmp(3, 2, 0x00FF00));
  for (const zvtest::UnreadableCase& c : zvtest::kUnreadableCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(zvtest::MakeUnreadable(TempFolder() + "IMAGE/TITLEC.BMP", c.kind));
    const int slot = zvDraw::LoadObject("IMAGE/TITLEC.BMP", 2);
    ASSERT_NE(slot, 0);
    EXPECT_EQ(SlotRgb(slot, 2, 1), 0x00FF00u);
    // Reloading the slot in place takes the same way.
    EXPECT_EQ(zvDraw::SwapObject("IMAGE/TITLEC.BMP", slot, 2), 1);
    EXPECT_EQ(SlotRgb(slot, 2, 1), 0x00FF00u);
    EXPECT_TRUE(host.ErrorBoxes().empty());
  }
}

TEST_F(SpriteSlotTest, APictureLargerThanTheGameCanUseIsNotLoaded) {
  // An 8-bit run-length file of a few bytes that declares a huge picture: only the end-of-
  // picture mark follows its palette.
  host.SetExeFolder(TempFolder());
  host.AddResource("IMAGE/BIG.BMP", "BITMAP", MakeSolidBmp(2, 2, 0x0000FF));
  WriteFile(TempFolder() + "IMAGE/BIG.BMP", MakeRle8Bmp(8192, 2048, {0, 1}));
  const int slot = zvDraw::LoadObject("IMAGE/BIG.BMP", 2);
  ASSERT_NE(slot, 0);
  EXPECT_EQ(GetSlotSurface(slot)->width, 2);
  EXPECT_EQ(SlotRgb(slot, 1, 1), 0x0000FFu);
  EXPECT_TRUE(host.ErrorBoxes().empty());
}

TEST_F(SpriteSlotTest, ResourcesAreFoundByTheNameAsTheGameSpellsIt) {
  host.AddResource("IMAGE/BACK/Sky.BMP", "BITMAP", MakeSolidBmp(2, 2, 0x101010));
  EXPECT_NE(zvDraw::LoadObject("IMAGE/BACK/Sky.BMP", 2), 0);
  EXPECT_EQ(zvDraw::LoadObject("IMAGE/BACK/SKY.BMP", 2), 0);
  // A sound of the same name is not a picture.
  host.AddResource("SOUND/SHOT.WAV", "WAVE", MakeSolidBmp(2, 2, 0x101010));
  EXPECT_EQ(zvDraw::LoadObject("SOUND/SHOT.WAV", 2), 0);
}

TEST_F(SpriteSlotTest, BlackIsTransparentInEveryLoadedPicture) {
  // A 3x1 picture: red, black, green.
  host.AddResource("IMAGE/K.BMP", "BITMAP", MakeBmp(3, 1, {0xFF0000, 0x000000, 0x00FF00}));
  const int slot = zvDraw::LoadObject("IMAGE/K.BMP", 2);
  GetBackSurface()->Fill(zv::ToNative(GetBackSurface()->format, 0x0000FF));
  zvDraw::DrawObject(10, 10, slot, 0, 0, 3, 1);
  EXPECT_EQ(BackRgb(10, 10), 0xFF0000u);
  EXPECT_EQ(BackRgb(11, 10), 0x0000FFu);
  EXPECT_EQ(BackRgb(12, 10), 0x00FF00u);
  // The opaque blit draws the black too.
  zvDraw::DrawObjectOpaque(10, 10, slot, 0, 0, 3, 1);
  EXPECT_EQ(BackRgb(11, 10), 0x000000u);
}

TEST_F(SpriteSlotTest, TheLoadColourKeyCanBeChangedOrTakenFromTheCorner) {
  host.AddResource("IMAGE/K.BMP", "BITMAP", MakeBmp(2, 1, {0x00FF00, 0x000000}));
  zvDraw::SetLoadColorKey(0x0000FF00);  // green, as 0x00BBGGRR
  const int greenKeyed = zvDraw::LoadObject("IMAGE/K.BMP", 2);
  zvDraw::SetLoadColorKey(0xFFFFFFFF);  // the top-left pixel's colour
  const int cornerKeyed = zvDraw::LoadObject("IMAGE/K.BMP", 2);
  for (int slot : {greenKeyed, cornerKeyed}) {
    GetBackSurface()->Fill(zv::ToNative(GetBackSurface()->format, 0xFFFFFF));
    zvDraw::DrawObject(0, 0, slot, 0, 0, 2, 1);
    EXPECT_EQ(BackRgb(0, 0), 0xFFFFFFu) << slot;
    EXPECT_EQ(BackRgb(1, 0), 0x000000u) << slot;
  }
  EXPECT_EQ(zvDraw::MatchColor(GetSlotSurface(greenKeyed), 0x000000FF), 0xFF0000);
  EXPECT_EQ(zvDraw::MatchColor(GetSlotSurface(greenKeyed), 0xFFFFFFFF), 0x00FF00);
}

TEST_F(SpriteSlotTest, BlankSlotsReleaseAndReuse) {
  host.AddResource("IMAGE/A.BMP", "BITMAP", MakeSolidBmp(4, 4, 0xFF0000));
  const int blank = zvDraw::CreateObject(16, 8, 2);
  EXPECT_EQ(blank, 4);
  ASSERT_NE(GetSlotSurface(blank), nullptr);
  EXPECT_EQ(GetSlotSurface(blank)->width, 16);
  EXPECT_EQ(zvDraw::CreateObject(0, 8, 2), 0);
  EXPECT_EQ(host.ErrorBoxes().back().text, "zvDraw::CreateObject : スプライトを作成できません");
  // The failed blank slot stays taken.
  EXPECT_EQ(zvDraw::LoadObject("IMAGE/A.BMP", 2), 6);
  zvDraw::ReleaseObject(blank);
  EXPECT_EQ(GetSlotSurface(blank), nullptr);
  EXPECT_EQ(zvDraw::LoadObject("IMAGE/A.BMP", 2), blank);
  zvDraw::ReleaseObject(-1);
  zvDraw::ReleaseObject(500);
}

TEST_F(SpriteSlotTest, SwapObjectReloadsASlotInPlace) {
  host.AddResource("IMAGE/A.BMP", "BITMAP", MakeSolidBmp(4, 4, 0xFF0000));
  host.AddResource("IMAGE/B.BMP", "BITMAP", MakeSolidBmp(2, 3, 0x00FF00));
  const int slot = zvDraw::LoadObject("IMAGE/A.BMP", 2);
  EXPECT_EQ(zvDraw::SwapObject("IMAGE/B.BMP", slot, 2), 1);
  EXPECT_EQ(SlotRgb(slot, 1, 2), 0x00FF00u);
  EXPECT_EQ(GetSlotSurface(slot)->height, 3);
  EXPECT_EQ(zvDraw::SwapObject("IMAGE/NONE.BMP", slot, 2), 0);
  EXPECT_EQ(host.ErrorBoxes().back().text, "zvDraw::SwapObject : BMPファイルを読み込めません");
  EXPECT_EQ(zvDraw::SwapObject("IMAGE/B.BMP", 500, 2), 0);
  EXPECT_EQ(zvDraw::SwapObject("IMAGE/B.BMP", -1, 2), 0);
}

TEST_F(SpriteSlotTest, ReleaseAllEmptiesEverySlotAndTheScreen) {
  host.AddResource("IMAGE/A.BMP", "BITMAP", MakeSolidBmp(4, 4, 0xFF0000));
  zvDraw::LoadObject("IMAGE/A.BMP", 2);
  zvDraw::ReleaseAll();
  EXPECT_EQ(GetBackSurface(), nullptr);
  for (int slot : {0, 1, 4}) EXPECT_EQ(GetSlotSurface(slot), nullptr);
  zvDraw::ReleaseAll();  // twice is harmless
}

TEST_F(SpriteSlotTest, AfterASurfaceLossTheNextBlitRestoresAndReloadsEveryPicture) {
  host.SetExeFolder(TempFolder());
  WriteFile(TempFolder() + "IMAGE/A.BMP", MakeSolidBmp(4, 4, 0xFF0000));
  const int picture = zvDraw::LoadObject("IMAGE/A.BMP", 2);
  const int failed = zvDraw::LoadObject("IMAGE/GONE.BMP", 2);
  const int blank = zvDraw::CreateObject(4, 4, 2);
  ASSERT_EQ(failed, 0);
  host.ClearErrorBoxes();

  host.LoseSurfaces();
  zvDraw::ClearScreen();                          // a fill on a lost surface does nothing
  zvDraw::DrawObject(0, 0, picture, 0, 0, 4, 4);  // fails, restores, draws nothing
  EXPECT_NE(BackRgb(0, 0), 0xFF0000u);
  EXPECT_EQ(SlotRgb(picture, 3, 3), 0xFF0000u);  // reloaded from its file
  EXPECT_TRUE(host.ErrorBoxes().empty());        // the failed load's slot was skipped
  EXPECT_NE(SlotRgb(blank, 0, 0), 0x000000u);    // a blank slot's picture is not restored

  zvDraw::ClearScreen();
  zvDraw::DrawObject(0, 0, picture, 0, 0, 4, 4);
  EXPECT_EQ(BackRgb(0, 0), 0xFF0000u);
}

TEST_F(SpriteSlotTest, PresentAfterASurfaceLossRestoresInsteadOfShowingGarbage) {
  zvDraw::ClearScreen();
  zvDraw::Present();
  ASSERT_EQ(host.PresentCount(), 1);
  host.LoseSurfaces();
  zvDraw::Present();
  EXPECT_EQ(host.PresentCount(), 1);
  zvDraw::ClearScreen();
  zvDraw::Present();
  EXPECT_EQ(host.PresentCount(), 2);
  EXPECT_EQ(host.PixelAt(0, 0), 0u);
}

TEST_F(SpriteSlotTest, OnASixteenBitDesktopPicturesAreFiveSixFive) {
  host.SetDesktopBits(16);
  OpenScreen();
  EXPECT_EQ(DisplayBits, 16);
  EXPECT_EQ(GetBackSurface()->format, zv::PixelFormat::Rgb565);
  // A 5-bit green value lands in the top five bits of the 6-bit field.
  const zv::PixelFormatInfo info = zv::AnalysePixelFormat(0xF800, 0x07E0, 0x001F);
  EXPECT_EQ(info.red.shift, 11);
  EXPECT_EQ(info.red.max, 31u);
  EXPECT_EQ(info.red.packShift, 11);
  EXPECT_EQ(info.green.shift, 5);
  EXPECT_EQ(info.green.max, 63u);
  EXPECT_EQ(info.green.packShift, 6);
  EXPECT_EQ(info.blue.shift, 0);
  EXPECT_EQ(info.blue.packShift, 0);

  host.AddResource("IMAGE/K.BMP", "BITMAP", MakeBmp(3, 1, {0xFFFFFF, 0x000000, 0x08F010}));
  const int slot = zvDraw::LoadObject("IMAGE/K.BMP", 2);
  GetBackSurface()->Fill(zv::ToNative(zv::PixelFormat::Rgb565, 0x0000FF));
  zvDraw::DrawObject(0, 0, slot, 0, 0, 3, 1);
  zvDraw::SetVSync(0);
  zvDraw::Present();
  EXPECT_EQ(host.PixelAt(0, 0), 0xFFFFFFu);
  EXPECT_EQ(host.PixelAt(1, 0), 0x0000FFu);  // black stays transparent
  EXPECT_EQ(host.PixelAt(2, 0), 0x08F310u);  // each channel cut to its bits, then widened
}

// The start-up decodes its pictures on worker threads while the screen is set up; the loads
// then take them in their own order. Each load gives the slot, the pixels and the error box
// that decoding it there and then gives, also when the screen did not get the depth the
// pictures were decoded for.
TEST_F(SpriteSlotTest, PicturesDecodedAheadLoadAsTheyWouldHaveThereAndThen) {
  // Colours whose 16-bit forms lose different bits.
  const std::vector<std::uint32_t> colours = {0xFFFFFF, 0x000000, 0x08F010, 0x07070F,
                                              0x80FC01, 0x123456, 0xF8FCF8, 0x0B0C0D};
  host.SetExeFolder(TempFolder());
  host.AddResource("IMAGE/A.BMP", "BITMAP", MakeBmp(4, 2, colours));
  host.AddResource("IMAGE/B.BMP", "BITMAP", MakeSolidBmp(2, 2, 0xFF0000));
  WriteFile(TempFolder() + "IMAGE/B.BMP", MakeBmp(2, 4, colours));  // the file comes first
  WriteFile(TempFolder() + "IMAGE/C.BMP", {'B', 'M', 1, 2, 3});     // damaged, no resource
  host.AddResource("IMAGE/HUGE.BMP", "BITMAP", MakeSolidBmp(9000, 1, 0x00FF00));
  const std::vector<std::string> names = {"IMAGE/A.BMP",       "IMAGE/C.BMP", "IMAGE/B.BMP",
                                          "IMAGE/MISSING.BMP", "IMAGE/A.BMP", "IMAGE/HUGE.BMP"};
  const struct { int aheadBits, screenBits; } cases[] = {{32, 32}, {16, 16}, {32, 16}, {16, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.aheadBits << " bits ahead, " << c.screenBits);
    ResetDrawState();
    host.ClearErrorBoxes();
    host.SetDesktopBits(c.aheadBits);
    StartDecodingPicturesAhead(names);
    host.SetDesktopBits(c.screenBits);
    OpenScreen();
    std::vector<int> ahead;
    std::vector<std::size_t> boxes;  // error boxes shown so far, after each load
    for (const std::string& name : names) {
      ahead.push_back(zvDraw::LoadObject(name.c_str(), 2));
      boxes.push_back(host.ErrorBoxes().size());
    }
    zv::EndDecodingAhead();
    EXPECT_EQ(ahead, (std::vector<int>{4, 0, 6, 0, 8, 0}));
    EXPECT_EQ(boxes, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3}));
    // The same loads again, decoded there and then.
    for (std::size_t i = 0; i < names.size(); ++i) {
      const int slot = zvDraw::LoadObject(names[i].c_str(), 2);
      const SpriteSlot& a = SpriteTable[4 + i];
      const SpriteSlot& b = SpriteTable[10 + i];
      EXPECT_EQ(slot == 0, ahead[i] == 0) << names[i];
      EXPECT_EQ(a.width, b.width) << names[i];
      EXPECT_EQ(a.height, b.height) << names[i];
      ASSERT_EQ(a.surface == nullptr, b.surface == nullptr) << names[i];
      if (a.surface == nullptr) continue;
      EXPECT_EQ(a.surface->format, b.surface->format);
      EXPECT_EQ(a.surface->colorKey, b.surface->colorKey);
      for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
          ASSERT_EQ(a.surface->GetPixel(x, y), b.surface->GetPixel(x, y))
              << names[i] << " at " << x << ", " << y;
    }
  }
}

TEST_F(SpriteSlotTest, APictureDecodedAheadIsNotTakenAfterTheStartUpsLoading) {
  host.AddResource("IMAGE/A.BMP", "BITMAP", MakeSolidBmp(2, 2, 0xFF0000));
  StartDecodingPicturesAhead({"IMAGE/A.BMP"});
  zv::EndDecodingAhead();
  EXPECT_FALSE(zv::TakePictureDecodedAhead("IMAGE/A.BMP", zv::PixelFormat::Rgb888));
  host.AddResource("IMAGE/A.BMP", "BITMAP", MakeSolidBmp(2, 2, 0x0000FF));
  EXPECT_EQ(SlotRgb(zvDraw::LoadObject("IMAGE/A.BMP", 2), 1, 1), 0x0000FFu);
}

}  // namespace
