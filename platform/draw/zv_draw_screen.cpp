// Screen set-up and the sprite slots: loading pictures from the program's folder or its own
// resources, blank slots, reloading, releasing and restoring after a surface loss.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/build_config.h"
#include "platform/draw/blend_tables.h"
#include "platform/draw/draw_surfaces.h"
#include "platform/draw/picture_loading.h"
#include "platform/draw/sprite_table.h"
#include "platform/draw/zv_draw.h"
#include "platform/draw/zv_draw_text.h"
#include "platform/host/free_memory.h"
#include "platform/host/host.h"
#include "platform/platform_state.h"
#include "platform/sound/zv_sound.h"
#include "platform/system/zv_system.h"

SpriteSlot SpriteTable[kSpriteSlotCount];
std::unique_ptr<zv::Surface> BackSurface;
int DirectDrawReady = 0;
std::uint32_t LoadColorKey = 0;
int LoadKeyFromCorner = 0;
zv::PixelFormatInfo PixelInfo;

namespace {

constexpr const char* kInternalNames[kFirstLoadSlot] = {"内部用１", "内部用２", "内部用３",
                                                        "内部用４"};
constexpr const char* kInternalErrors[kFirstLoadSlot] = {
    "Bufferスプライトが生成できません", "Screenスプライトが生成できません",
    "Fontスプライトが生成できません", "Fontバッファスプライトが生成できません"};
constexpr const char* kBmpError = "BMPファイルを読み込めません";
constexpr const char* kNameTooLong = "ファイル名またはリソース名が長すぎます";
constexpr const char* kTooManyObjects = "オブジェクト数が多過ぎます";
constexpr int kMaxNameLength = kSlotNameSize - 1;

zv::PixelFormat gDisplayFormat = zv::PixelFormat::Rgb888;

std::unique_ptr<zv::Surface> MakeSurface(int width, int height) {
  // Without the screen (before zvDraw::Screen, after the shutdown) no picture can be made.
  if (!DirectDrawReady) return nullptr;
  return zv::NewSurface(width, height, gDisplayFormat);
}

void ClearSlot(SpriteSlot& s) {
  s.surface.reset();
  s.name[0] = '\0';
  s.sourceKind = 0;
  s.memoryType = 2;
  s.colorKey = 0;
  s.width = s.height = 0;
}

void SetSlotName(SpriteSlot& s, const char* name) {
  std::snprintf(s.name, sizeof s.name, "%s", name);
}

int FirstFreeSlot() {
  for (int i = kFirstLoadSlot; i < kSpriteSlotCount; ++i)
    if (SpriteTable[i].name[0] == '\0') return i;
  return 0;
}

// Fills a slot's picture from the file beside the program, else from the program's bitmap
// resource of the same name, taking it decoded ahead where the start-up did that. A picture
// that cannot be made still gives the slot its size. False (after the error box) when neither
// gives a picture.
bool FillSlotFromBmp(int slot, const char* name, const char* caption) {
  SpriteSlot& s = SpriteTable[slot];
  const std::string folder = zvSystem::GetExeFolder();
  std::optional<zv::DecodedPicture> picture;
  if (DirectDrawReady) picture = zv::TakePictureDecodedAhead(name, gDisplayFormat);
  if (!picture) {
    std::vector<std::uint8_t> fileBuffer;
    picture = zv::DecodePictureFile(zv::CurrentHost(), folder, name,
                                    DirectDrawReady ? std::optional(gDisplayFormat) : std::nullopt,
                                    fileBuffer);
  }
  if (picture->result != zv::DecodedPicture::Result::kNotAPicture) {
    s.width = static_cast<std::uint16_t>(picture->width);
    s.height = static_cast<std::uint16_t>(picture->height);
  }
  if (picture->result != zv::DecodedPicture::Result::kPicture) {
    zvSystem::ShowError(caption, kBmpError);
    return false;
  }
  s.surface = std::move(picture->surface);
  s.colorKey = LoadKey();
  zvDraw::SetColorKey(s.surface.get(), s.colorKey);
  return true;
}

// The depth the screen is set up with: the desktop's, except where the build asks full screen
// for a depth of its own.
int ScreenBits() {
  if (FullScreen && zvbuild::kEdition.fullScreenBits != 0) return zvbuild::kEdition.fullScreenBits;
  return zvDraw::GetDesktopBits();
}

}  // namespace

std::uint32_t LoadKey() {
  return LoadKeyFromCorner ? 0xFFFFFFFFu : LoadColorKey;
}

zv::Surface* GetBackSurface() {
  return BackSurface.get();
}
zv::Surface* GetSlotSurface(int slot) {
  return IsValidSlot(slot) ? SpriteTable[slot].surface.get() : nullptr;
}

void ResetDrawState() {
  // Nothing decoded ahead outlives a reset.
  zv::EndDecodingAhead();
  for (SpriteSlot& s : SpriteTable) ClearSlot(s);
  BackSurface.reset();
  DirectDrawReady = 0;
  LoadColorKey = 0;
  LoadKeyFromCorner = 0;
  PackFileName.clear();
  gDisplayFormat = zv::PixelFormat::Rgb888;
  PixelInfo = {};
}

void StartDecodingPicturesAhead(std::vector<std::string> names) {
  zv::StartDecodingAhead(zv::CurrentHost(), zvSystem::GetExeFolder(), std::move(names),
                         ScreenBits() == 16 ? zv::PixelFormat::Rgb565 : zv::PixelFormat::Rgb888);
}
void EndDecodingPicturesAhead() {
  zv::EndDecodingAhead();
}

int zvDraw::GetDesktopBits() {
  return zv::CurrentHost().DesktopBitsPerPixel();
}

int zvDraw::Screen(int width, int height, int memoryType) {
  BackSurface.reset();
  DirectDrawReady = 0;
  ErrorShown = 0;
  if (width == -1) {
    width = DefaultWidth;
    height = DefaultHeight;
  }
  ScreenWidth = width;
  ScreenHeight = height;
  SetViewRect(0, 0, width, height);

  // Our surfaces live in memory and the host shows them, so there is always a device; the
  // window itself was made (or refused) by WinMain. The depth follows the desktop, except
  // where the build asks full screen for a depth of its own.
  DirectDrawReady = 1;
  DisplayBits = ScreenBits();
  if (FullScreen) {
    if (!zv::CurrentHost().EnterFullScreen(width, height, DisplayBits))
      return zvSystem::ShowError("zvDraw::Screen", "解像度が変更できません");
  }
  gDisplayFormat = DisplayBits == 16 ? zv::PixelFormat::Rgb565 : zv::PixelFormat::Rgb888;

  BackSurface = MakeSurface(width, height);
  if (!BackSurface) return zvSystem::ShowError("zvDraw::Screen", "裏画面が生成できません");

  for (int i = 0; i < kFirstLoadSlot; ++i) {
    SpriteSlot& s = SpriteTable[i];
    ClearSlot(s);
    s.surface = MakeSurface(width, height);
    if (!s.surface) return zvSystem::ShowError("zvDraw::Screen", kInternalErrors[i]);
    SetColorKey(s.surface.get(), 0);
    SetSlotName(s, kInternalNames[i]);
    s.width = static_cast<std::uint16_t>(width);
    s.height = static_cast<std::uint16_t>(height);
    // The internal pictures start black, and the game draws into few of them: their memory
    // stays with the system until something is drawn there.
    zv::ReleasePages(s.surface->storage.data(), s.surface->storage.size() * sizeof(std::uint32_t));
  }

  PixelInfo = zv::AnalysePixelFormat(zv::RedMask(gDisplayFormat), zv::GreenMask(gDisplayFormat),
                                     zv::BlueMask(gDisplayFormat));
  if (DisplayBits == 16) BuildBlendTables(PixelInfo);

  for (int i = kFirstLoadSlot; i < kSpriteSlotCount; ++i) ClearSlot(SpriteTable[i]);

  PresentSrcRect = {0, 0, width, height};
  PresentDestRect = {WindowX, WindowY, WindowX + width, WindowY + height};

  // The font is read on worker threads while the sound device opens (WinMain has most often set
  // it going already, and then this does nothing); the font list waits for it.
  StartFontSetUp();
  zvSound::Init();
  zvSound::InitMidi();
  zvSystem::Init();
  InitFontList();
  zvSystem::InitJoysticks();
  if (ClipCursorMode) zvSystem::ClipCursorToScreen();
  (void)memoryType;  // every surface lives in system memory here
  return 1;
}

void zvDraw::SetViewRect(int left, int top, int right, int bottom) {
  ViewRect = {left, top, right, bottom};
}

void zvDraw::SetLoadColorKey(std::uint32_t colour) {
  LoadColorKey = colour;
  LoadKeyFromCorner = 0;
}

std::int64_t zvDraw::MatchColor(zv::Surface* surface, std::uint32_t colour) {
  // A lost surface cannot be locked.
  if (surface == nullptr || surface->lost || surface->width == 0) return -1;
  if (colour == 0xFFFFFFFFu) return surface->GetPixel(0, 0);
  // A colour comes as 0x00BBGGRR; the surface holds the nearest value its format can.
  const std::uint32_t rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  return zv::ToNative(surface->format, rgb);
}

void zvDraw::SetColorKey(zv::Surface* surface, std::uint32_t colour) {
  if (surface == nullptr) return;
  const std::int64_t key = MatchColor(surface, colour);
  surface->hasColorKey = true;
  surface->colorKey = static_cast<std::uint32_t>(key);
}

int zvDraw::LoadObject(const char* name, int memoryType) {
  if (name == nullptr || std::strlen(name) > kMaxNameLength)
    return zvSystem::ShowError("zvDraw::LoadObject", kNameTooLong);
  const int slot = FirstFreeSlot();
  if (slot == 0) return zvSystem::ShowError("zvDraw::LoadObject", kTooManyObjects);
  SpriteSlot& s = SpriteTable[slot];
  // The slot is taken from here on, even if the picture cannot be read.
  SetSlotName(s, name);
  s.sourceKind = 0;
  s.memoryType = 2;
  (void)memoryType;
  return FillSlotFromBmp(slot, name, "zvDraw::LoadObject") ? slot : 0;
}

int zvDraw::CreateObject(int width, int height, int memoryType) {
  const int slot = FirstFreeSlot();
  if (slot == 0) return zvSystem::ShowError("zvDraw::CreateObject", kTooManyObjects);
  SpriteSlot& s = SpriteTable[slot];
  SetSlotName(s, "*");
  s.sourceKind = 0;
  s.memoryType = 2;
  s.width = static_cast<std::uint16_t>(width);
  s.height = static_cast<std::uint16_t>(height);
  (void)memoryType;
  s.surface = MakeSurface(width, height);
  if (!s.surface) return zvSystem::ShowError("zvDraw::CreateObject", "スプライトを作成できません");
  s.colorKey = LoadKey();
  SetColorKey(s.surface.get(), s.colorKey);
  return slot;
}

int zvDraw::SwapObject(const char* name, int slot, int memoryType) {
  if (name == nullptr || std::strlen(name) > kMaxNameLength)
    return zvSystem::ShowError("zvDraw::SwapObject", kNameTooLong);
  // A number outside the table names no slot; writing there would corrupt memory.
  if (!IsValidSlot(slot)) return 0;
  SpriteSlot& s = SpriteTable[slot];
  s.surface.reset();
  SetSlotName(s, name);
  s.sourceKind = 0;
  s.memoryType = 2;
  (void)memoryType;
  return FillSlotFromBmp(slot, name, "zvDraw::SwapObject") ? 1 : 0;
}

void zvDraw::ReleaseObject(int slot) {
  if (!IsValidSlot(slot)) return;
  SpriteSlot& s = SpriteTable[slot];
  s.surface.reset();
  s.name[0] = '\0';
  s.colorKey = 0;
  s.width = s.height = 0;
}

void zvDraw::ReleaseAll() {
  if (DirectDrawReady) {
    for (SpriteSlot& s : SpriteTable) ClearSlot(s);
    BackSurface.reset();
    DirectDrawReady = 0;
    // Full screen gives the desktop its own display mode back.
    if (FullScreen) zv::CurrentHost().LeaveFullScreen();
  }
  // A full-screen program is minimised whether or not it had set its screen up.
  if (FullScreen) zv::CurrentHost().MinimiseMainWindow();
}

void LoseAllSurfaces() {
  // The display dropped our pictures: what is left in them is garbage until restored.
  auto lose = [](zv::Surface* s) {
    if (s == nullptr) return;
    s->lost = true;
    s->Fill(zv::ToNative(s->format, 0xFF00FF));
  };
  lose(BackSurface.get());
  for (SpriteSlot& s : SpriteTable) lose(s.surface.get());
}

void zvDraw::RestoreObjects() {
  if (BackSurface) BackSurface->lost = false;
  for (int i = 0; i < kFirstLoadSlot; ++i)
    if (SpriteTable[i].surface) SpriteTable[i].surface->lost = false;
  for (int i = kFirstLoadSlot; i < kSpriteSlotCount; ++i) {
    SpriteSlot& s = SpriteTable[i];
    // A slot with a name but no picture (a failed load) has nothing to restore.
    if (s.name[0] == '\0' || !s.surface || !s.surface->lost) continue;
    s.surface->lost = false;
    // A blank slot's picture is the program's own drawing and cannot be reloaded.
    if (s.name[0] == '*') continue;
    SetLoadColorKey(s.colorKey);
    char name[kSlotNameSize];
    std::memcpy(name, s.name, sizeof name);
    if (s.sourceKind == 1) {
      SwapPack(name, i, s.memoryType);
    } else {
      SwapObject(name, i, s.memoryType);
    }
  }
}
