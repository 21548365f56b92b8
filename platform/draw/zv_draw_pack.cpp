// Pictures from a pack file: one file holding many pictures, each stored under an upper-case
// name as rows of 5-5-5 pixels. A slot loaded from the pack remembers it, so a surface loss
// reloads the picture from the pack again.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/draw_surfaces.h"
#include "platform/draw/sprite_table.h"
#include "platform/draw/zv_draw.h"
#include "platform/media/media_file.h"
#include "platform/media/media_limits.h"
#include "platform/media/pictures/surface.h"
#include "platform/system/zv_system.h"

std::string PackFileName;

namespace {

constexpr const char* kCaption = "zvDraw::SwapPack";
constexpr const char* kNoPack = "パックファイル名が指定されていません";
constexpr const char* kBadEntry = "BMPファイルを読み込めません";
constexpr const char* kNoCopy = "サーフェース間で展開できません";
constexpr const char* kNameTooLong = "ファイル名またはリソース名が長すぎます";
constexpr std::size_t kMaxPackName = 127;  // an entry's name, without its NUL
constexpr std::size_t kMaxSlotName = kSlotNameSize - 1;
constexpr int kCopyTries = 10;

struct PackPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> bytes;  // 16-bit little-endian 0RRRRRGGGGGBBBBB, rows from the top

  std::uint32_t At(std::size_t i) const { return bytes[2 * i] | bytes[2 * i + 1] << 8; }
};

// Windows upper-cases only the ASCII letters of such a name; so do we.
std::string UpperCase(const char* name) {
  std::string s(name);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Reads an entry's name up to its NUL. False at the end of the file or when the name runs past
// the longest a pack can hold (a damaged file must not run on through memory).
bool ReadName(zv::MediaFile& f, std::string& name) {
  name.clear();
  for (;;) {
    char c;
    if (!f.Read(&c, 1)) return false;
    if (c == '\0') return true;
    if (name.size() == kMaxPackName) return false;
    name.push_back(c);
  }
}

// Finds the entry of that name and reads its pixels; nothing when the file ends first, an
// entry is cut short, or the entry asked for holds more than the game's largest picture. Each
// entry's size is checked against the bytes left in the file before anything is made for it.
std::optional<PackPicture> FindEntry(zv::MediaFile& f, const std::string& wanted) {
  std::string name;
  for (;;) {
    std::uint8_t size[4];
    if (!f.Read(size, sizeof size)) return std::nullopt;
    const long width = size[0] | size[1] << 8;
    const long height = size[2] | size[3] << 8;
    if (!ReadName(f, name)) return std::nullopt;
    const std::uint64_t bytes = 2ull * width * height;
    if (bytes > f.Left()) return std::nullopt;
    if (name != wanted) {
      if (!f.Skip(bytes)) return std::nullopt;
      continue;
    }
    if (width * height > zv::kMaxPicturePixels) return std::nullopt;
    PackPicture pic{static_cast<int>(width), static_cast<int>(height),
                    std::vector<std::uint8_t>(static_cast<std::size_t>(bytes))};
    if (!f.Read(pic.bytes.data(), pic.bytes.size())) return std::nullopt;
    return pic;
  }
}

std::uint32_t Widen5(std::uint32_t v) {
  return v << 3 | v >> 2;
}

// Writes the pack's pixels into a picture of the display's format. On a 16-bit display each
// 5-bit value goes to its channel's pack position (the top five bits of a 6-bit green); on a
// 32-bit display each is widened to 8 bits.
void Convert(const PackPicture& pic, zv::Surface& s) {
  for (int y = 0; y < pic.height; ++y) {
    for (int x = 0; x < pic.width; ++x) {
      const std::uint32_t p = pic.At(static_cast<std::size_t>(y) * pic.width + x);
      const std::uint32_t r = p >> 10 & 31, g = p >> 5 & 31, b = p & 31;
      if (s.format == zv::PixelFormat::Rgb565) {
        s.SetPixel(x, y,
                   r << PixelInfo.red.packShift | g << PixelInfo.green.packShift |
                       b << PixelInfo.blue.packShift);
      } else {
        s.SetPixel(x, y, Widen5(r) << 16 | Widen5(g) << 8 | Widen5(b));
      }
    }
  }
}

}  // namespace

int zvDraw::SwapPack(const char* name, int slot, int memoryType) {
  (void)memoryType;  // every picture lives in the same memory here
  // A slot's name holds at most 30 characters; a longer one could never be found again when
  // the picture has to be reloaded.
  if (name == nullptr || std::strlen(name) > kMaxSlotName)
    return zvSystem::ShowError(kCaption, kNameTooLong);
  // Only a regular file can be a pack: a folder or a FIFO of that name is no pack at all.
  zv::MediaFile file(PackFileName.empty() ? std::string() : PackFileName);
  if (!file.IsOpen()) return zvSystem::ShowError(kCaption, kNoPack);
  const std::string wanted = UpperCase(name);
  // The whole entry is read before any slot changes, so a damaged pack leaves the table as it
  // was.
  const std::optional<PackPicture> pic = FindEntry(file, wanted);
  if (!pic) return zvSystem::ShowError(kCaption, kBadEntry);

  if (IsValidSlot(slot) && SpriteTable[slot].surface) ReleaseObject(slot);
  // The first free slot, which is the given one unless a lower one is free.
  const int picture = CreateObject(pic->width, pic->height, memoryType);
  if (picture == 0) return 0;
  const int scratch = CreateObject(pic->width, pic->height, 2);
  if (scratch == 0) return 0;

  bool copied = false;
  for (int tries = 0; tries < kCopyTries && !copied; ++tries) {
    SyncSurfaceLoss();
    zv::Surface* from = GetSlotSurface(scratch);
    zv::Surface* to = GetSlotSurface(picture);
    if (from->lost || to->lost) {
      RestoreObjects();
      continue;
    }
    // Filled on every try: a blank picture's contents do not survive a surface loss.
    Convert(*pic, *from);
    zv::CopyRect(*to, 0, 0, *from, 0, 0, pic->width, pic->height, false);
    copied = true;
  }
  ReleaseObject(scratch);
  if (!copied) return zvSystem::ShowError(kCaption, kNoCopy);

  SpriteSlot& s = SpriteTable[picture];
  s.colorKey = LoadKey();
  SetColorKey(s.surface.get(), s.colorKey);
  std::snprintf(s.name, sizeof s.name, "%s", wanted.c_str());
  s.width = static_cast<std::uint16_t>(pic->width);
  s.height = static_cast<std::uint16_t>(pic->height);
  s.sourceKind = 1;
  s.memoryType = 2;
  return picture;
}
