#pragma once
// Shows the game's pictures on a window's own surface, where no renderer exists: straight in
// when the picture fills the window, otherwise scaled once to the largest size that keeps its
// aspect, centred, with black beside it, each pixel taken from the nearest one.
#include <cstdint>
#include <vector>

struct SDL_Window;

namespace zv {

// Where a picture of this size sits in a window of that size, scaled with its aspect kept.
struct ShownArea {
  int x = 0, y = 0, w = 0, h = 0;
};
ShownArea FitPicture(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight);

class SurfacePresenter {
 public:
  // Shows a picture of the given SDL pixel format; false when the window has no surface of
  // its own or it could not be shown. A nonzero frame key names the picture's pixels: a
  // picture shown under the key the window's picture was scaled from is not read again. A
  // picture under key 0 is read and scaled whole.
  bool Show(SDL_Window* window, const void* pixels, std::uint32_t format, int width, int height,
            int pitchBytes, std::uint64_t frameKey = 0);
  // Shows the last picture again, where the window lost what it showed (it was covered, or
  // minimised and restored) and the game may present nothing for a while (paused). False when
  // no picture was shown yet, or it could not be shown.
  bool ShowAgain(SDL_Window* window);
  // Whether each picture shown is also kept, to be drawn again into a surface made anew: only
  // full screen needs it (SDL leaves it on a minimise and enters it again on the restore, making
  // the window's surface anew), and a window keeps its surface, so a window pays no copy.
  void KeepPictures(bool keep);
  // Whether the last picture shown was scaled to the window.
  bool Scales() const { return shown_.w != pictureWidth_ || shown_.h != pictureHeight_; }
  // A position in the window as a position in the last picture shown.
  void WindowToPicture(int& x, int& y) const;
  // Lets go of what was kept for the window (its surface goes with the window).
  void Reset();
  // The window's surface may have been made anew (a new size, full screen entered or left):
  // the next picture is drawn into it whole, even one the same as the last.
  void Forget() { shownKey_ = {}; }

 private:
  // What the window's surface holds: the picture it was scaled from (its size, layout, and the
  // key it was presented under; all zero when it had none) and the surface itself.
  struct ShownKey {
    const void* surface = nullptr;
    const void* surfacePixels = nullptr;
    int surfaceWidth = 0, surfaceHeight = 0, surfacePitch = 0;
    std::uint32_t format = 0;
    int width = 0, height = 0;
    std::uint64_t frameKey = 0;
    bool operator==(const ShownKey&) const = default;
  };
  ShownKey shownKey_;

  // The last picture shown, as it was handed over (rows packed), while pictures are kept.
  bool keep_ = false;
  std::vector<std::uint8_t> kept_;
  std::uint32_t keptFormat_ = 0;
  int keptWidth_ = 0, keptHeight_ = 0;

  std::vector<std::uint8_t> converted_;  // the picture in the window's layout, to be scaled
  std::vector<int> columns_;             // the source column of each column shown
  ShownArea shown_;
  int pictureWidth_ = 0, pictureHeight_ = 0;
};

}  // namespace zv
