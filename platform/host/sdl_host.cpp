#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>
#include <thread>

#include "platform/host/embedded_resources.h"
#include "platform/host/free_memory.h"
#include "platform/host/timer_ticks.h"
#include "platform/host/video_driver_choice.h"
#include "platform/system/win_messages.h"

namespace zv {
namespace {

constexpr int kTicksPerSecond = 60;
// The renderer's vsync paces the game only if it was measured between these intervals (about
// 60 Hz and never faster than 61 Hz); anything else (no vsync under a virtual X server, a
// 144 Hz monitor) uses the timer.
constexpr double kVSyncMinMs = 16.39;
constexpr double kVSyncMaxMs = 17.4;
constexpr int kVSyncProbeFrames = 12;

struct KeyRow {
  SDL_Scancode scancode;
  int vk;
};

// Keys other than letters and digits, by their place on the keyboard.
constexpr KeyRow kKeys[] = {
    {SDL_SCANCODE_BACKSPACE, VK_BACK}, {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_RETURN, VK_RETURN},  {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},   {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},  {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},      {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},    {SDL_SCANCODE_CAPSLOCK, 0x14},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},  {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_PAGEUP, 0x21},       {SDL_SCANCODE_PAGEDOWN, 0x22},
    {SDL_SCANCODE_END, 0x23},          {SDL_SCANCODE_HOME, 0x24},
    {SDL_SCANCODE_LEFT, VK_LEFT},      {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_INSERT, 0x2D},       {SDL_SCANCODE_DELETE, 0x2E},
    {SDL_SCANCODE_KP_0, 0x60},         {SDL_SCANCODE_KP_1, 0x61},
    {SDL_SCANCODE_KP_2, 0x62},         {SDL_SCANCODE_KP_3, 0x63},
    {SDL_SCANCODE_KP_4, 0x64},         {SDL_SCANCODE_KP_5, 0x65},
    {SDL_SCANCODE_KP_6, 0x66},         {SDL_SCANCODE_KP_7, 0x67},
    {SDL_SCANCODE_KP_8, 0x68},         {SDL_SCANCODE_KP_9, 0x69},
    {SDL_SCANCODE_KP_MULTIPLY, 0x6A},  {SDL_SCANCODE_KP_PLUS, 0x6B},
    {SDL_SCANCODE_KP_MINUS, 0x6D},     {SDL_SCANCODE_KP_PERIOD, 0x6E},
    {SDL_SCANCODE_KP_DIVIDE, 0x6F},    {SDL_SCANCODE_F1, 0x70},
    {SDL_SCANCODE_F2, 0x71},           {SDL_SCANCODE_F3, 0x72},
    {SDL_SCANCODE_F4, 0x73},           {SDL_SCANCODE_F5, 0x74},
    {SDL_SCANCODE_F6, 0x75},           {SDL_SCANCODE_F7, 0x76},
    {SDL_SCANCODE_F8, 0x77},           {SDL_SCANCODE_F9, 0x78},
    {SDL_SCANCODE_F10, VK_F10},        {SDL_SCANCODE_F11, 0x7A},
    {SDL_SCANCODE_F12, 0x7B},          {SDL_SCANCODE_SEMICOLON, 0xBA},
    {SDL_SCANCODE_EQUALS, 0xBB},       {SDL_SCANCODE_COMMA, 0xBC},
    {SDL_SCANCODE_MINUS, 0xBD},        {SDL_SCANCODE_PERIOD, 0xBE},
    {SDL_SCANCODE_SLASH, 0xBF},        {SDL_SCANCODE_GRAVE, 0xC0},
    {SDL_SCANCODE_LEFTBRACKET, 0xDB},  {SDL_SCANCODE_BACKSLASH, 0xDC},
    {SDL_SCANCODE_RIGHTBRACKET, 0xDD}, {SDL_SCANCODE_APOSTROPHE, 0xDE},
};

std::intptr_t PointParam(int x, int y) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(x) & 0xFFFF) |
                                    ((static_cast<std::uint32_t>(y) & 0xFFFF) << 16));
}

}  // namespace

int VirtualKeyFromSdl(int scancode, int keycode) {
  // Letters and digits follow the keyboard layout, as their virtual keys do.
  if (keycode >= SDLK_a && keycode <= SDLK_z) return 'A' + (keycode - SDLK_a);
  if (keycode >= SDLK_0 && keycode <= SDLK_9) return '0' + (keycode - SDLK_0);
  for (const KeyRow& row : kKeys)
    if (row.scancode == scancode) return row.vk;
  return 0;
}

SdlHost::SdlHost() : start_(std::chrono::steady_clock::now()) {}

SdlHost::~SdlHost() {
  CloseAudio();
  ReleaseSingleInstance();
  DestroyMainWindow();
  SDL_Quit();
}

// --- clock ---------------------------------------------------------------------------------

std::uint32_t SdlHost::Milliseconds() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start_);
  return static_cast<std::uint32_t>(ms.count());
}

void SdlHost::SleepMilliseconds(std::uint32_t ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint32_t SdlHost::WallClockSeconds() {
  return static_cast<std::uint32_t>(std::time(nullptr));
}

// --- window --------------------------------------------------------------------------------

namespace {

// Whether the display may have a graphics processor of its own to draw with. An X server
// that offers no direct rendering (a virtual one, a remote one) draws OpenGL in software on
// the processor, which costs more than showing the game's picture straight.
bool DisplayMayHaveGpu(SDL_Window* window) {
  SDL_SysWMinfo wm;
  SDL_VERSION(&wm.version);
  if (!SDL_GetWindowWMInfo(window, &wm)) return true;
  if (wm.subsystem != SDL_SYSWM_X11) return true;
  int opcode = 0, event = 0, error = 0;
  return XQueryExtension(wm.info.x11.display, "DRI3", &opcode, &event, &error) ||
         XQueryExtension(wm.info.x11.display, "DRI2", &opcode, &event, &error);
}

// Whether a renderer really draws on a graphics processor: an OpenGL one whose driver is a
// software rasterizer does not.
bool RendererIsHardware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if ((info.flags & SDL_RENDERER_ACCELERATED) == 0) return false;
  const std::string_view name = info.name;
  if (!name.starts_with("opengl")) return true;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  if (text == nullptr) return false;
  const std::string_view glRenderer = reinterpret_cast<const char*>(text);
  for (std::string_view software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (glRenderer.find(software) != std::string_view::npos) return false;
  return true;
}

}  // namespace

bool SdlHost::ChoosePresentPath(const char* title, int clientWidth, int clientHeight) {
  // The game draws every pixel itself, so the window only has to show its picture: on the
  // window's own surface, unless a real graphics processor can show it and wait for the
  // display's vertical blank. A window uses one of the two only: SDL does not allow its
  // surface beside a renderer.
  path_ = PresentPath::kNone;
  if (DisplayMayHaveGpu(window_)) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ != nullptr && RendererIsHardware(renderer_)) {
      path_ = PresentPath::kRenderer;
    } else {
      // The window a renderer was tried on may have been made over for it: the picture goes
      // on the surface of a fresh one.
      if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      SDL_DestroyWindow(window_);
      window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                                 clientHeight, SDL_WINDOW_SHOWN);
      if (window_ == nullptr) return false;
    }
  }
  if (path_ == PresentPath::kNone && SDL_GetWindowSurface(window_) != nullptr)
    path_ = PresentPath::kWindowSurface;
  // A display with no window surface of its own takes whatever renderer it has.
  if (path_ == PresentPath::kNone) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) return false;
    path_ = PresentPath::kRenderer;
  }
  rendererVSync_ = false;
  SDL_RendererInfo info;
  if (renderer_ != nullptr && SDL_GetRendererInfo(renderer_, &info) == 0) {
    // A renderer that draws in software has no vertical blank to wait for either.
    rendererVSync_ =
        (info.flags & SDL_RENDERER_SOFTWARE) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_RenderSetLogicalSize(renderer_, clientWidth, clientHeight);
  }
  vsyncProbe_.clear();
  vsyncProbed_ = false;
  lastShowCounter_ = 0;
  textureWidth_ = textureHeight_ = 0;
  return true;
}

bool SdlHost::OpenDisplay() {
  if (videoUp_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
  // Without a display SDL settles for a driver that draws into memory only; a window there is
  // no window, and the program says so rather than run a game nobody can see.
  if (!AcceptVideoDriver(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  videoUp_ = true;
  return true;
}

bool SdlHost::CreateMainWindow(const char* title, int clientWidth, int clientHeight) {
  // The window's surface is shown as it is, not through an OpenGL texture: without a real
  // graphics processor that would load a software OpenGL for every picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!OpenDisplay()) return false;
  window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientWidth,
                             clientHeight, SDL_WINDOW_SHOWN);
  if (window_ == nullptr) return false;
  if (!ChoosePresentPath(title, clientWidth, clientHeight)) {
    DestroyMainWindow();
    return false;
  }
  // The game reads keys, never text: no input method may hold key presses back to compose.
  SDL_StopTextInput();
  nextTickCounter_ = 0;
  // The window procedure learns where the client area is, as a new window tells it.
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  pending_.push_back({WM_MOVE, 0, PointParam(x, y)});
  return true;
}

void SdlHost::ProbeVSync(std::uint64_t presentEnd) {
  // The game's first presents are timed from the end of the one before (after any wait of
  // ours) to the end of this one: only a vsync that really holds them to a display of about
  // 60 Hz may pace the game. Until the probe is done, presents are held to 60 a second.
  if (lastShowCounter_ != 0)
    vsyncProbe_.push_back(1000.0 * (presentEnd - lastShowCounter_) / SDL_GetPerformanceFrequency());
  if (static_cast<int>(vsyncProbe_.size()) < kVSyncProbeFrames) return;
  std::vector<double> intervals(vsyncProbe_.begin() + 2, vsyncProbe_.end());
  std::sort(intervals.begin(), intervals.end());
  const double median = intervals[intervals.size() / 2];
  if (median < kVSyncMinMs || median > kVSyncMaxMs) {
    SDL_RenderSetVSync(renderer_, 0);
    rendererVSync_ = false;
    nextTickCounter_ = 0;
  }
  vsyncProbe_.clear();
  vsyncProbed_ = true;
}

void SdlHost::DestroyMainWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  surfacePresenter_.Reset();
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  path_ = PresentPath::kNone;
}

void SdlHost::RaiseMainWindow() {
  if (window_) {
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
  }
}

void SdlHost::SetCursorVisible(bool visible) {
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::GetCursorPosition(int& x, int& y) {
  SDL_GetGlobalMouseState(&x, &y);
}

bool SdlHost::IsKeyDown(int virtualKey) {
  return keys_.IsDown(virtualKey);
}

// --- messages ------------------------------------------------------------------------------

bool SdlHost::Translate(const void* sdlEvent, Message& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_QUIT:
      // The close button (or a request to end the program) closes the window the normal way.
      out = {WM_CLOSE, 0, 0};
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int vk = VirtualKeyFromSdl(e.key.keysym.scancode, e.key.keysym.sym);
      if (vk == 0) return false;
      const bool down = e.type == SDL_KEYDOWN;
      // Alt combinations, Alt itself and F10 are system keys.
      const bool system = (e.key.keysym.mod & KMOD_ALT) != 0 || vk == VK_MENU || vk == VK_F10;
      std::uint32_t lParam = 1;
      // The key was already down: a repeat, or another key of the same virtual key held.
      if (down && (e.key.repeat || keys_.IsDown(vk))) lParam |= 1u << 30;
      if (!down) lParam |= 3u << 30;
      if (system) lParam |= 1u << 29;
      if (down) {
        keys_.Press(e.key.keysym.scancode, vk);
      } else if (!keys_.Release(e.key.keysym.scancode, vk)) {
        return false;  // another key of the same virtual key is still held
      }
      out.id = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
      out.wParam = static_cast<std::uintptr_t>(vk);
      out.lParam = static_cast<std::intptr_t>(lParam);
      return true;
    }
    case SDL_MOUSEMOTION:
      // As on the desktop the program was made for, the window is asked for its cursor
      // before it hears of the move.
      out = {WM_SETCURSOR, 0, 0};
      pending_.push_back({WM_MOUSEMOVE, 0, PicturePoint(e.motion.x, e.motion.y)});
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool left = e.button.button == SDL_BUTTON_LEFT;
      if (!left && e.button.button != SDL_BUTTON_RIGHT) return false;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // The second press of a double click comes as the double-click message, not a press.
      const bool dbl = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
      std::uint32_t id;
      if (left)
        id = dbl ? WM_LBUTTONDBLCLK : (down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
      else
        id = dbl ? WM_RBUTTONDBLCLK : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
      out = {id, 0, PicturePoint(e.button.x, e.button.y)};
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MOVED:
          out = {WM_MOVE, 0, PointParam(e.window.data1, e.window.data2)};
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // SDL makes the window's surface anew at the new size.
          surfacePresenter_.Forget();
          return false;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
          // The window lost what it showed: covered by another window, or minimised.
          ShowPictureAgain();
          return false;
        case SDL_WINDOWEVENT_ENTER:
          // The cursor came over the window, which says what the cursor looks like there.
          out = {WM_SETCURSOR, 0, 0};
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out = {WM_ACTIVATEAPP, 1, 0};
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys held when the focus leaves are up as far as the game is concerned.
          keys_.ReleaseAll();
          out = {WM_ACTIVATEAPP, 0, 0};
          return true;
        default:
          return false;
      }
    case SDL_RENDER_DEVICE_RESET:
      // The texture went with the device; the next present makes a new one.
      texture_ = nullptr;
      textureWidth_ = textureHeight_ = 0;
      return false;
    default:
      return false;
  }
}

bool SdlHost::PollMessage(Message& out) {
  AcceptInstanceRequests();
  if (!pending_.empty()) {
    out = pending_.front();
    pending_.pop_front();
    return true;
  }
  if (!videoUp_) return false;
  // Every event already queued comes before the program runs another frame; only when none is
  // left are new ones fetched from the display.
  SDL_Event e;
  for (int round = 0; round < 2; ++round) {
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0)
      if (Translate(&e, out)) return true;
    if (round == 0) SDL_PumpEvents();
  }
  return false;
}

void SdlHost::WaitMessage() {
  // Wakes for window events, and at least every 50 ms for messages the program posted to
  // itself (the music's end notice) and for a second copy knocking.
  if (videoUp_)
    SDL_WaitEventTimeout(nullptr, 50);
  else
    SleepMilliseconds(50);
}

// --- display -------------------------------------------------------------------------------

void SdlHost::WaitForTimerTick() {
  const std::uint64_t freq = SDL_GetPerformanceFrequency();
  const std::uint64_t period = freq / kTicksPerSecond;
  // A sixtieth of a second apart, counted from the first wait; after a stall the next picture
  // comes at once (timer_ticks.h).
  WaitUntil(NextTimerTick(nextTickCounter_, SDL_GetPerformanceCounter(), period));
}

void SdlHost::WaitUntil(std::uint64_t counter) {
  const std::uint64_t freq = SDL_GetPerformanceFrequency();
  std::uint64_t now = SDL_GetPerformanceCounter();
  // Sleep until the moment. The system wakes us a few hundredths of a millisecond late at
  // most, and the ticks keep their count because each is placed a sixtieth after the one
  // before, not after the wake.
  while (now < counter) {
    const auto remainingUs = static_cast<std::int64_t>(1000000.0 * (counter - now) / freq);
    std::this_thread::sleep_for(std::chrono::microseconds(std::max<std::int64_t>(remainingUs, 1)));
    now = SDL_GetPerformanceCounter();
  }
}

void SdlHost::WaitVerticalBlank() {
  if (!rendererVSync_) {
    WaitForTimerTick();
    return;
  }
  if (blankOwed_ && renderer_) {
    // The previous wait had no present after it: show the last picture again, which waits for
    // the blank.
    ShowPicture();
  }
  blankOwed_ = true;
}

void SdlHost::DrawPicture() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlHost::ShowPicture() {
  DrawPicture();
  if (rendererVSync_) {
    const std::uint64_t freq = SDL_GetPerformanceFrequency();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (!vsyncProbed_) ProbeVSync(now);
    // A hidden or minimised window may present without waiting for any blank; the timer then
    // keeps the game at 60 frames a second. A real blank is never much shorter than a tick.
    if (rendererVSync_ && lastShowCounter_ != 0 &&
        now - lastShowCounter_ < freq / kTicksPerSecond * 9 / 10)
      WaitUntil(lastShowCounter_ + freq / kTicksPerSecond);
    lastShowCounter_ = SDL_GetPerformanceCounter();
  }
}

void SdlHost::Present(const void* pixels, std::uint32_t format, int width, int height,
                      int pitchBytes) {
  const std::uint64_t frameKey = TakeFrameKey();
  const PictureCheck stillShown = TakePictureCheck();
  if (path_ == PresentPath::kNone) return;
  blankOwed_ = false;
  if (!presentedOnce_) {
    // The first picture comes once everything is loaded: the memory the loading used on the
    // way (file bytes, decoded copies) goes back to the system rather than stay resident.
    presentedOnce_ = true;
    ReturnFreeMemory();
  }
  if (path_ == PresentPath::kWindowSurface) {
    surfacePresenter_.Show(window_, pixels, format, width, height, pitchBytes, frameKey,
                           stillShown);
    return;
  }
  if (texture_ == nullptr || width != textureWidth_ || height != textureHeight_ ||
      format != textureFormat_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture_ == nullptr) return;
    textureWidth_ = width;
    textureHeight_ = height;
    textureFormat_ = format;
  }
  SDL_UpdateTexture(texture_, nullptr, pixels, pitchBytes);
  ShowPicture();
}

void SdlHost::ShowPictureAgain() {
  // The last picture goes back at once, without a frame of the game: a paused game presents
  // nothing, and an inactive one runs no frames. It is no present of the game's, so the
  // vertical blank's pacing does not count it.
  if (path_ == PresentPath::kWindowSurface)
    surfacePresenter_.ShowAgain(window_);
  else if (path_ == PresentPath::kRenderer && texture_ != nullptr)
    DrawPicture();
}

std::intptr_t SdlHost::PicturePoint(int x, int y) const {
  // A renderer maps the mouse to its logical size itself.
  if (path_ == PresentPath::kWindowSurface) surfacePresenter_.WindowToPicture(x, y);
  return PointParam(x, y);
}

void SdlHost::PresentFrame(const std::uint32_t* pixels, int width, int height, int pitchPixels) {
  Present(pixels, SDL_PIXELFORMAT_RGB888, width, height, pitchPixels * 4);
}

void SdlHost::PresentFrame565(const std::uint16_t* pixels, int width, int height, int pitchPixels) {
  Present(pixels, SDL_PIXELFORMAT_RGB565, width, height, pitchPixels * 2);
}

int SdlHost::DesktopBitsPerPixel() {
  SDL_DisplayMode mode;
  if (videoUp_ && SDL_GetDesktopDisplayMode(0, &mode) == 0 && SDL_BITSPERPIXEL(mode.format) == 16)
    return 16;
  return 32;
}

bool SdlHost::EnterFullScreen(int width, int height, int bitsPerPixel) {
  if (window_ == nullptr) return false;
  // The display mode of the screen size when the display has one; otherwise the desktop's
  // own mode, with the picture scaled up to it (its aspect kept, black beside it, the mouse
  // mapped back to screen pixels).
  SDL_DisplayMode want{};
  want.w = width;
  want.h = height;
  want.format = bitsPerPixel == 16 ? SDL_PIXELFORMAT_RGB565 : 0;
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  // The window covers the screen from its top-left corner, also on a desktop with no window
  // manager to move it there.
  SDL_Rect bounds{};
  if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0)
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  bool switched = false;
  if (display >= 0 && SDL_GetClosestDisplayMode(display, &want, &mode) != nullptr &&
      mode.w == width && mode.h == height) {
    switched = SDL_SetWindowDisplayMode(window_, &mode) == 0 &&
               SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
  }
  if (!switched) {
    // A borderless window the size of the screen, which is full screen even where no window
    // manager carries out the request below.
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowSize(window_, bounds.w > 0 ? bounds.w : width, bounds.h > 0 ? bounds.h : height);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  // The window's surface is scaled to by each present; a renderer is told the picture's size.
  surfacePresenter_.Forget();
  if (renderer_) SDL_RenderSetLogicalSize(renderer_, width, height);
  return true;
}

void SdlHost::LeaveFullScreen() {
  surfacePresenter_.Forget();
  if (window_) SDL_SetWindowFullscreen(window_, 0);
}

void SdlHost::MinimiseMainWindow() {
  if (window_) SDL_MinimizeWindow(window_);
}

void SdlHost::ConfineCursor(bool confine) {
  if (window_) SDL_SetWindowGrab(window_, confine ? SDL_TRUE : SDL_FALSE);
}

// --- single instance -------------------------------------------------------------------------

bool SdlHost::ClaimSingleInstance(const std::string& name) {
  return guard_.Claim(name);
}

void SdlHost::AcceptInstanceRequests() {
  if (guard_.TakeKnocks()) RaiseMainWindow();
}

void SdlHost::ReleaseSingleInstance() {
  guard_.Release();
}

// --- files and resources ---------------------------------------------------------------------

std::string SdlHost::ExeFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return "./";
  std::string folder = base;
  SDL_free(base);
  return folder;
}

std::optional<ResourceData> SdlHost::FindResource(std::string_view name, std::string_view type) {
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const EmbeddedResource& r = kEmbeddedResources[i];
    if (name == r.name && type == r.type) return ResourceData{r.data, r.size};
  }
  return std::nullopt;
}

void SdlHost::DoneWithResource(const ResourceData& resource) {
  // The resources are read-only pages of the program file: dropping the whole pages inside a
  // decoded picture keeps the picture files from staying resident beside the pictures made
  // from them, which would hold every picture twice; a later read pages them in again from the
  // file.
  ReleasePages(resource.data, resource.size);
}

// --- audio -----------------------------------------------------------------------------------

namespace {

// The host whose audio device is open. exit() from inside a library (Xlib ends the program so
// when the display goes away) runs the destructors of the program's static objects, the sound
// device's mixer among them, while the audio thread may be mixing with them: the device is
// closed first. The handler is registered at the first open, after those objects were made, so
// it runs before their destructors.
SdlHost* gAudioHost = nullptr;

void CloseAudioAtExit() {
  if (gAudioHost != nullptr) gAudioHost->CloseAudio();
}

}  // namespace

void SdlHost::AudioTrampoline(void* self, std::uint8_t* stream, int bytes) {
  auto* host = static_cast<SdlHost*>(self);
  host->audioCallback_(host->audioUser_, reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

bool SdlHost::OpenAudio(int sampleRate, AudioCallback callback, void* user) {
  CloseAudio();
  whyNoAudio_.clear();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNoAudio_ = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = AudioTrampoline;
  want.userdata = this;
  audioCallback_ = callback;
  audioUser_ = user;
  SDL_AudioSpec have{};
  // SDL converts to whatever the device takes, so the callback always fills 16-bit stereo.
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audioDevice_ == 0) {
    whyNoAudio_ = SDL_GetError();
    audioCallback_ = nullptr;
    return false;
  }
  audioRate_ = have.freq;
  static const bool closedAtExit = std::atexit(CloseAudioAtExit) == 0;
  (void)closedAtExit;
  gAudioHost = this;
  SDL_PauseAudioDevice(audioDevice_, 0);
  return true;
}

void SdlHost::LockAudio() {
  if (audioDevice_ != 0) SDL_LockAudioDevice(audioDevice_);
}

void SdlHost::UnlockAudio() {
  if (audioDevice_ != 0) SDL_UnlockAudioDevice(audioDevice_);
}

void SdlHost::CloseAudio() {
  if (gAudioHost == this) gAudioHost = nullptr;
  if (audioDevice_ != 0) SDL_CloseAudioDevice(audioDevice_);
  audioDevice_ = 0;
  audioRate_ = 0;
  audioCallback_ = nullptr;
}

}  // namespace zv
