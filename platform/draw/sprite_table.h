#pragma once
// The 500-slot table of pictures owned by zvDraw (slots 0-3 internal, 4-499 loaded).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/host.h"
#include "platform/media/pictures/surface.h"

constexpr int kSpriteSlotCount = 500;
constexpr int kFirstLoadSlot = 4;
constexpr int kSlotNameSize = 31;  // at most 30 characters

struct SpriteSlot {
  std::unique_ptr<zv::Surface> surface;  // null when none
  char name[kSlotNameSize] = {};         // empty: free; "*": blank slot
  int sourceKind = 0;                    // 0 from a BMP (or blank), 1 from the pack file
  int memoryType = 2;
  std::uint32_t colorKey = 0;  // 0x00BBGGRR, or -1 for the top-left pixel
  std::uint16_t width = 0, height = 0;
};

extern SpriteSlot SpriteTable[kSpriteSlotCount];
extern std::unique_ptr<zv::Surface> BackSurface;
extern int DirectDrawReady;  // 1 between zvDraw::Screen and zvDraw::ReleaseAll
extern std::uint32_t LoadColorKey;
extern int LoadKeyFromCorner;
extern zv::PixelFormatInfo PixelInfo;

// The pack file of pictures that zvDraw::SwapPack reads; empty (no pack) unless the game names
// one.
extern std::string PackFileName;

// Internal to the drawing code.
inline bool IsValidSlot(int slot) {
  return slot >= 0 && slot < kSpriteSlotCount;
}
// The colour key a load gives its picture: the load key, or -1 for the top-left pixel.
std::uint32_t LoadKey();
// Marks every surface lost when the host reports that the display dropped them. Every blit
// asks first, so the question is inline and only the rare loss is a call.
void LoseAllSurfaces();
inline void SyncSurfaceLoss() {
  if (zv::CurrentHost().TakeSurfaceLoss()) LoseAllSurfaces();
}
void ResetDrawState();
