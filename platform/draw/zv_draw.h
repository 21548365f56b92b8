#pragma once
// Drawing: the screen, the 500 sprite slots, blits, capture, transitions and present, text.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform_state.h"

namespace zv {
struct Surface;
}

// The start-up's pictures are decoded on worker threads while the window and the screen are set
// up. The game names them (load names, in load order) before it sets up the screen, in the
// format the screen is about to have, and each zvDraw::LoadObject then takes its own. The end
// stops the workers and drops whatever no load took.
void StartDecodingPicturesAhead(std::vector<std::string> names);
void EndDecodingPicturesAhead();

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
  // The clipped blits, colour-keyed and opaque. Most of a frame's draws are of things off the
  // field (every parked shot record, every strip tile, every spark is drawn each frame, seen or
  // not): a draw the clip would leave with nothing returns here, before any call.
  static void DrawObject(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                         int srcBottom) {
    if (ReachesView(x, y, srcLeft, srcTop, srcRight, srcBottom))
      DrawObjectInView(x, y, slot, srcLeft, srcTop, srcRight, srcBottom);
  }
  static void DrawObjectOpaque(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                               int srcBottom) {
    if (ReachesView(x, y, srcLeft, srcTop, srcRight, srcBottom))
      DrawObjectOpaqueInView(x, y, slot, srcLeft, srcTop, srcRight, srcBottom);
  }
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

 private:
  // False only for draws the clip drops anyway: the rectangle placed at (x, y) ends left of or
  // above the view, or starts right of or below it, by at least a pixel. (One that just touches
  // an edge still goes on to the blit, which draws nothing, as it always has.)
  static bool ReachesView(int x, int y, int srcLeft, int srcTop, int srcRight, int srcBottom) {
    const ZvRect& v = ViewRect;
    return x <= v.right && y <= v.bottom && x - srcLeft + srcRight >= v.left &&
           y - srcTop + srcBottom >= v.top;
  }
  static void DrawObjectInView(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                               int srcBottom);
  static void DrawObjectOpaqueInView(int x, int y, int slot, int srcLeft, int srcTop, int srcRight,
                                     int srcBottom);
};
