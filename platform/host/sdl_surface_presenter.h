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
  // Whether the picture of a present still lies where it was handed over, unchanged.
  using StillShown = bool (*)();

  // Shows a picture of the given SDL pixel format; false when the window has no surface of
  // its own or it could not be shown. A nonzero frame key names the picture's pixels: a
  // picture shown under the key the window's picture was scaled from is not read again. A
  // picture under key 0 is read and scaled whole. The picture is not copied to be kept: it is
  // read again from where it lies, should the window need it again, while `stillShown` says it
  // is there unchanged; without one, the caller keeps it there until the next picture or Reset.
  bool Show(SDL_Window* window, const void* pixels, std::uint32_t format, int width, int height,
            int pitchBytes, std::uint64_t frameKey = 0, StillShown stillShown = nullptr);
  // Shows the last picture again, where the window lost what it showed (it was covered, or
  // minimised and restored) and the game may present nothing for a while (paused). False when
  // no picture was shown yet, or it is no longer there as it was shown, or it could not be
  // shown.
  bool ShowAgain(SDL_Window* window);
  // Whether the last picture shown was scaled to the window.
  bool Scales() const { return shown_.w != pictureWidth_ || shown_.h != pictureHeight_; }
  // A position in the window as a position in the last picture shown.
  void WindowToPicture(int& x, int& y) const;
  // Lets go of the window and the last picture (its surface goes with the window).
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

  // The last picture shown, where its caller holds it, and how to tell that it still holds it.
  struct Picture {
    const void* pixels = nullptr;
    std::uint32_t format = 0;
    int width = 0, height = 0, pitchBytes = 0;
    StillShown stillShown = nullptr;
  };
  Picture last_;

  std::vector<std::uint8_t> converted_;  // the picture in the window's layout, to be scaled
  std::vector<int> columns_;             // the source column of each column shown
  ShownArea shown_;
  int pictureWidth_ = 0, pictureHeight_ = 0;
};

}  // namespace zv
