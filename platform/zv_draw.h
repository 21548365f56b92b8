#pragma once
// Drawing: the screen, the 500 sprite slots, blits, capture, transitions and present, text.
#include <cstdint>

namespace zv {
struct Surface;
}

class zvDraw {
 public:
  // Screen set-up and sprite slots.
  static int Screen(int width, int height, int memoryType);
  static void SetViewRect(int left, int top, int right, int bottom);
  static int LoadObject(const char* name, int memoryType);  // slot 4-499, or 0
  static int CreateObject(int width, int height, int memoryType);
  static int SwapObject(const char* name, int slot, int memoryType);
  // Loads the pack file's picture of that name (any case); the slot that now holds it, or 0.
  static int SwapPack(const char* name, int slot, int memoryType);
  static void ReleaseObject(int slot);
  static void ReleaseAll();
  static void RestoreObjects();
  static void SetLoadColorKey(std::uint32_t colour);

  // Colour keys. A colour is 0x00BBGGRR; -1 (0xFFFFFFFF) means the picture's top-left pixel.
  static std::int64_t MatchColor(zv::Surface* surface, std::uint32_t colour);
  static void SetColorKey(zv::Surface* surface, std::uint32_t colour);
  static int GetDesktopBits();

  // Blits, capture, transitions and present.
  static void ClearScreen();
  static void DrawObject(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                         int srcBottom);
  static void DrawObjectOpaque(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                               int srcBottom);
  // Additive blend of the picture onto the back surface; 1, or 0 when a surface lock failed.
  static int DrawObjectAdditive(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                                int srcBottom);
  static void CaptureScreen(int slot, int left, int top, int right, int bottom);
  static void SetVSync(int flag);
  static void Present();

  // Text on the back surface.
  static void BeginText(int face, int height, int angle, int bold, int italic, int underline);
  static void SetTextColors(std::uint32_t text, std::uint32_t background, int transparent);
  static void PutText(int x, int y, const char* text);
  static void EndText();
  static void PutTextLine(int x, int y, const char* text);
  static void InitFontList();
  static void FreeFontBuffer();
};
