// Pictures from a pack file: finding an entry by name, the slot it lands in, its colours on
// 32-bit and 16-bit displays, damaged packs, and reloading after a surface loss.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "allocation_probe.h"
#include "platform/draw/draw_surfaces.h"
#include "platform/draw/sprite_table.h"
#include "platform/draw/zv_draw.h"
#include "platform_fixture.h"
#include "support/unreadable_files.h"

namespace {

struct Entry {
  std::string name;  // as stored in the pack
  int width, height;
  std::vector<std::uint16_t> pixels;  // 0RRRRRGGGGGBBBBB
};

std::vector<std::uint8_t> Pack(const std::vector<Entry>& entries) {
  std::vector<std::uint8_t> b;
  for (const Entry& e : entries) {
    for (int v : {e.width, e.height}) {
      b.push_back(static_cast<std::uint8_t>(v));
      b.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    b.insert(b.end(), e.name.begin(), e.name.end());
    b.push_back(0);
    for (std::uint16_t p : e.pixels) {
      b.push_back(static_cast<std::uint8_t>(p));
      b.push_back(static_cast<std::uint8_t>(p >> 8));
    }
  }
  return b;
}

constexpr std::uint16_t kRed = 0x7C00, kGreen = 0x03E0, kBlue = 0x001F, kBlack = 0;

// Two pictures stored in upper case, one in lower case.
const std::vector<Entry> kEntries = {
    {"IMAGE/SHIP.BMP", 3, 1, {kRed, kGreen, kBlue}},
    {"lower", 1, 1, {kBlue}},
    {"IMAGE/COIN.BMP", 2, 2, {kBlack, kGreen, kGreen, kRed}},
};

class PackFileTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    host.UseEmbeddedResources(false);
    OpenScreen();
    UsePack(Pack(kEntries));
  }
  void UsePack(const std::vector<std::uint8_t>& bytes) {
    WriteFile(TempFolder() + "PICTURES.PAK", bytes);
    PackFileName = TempFolder() + "PICTURES.PAK";
  }
  std::uint32_t SlotRgb(int slot, int x, int y) { return GetSlotSurface(slot)->GetRgb(x, y); }
  std::string LastError() { return host.ErrorBoxes().empty() ? "" : host.ErrorBoxes().back().text; }
};

TEST_F(PackFileTest, APictureIsFoundByItsNameInAnyCaseAndTakesTheGivenSlot) {
  const int slot = zvDraw::SwapPack("image/coin.bmp", 4, 2);
  ASSERT_EQ(slot, 4);
  EXPECT_TRUE(host.ErrorBoxes().empty());
  const SpriteSlot& s = SpriteTable[4];
  EXPECT_STREQ(s.name, "IMAGE/COIN.BMP");
  EXPECT_EQ(s.sourceKind, 1);
  EXPECT_EQ(s.width, 2);
  EXPECT_EQ(s.height, 2);
  // 5-bit channels widened to 8 bits on a 32-bit display.
  EXPECT_EQ(SlotRgb(slot, 1, 0), 0x00FF00u);
  EXPECT_EQ(SlotRgb(slot, 1, 1), 0xFF0000u);
  // The scratch picture used on the way was given back.
  EXPECT_EQ(zvDraw::CreateObject(1, 1, 2), 5);

  // Black is transparent, as in every loaded picture.
  GetBackSurface()->Fill(GetBackSurface()->format == zv::PixelFormat::Rgb888 ? 0x0000FF : 0x1F);
  zvDraw::DrawObject(0, 0, slot, 0, 0, 2, 2);
  EXPECT_EQ(GetBackSurface()->GetRgb(0, 0), 0x0000FFu);
  EXPECT_EQ(GetBackSurface()->GetRgb(1, 0), 0x00FF00u);
}

TEST_F(PackFileTest, AnEntryStoredInLowerCaseIsNeverFound) {
  EXPECT_EQ(zvDraw::SwapPack("lower", 4, 2), 0);
  EXPECT_EQ(LastError(), "zvDraw::SwapPack : BMPファイルを読み込めません");
  EXPECT_EQ(GetSlotSurface(4), nullptr);
}

TEST_F(PackFileTest, TheGivenSlotIsReplacedButALowerFreeSlotIsTakenFirst) {
  host.AddResource("A.BMP", "BITMAP", MakeSolidBmp(4, 4, 0x808080));
  ASSERT_EQ(zvDraw::LoadObject("A.BMP", 2), 4);
  ASSERT_EQ(zvDraw::LoadObject("A.BMP", 2), 5);
  // Slot 4's picture gives way to the pack's.
  EXPECT_EQ(zvDraw::SwapPack("IMAGE/SHIP.BMP", 4, 2), 4);
  EXPECT_EQ(SlotRgb(4, 0, 0), 0xFF0000u);
  // With slot 4 free, slot 5's picture is released and the pack's lands in slot 4.
  zvDraw::ReleaseObject(4);
  EXPECT_EQ(zvDraw::SwapPack("IMAGE/SHIP.BMP", 5, 2), 4);
  EXPECT_EQ(GetSlotSurface(5), nullptr);
  EXPECT_EQ(SpriteTable[5].name[0], '\0');
}

TEST_F(PackFileTest, OnASixteenBitDisplayFiveBitGreenFillsTheTopOfItsSixBits) {
  host.SetDesktopBits(16);
  OpenScreen();
  const int slot = zvDraw::SwapPack("IMAGE/SHIP.BMP", 4, 2);
  ASSERT_NE(slot, 0);
  const zv::Surface* s = GetSlotSurface(slot);
  EXPECT_EQ(s->GetPixel(0, 0), 0xF800u);
  EXPECT_EQ(s->GetPixel(1, 0), 0x07C0u);
  EXPECT_EQ(s->GetPixel(2, 0), 0x001Fu);
}

struct BadPack {
  const char* what;
  std::vector<std::uint8_t> bytes;
  const char* request;
  const char* error;
};

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> b, std::size_t drop) {
  b.resize(b.size() - drop);
  return b;
}

TEST_F(PackFileTest, ADamagedPackOrAMissingEntryLoadsNothing) {
  const std::string bmp = "zvDraw::SwapPack : BMPファイルを読み込めません";
  const std::vector<Entry> one = {{"IMAGE/SHIP.BMP", 3, 1, {kRed, kGreen, kBlue}}};
  const std::vector<BadPack> cases = {
      {"no such entry", Pack(kEntries), "IMAGE/NONE.BMP", bmp.c_str()},
      {"pixels cut short", Cut(Pack(one), 1), "IMAGE/SHIP.BMP", bmp.c_str()},
      {"name without its end", Cut(Pack(one), 7), "IMAGE/SHIP.BMP", bmp.c_str()},
      {"size cut short", {3, 0, 1}, "IMAGE/SHIP.BMP", bmp.c_str()},
      {"empty pack", {}, "IMAGE/SHIP.BMP", bmp.c_str()},
      {"a name longer than a pack holds",
       Pack({{std::string(200, 'A'), 1, 1, {kRed}}, {"IMAGE/SHIP.BMP", 1, 1, {kRed}}}),
       "IMAGE/SHIP.BMP", bmp.c_str()},
      {"a name longer than a slot holds", Pack(kEntries), "IMAGE/ABCDEFGHIJKLMNOPQRSTUVWXYZ",
       "zvDraw::SwapPack : ファイル名またはリソース名が長すぎます"},
  };
  for (const BadPack& c : cases) {
    SCOPED_TRACE(c.what);
    host.ClearErrorBoxes();
    UsePack(c.bytes);
    EXPECT_EQ(zvDraw::SwapPack(c.request, 4, 2), 0);
    EXPECT_EQ(LastError(), c.error);
    EXPECT_EQ(SpriteTable[4].name[0], '\0');
  }
}

// An entry's width and height followed by its name, and no pixels.
std::vector<std::uint8_t> EntryHead(int width, int height, const std::string& name) {
  return Pack({{name, width, height, {}}});
}

TEST_F(PackFileTest, AnEntryLargerThanTheBytesLeftIsRefusedBeforeItsPixelsAreAskedFor) {
  const std::string bmp = "zvDraw::SwapPack : BMPファイルを読み込めません";
  std::vector<std::uint8_t> tooBigToUse = EntryHead(641, 600, "IMAGE/SHIP.BMP");
  tooBigToUse.resize(tooBigToUse.size() + 641 * 600 * 2, 0x11);
  // The largest picture the game can have, with only a few of its pixels in the file.
  std::vector<std::uint8_t> cutShort = EntryHead(640, 600, "IMAGE/SHIP.BMP");
  cutShort.resize(cutShort.size() + 16, 0x11);
  const std::vector<BadPack> cases = {
      // Eight bytes that ask for 65535 x 65535 pixels: 8.6 GB.
      {"the entry asked for", EntryHead(65535, 65535, "ABC"), "ABC", bmp.c_str()},
      {"an entry on the way", EntryHead(65535, 65535, "ABC"), "IMAGE/SHIP.BMP", bmp.c_str()},
      {"a whole entry larger than any picture of the game", tooBigToUse, "IMAGE/SHIP.BMP",
       bmp.c_str()},
      {"a picture the game could have, cut short", cutShort, "IMAGE/SHIP.BMP", bmp.c_str()},
  };
  // Far less than the pixels of any of these entries.
  constexpr std::size_t kLimit = 64 << 10;
  for (const BadPack& c : cases) {
    SCOPED_TRACE(c.what);
    host.ClearErrorBoxes();
    UsePack(c.bytes);
    const AllocationProbe probe(kLimit);
    EXPECT_EQ(zvDraw::SwapPack(c.request, 4, 2), 0);
    EXPECT_EQ(LastError(), c.error);
    EXPECT_LT(probe.Largest(), kLimit);
    EXPECT_EQ(SpriteTable[4].name[0], '\0');
  }
}

TEST_F(PackFileTest, WithoutAPackFileTheErrorSaysNoneWasNamed) {
  for (const std::string& name : {std::string(), TempFolder() + "MISSING.PAK"}) {
    host.ClearErrorBoxes();
    PackFileName = name;
    EXPECT_EQ(zvDraw::SwapPack("IMAGE/SHIP.BMP", 4, 2), 0);
    EXPECT_EQ(LastError(), "zvDraw::SwapPack : パックファイル名が指定されていません");
  }
  // Something that is not a file, where the pack should be, is no pack either.
  for (const zvtest::UnreadableCase& c : zvtest::kUnreadableCases) {
    SCOPED_TRACE(c.what);
    host.ClearErrorBoxes();
    PackFileName = TempFolder() + "PICTURES.PAK";
    ASSERT_TRUE(zvtest::MakeUnreadable(PackFileName, c.kind));
    EXPECT_EQ(zvDraw::SwapPack("IMAGE/SHIP.BMP", 4, 2), 0);
    EXPECT_EQ(LastError(), "zvDraw::SwapPack : パックファイル名が指定されていません");
  }
}

TEST_F(PackFileTest, AfterASurfaceLossAPackPictureIsReloadedFromThePack) {
  const int slot = zvDraw::SwapPack("IMAGE/COIN.BMP", 4, 2);
  ASSERT_EQ(slot, 4);
  host.LoseSurfaces();
  zvDraw::DrawObject(0, 0, slot, 0, 0, 2, 2);  // fails, restores every picture
  EXPECT_TRUE(host.ErrorBoxes().empty());
  EXPECT_EQ(SpriteTable[4].sourceKind, 1);
  EXPECT_EQ(SlotRgb(4, 1, 1), 0xFF0000u);
  EXPECT_EQ(SlotRgb(4, 0, 1), 0x00FF00u);
}

}  // namespace
