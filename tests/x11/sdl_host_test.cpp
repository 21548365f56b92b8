// The real host in a real (virtual) X server: the window shows what the game presents, X input
// reaches the window procedure as virtual keys, the close request ends the program, presents
// never come faster than 60 a second, and a second copy finds the first.
#include "platform/host/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "guard/instance_guard_fixture.h"
#include "platform/draw/draw_surfaces.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/system/win_main.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"
#include "program_process.h"
#include "support/fake_game.h"
#include "xvfb_server.h"

namespace {

// The frames after which a scene that waits for something from the server gives up: the hang
// limit at 60 frames a second (a loaded machine only makes frames slower).
constexpr int kHangFrames = 60 * static_cast<int>(kProgramHangLimit.count());

class SdlHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host = std::make_unique<zv::SdlHost>();
    host->SetInstanceGuardFolder(guardFolder_.Path().string());
    zv::SetCurrentHost(host.get());
    ResetPlatformState();
    ResetFakeGame();
  }
  void TearDown() override {
    zv::SetCurrentHost(nullptr);
    host.reset();
  }
  std::unique_ptr<zv::SdlHost> host;
  PrivateFolder guardFolder_;
  FakeGame& game = TheFakeGame();
};

// A 6x4 test picture: a red, green, blue and white column pattern with a black (transparent)
// middle row.
int MakeTestPicture() {
  const int slot = zvDraw::CreateObject(6, 4, 2);
  zv::Surface* s = GetSlotSurface(slot);
  const std::uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFFFF00, 0x00FFFF};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) s->SetRgb(x, y, y == 2 ? 0 : colours[x]);
  return slot;
}

TEST_F(SdlHostTest, TheWindowShowsThePresentedPicture) {
  int picture = 0;
  game.loadAssets = [&] {
    FakeLoadScreen();
    picture = MakeTestPicture();
  };
  Screenshot shot;
  bool shotTaken = false;
  int frames = 0;
  game.scene[1] = [&] {
    if (++frames == 20) {
      shotTaken = TakeScreenshot(shot);  // shows the 19th present
      FakeEscape();
      return;
    }
    zvDraw::ClearScreen();
    zvDraw::DrawObject(10, 20, picture, 0, 0, 6, 4);
    zvDraw::DrawObject(354, 596, picture, 0, 0, 6, 4);  // the bottom-right corner
    zvDraw::SetVSync(1);
    zvDraw::Present();
  };
  ASSERT_EQ(WinMain(*host), 0);
  ASSERT_TRUE(shotTaken);

  const int wx = WindowX, wy = WindowY;
  // Centred on the 1024 x 768 screen.
  EXPECT_EQ(wx, (1024 - 360) / 2);
  EXPECT_EQ(wy, (768 - 600) / 2);
  EXPECT_EQ(shot.At(wx + 10, wy + 20), 0xFF0000u);
  EXPECT_EQ(shot.At(wx + 13, wy + 21), 0xFFFFFFu);
  EXPECT_EQ(shot.At(wx + 15, wy + 23), 0x00FFFFu);
  EXPECT_EQ(shot.At(wx + 12, wy + 22), 0u);  // black rows are transparent: the cleared frame
  EXPECT_EQ(shot.At(wx + 9, wy + 20), 0u);
  EXPECT_EQ(shot.At(wx + 354, wy + 596), 0xFF0000u);
  EXPECT_EQ(shot.At(wx + 359, wy + 599), 0x00FFFFu);  // the client area is exactly 360 x 600
  EXPECT_EQ(shot.At(wx + 200, wy + 300), 0u);
}

TEST_F(SdlHostTest, AScaledFrameDrawnAgainIsNotScaledAgainYetEveryChangeOfItsPicturesShows) {
  // The window's picture scaled over the whole screen: the drawing code names each frame by its
  // draws, and the host does not scale again a frame named as the one it shows. A picture
  // written without its surface knowing (which no drawing code may do) shows that: the frame
  // keeps its name, and the screen its old picture. Every change made through the surface
  // shows at the next present.
  constexpr std::uint32_t kRed = 0xFF0000u, kBlue = 0x0000FFu, kWhite = 0xFFFFFFu,
                          kGreen = 0x00FF00u;
  int picture = 0, greenPicture = 0;
  game.loadAssets = [&] {
    FakeLoadScreen();
    ASSERT_TRUE(host->EnterFullScreen(360, 600, 32));
    picture = zvDraw::CreateObject(20, 20, 2);
    greenPicture = zvDraw::CreateObject(20, 20, 2);
    zv::Surface* s = GetSlotSurface(picture);
    s->Fill(zv::ToNative(s->format, kRed));
    zv::Surface* g = GetSlotSurface(greenPicture);
    g->Fill(zv::ToNative(g->format, kGreen));
  };
  const auto surface = [&] { return GetSlotSurface(picture); };
  const struct {
    const char* name;
    std::function<void()> change;
    std::uint32_t shown;
  } steps[] = {
      {"drawn", [] {}, kRed},
      {"written behind the surface's back",
       [&] {
         zv::Surface& s = *surface();
         const std::uint32_t blue = zv::ToNative(s.format, kBlue);
         for (int y = 0; y < 20; ++y)
           for (int x = 0; x < 20; ++x)
             if (s.format == zv::PixelFormat::Rgb888)
               s.Row32(y)[x] = blue;
             else
               s.Row16(y)[x] = static_cast<std::uint16_t>(blue);
       },
       kRed},
      {"the surface told of it", [&] { surface()->PixelsChanged(); }, kBlue},
      {"filled", [&] { surface()->Fill(zv::ToNative(surface()->format, kWhite)); }, kWhite},
      {"copied onto",
       [&] { zv::CopyRect(*surface(), 0, 0, *GetSlotSurface(greenPicture), 0, 0, 20, 20, false); },
       kGreen},
  };
  constexpr int kFramesAStep = 10;
  const zv::ShownArea area = zv::FitPicture(360, 600, 1024, 768);
  std::vector<std::uint32_t> seen;
  bool usedKeys = false;
  int frame = 0;
  game.scene[1] = [&] {
    if (frame % kFramesAStep == 0) {
      if (frame > 0) {
        // What the last present of the step shows, at the middle of the sprite.
        Screenshot shot;
        if (!TakeScreenshot(shot)) ADD_FAILURE() << "no screenshot";
        seen.push_back(shot.At(area.x + 110 * area.w / 360, area.y + 110 * area.h / 600));
      }
      if (seen.size() == std::size(steps)) {
        usedKeys = host->UsesFrameKeys();
        FakeEscape();
        return;
      }
      steps[seen.size()].change();
    }
    ++frame;
    zvDraw::ClearScreen();
    zvDraw::DrawObject(100, 100, picture, 0, 0, 20, 20);
    zvDraw::SetVSync(1);
    zvDraw::Present();
  };
  ASSERT_EQ(WinMain(*host), 0);
  ASSERT_EQ(seen.size(), std::size(steps));
  EXPECT_TRUE(usedKeys);
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], steps[i].shown) << steps[i].name;
}

TEST_F(SdlHostTest, KeysAndTheMouseFromTheServerReachTheWindowProcedure) {
  int frames = 0;
  bool sent = false;
  game.scene[1] = [&] {
    ++frames;
    if (frames == 3) {
      const std::string cmd = "xdotool mousemove --sync " + std::to_string(WindowX + 40) + " " +
                              std::to_string(WindowY + 70) + " key Left a";
      sent = RunWithDisplay(cmd) == 0;
    }
    const bool gotAll = game.keys.size() >= 2;
    if (frames > kHangFrames || (frames > 3 && gotAll && MouseX == 40)) FakeEscape();
    FakePresentFrame();
  };
  ASSERT_EQ(WinMain(*host), 0);
  ASSERT_TRUE(sent);
  EXPECT_EQ(game.keys, (std::vector<int>{VK_LEFT, 'A'}));
  EXPECT_EQ(MouseX, 40u);
  EXPECT_EQ(MouseY, 70u);
}

TEST_F(SdlHostTest, AskingTheProgramToEndClosesItTheWayTheCloseButtonDoes) {
  int frames = 0;
  game.scene[1] = [&] {
    if (++frames == 3) kill(getpid(), SIGINT);
    if (frames > kHangFrames) FakeEscape();  // never reached when the close works
    FakePresentFrame();
  };
  // SDL turns the signal into a quit request only where it is at its default when SDL's events
  // start (inside WinMain); a test program started with it ignored (nohup, or in the background
  // of a script) would never see it and hang. Nothing of SDL may be up yet: with the signal at
  // its default and no handler of SDL's, it would end the whole test program.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
  struct sigaction byDefault = {}, before = {};
  byDefault.sa_handler = SIG_DFL;
  sigaction(SIGINT, &byDefault, &before);
  EXPECT_EQ(WinMain(*host), 0);
  sigaction(SIGINT, &before, nullptr);
  EXPECT_LT(frames, kHangFrames);
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_EQ(CloseState, 2);
}

TEST_F(SdlHostTest, SdlEventsBecomeWindowsMessages) {
  ASSERT_TRUE(host->CreateMainWindow("test", 360, 600));
  zv::Message m;
  while (host->PollMessage(m)) {
  }
  auto key = [](Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
  };
  auto button = [](Uint32 type, Uint8 which, Uint8 clicks) {
    SDL_Event e{};
    e.type = type;
    e.button.button = which;
    e.button.clicks = clicks;
    e.button.x = 7;
    e.button.y = 9;
    return e;
  };
  SDL_Event focusLost{};
  focusLost.type = SDL_WINDOWEVENT;
  focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  const struct {
    const char* name;
    SDL_Event event;
    std::uint32_t id;
    std::uintptr_t wParam;
  } cases[] = {
      {"arrow", key(SDL_KEYDOWN, SDL_SCANCODE_LEFT, SDLK_LEFT, 0), WM_KEYDOWN, VK_LEFT},
      {"letter", key(SDL_KEYDOWN, SDL_SCANCODE_S, SDLK_s, 0), WM_KEYDOWN, 'S'},
      {"digit", key(SDL_KEYDOWN, SDL_SCANCODE_1, SDLK_1, 0), WM_KEYDOWN, '1'},
      {"escape", key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0), WM_KEYDOWN, VK_ESCAPE},
      {"enter", key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, SDLK_RETURN, 0), WM_KEYDOWN, VK_RETURN},
      {"shift", key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0), WM_KEYDOWN, VK_SHIFT},
      {"alt+F4", key(SDL_KEYDOWN, SDL_SCANCODE_F4, SDLK_F4, KMOD_LALT), WM_SYSKEYDOWN, 0x73},
      {"F10", key(SDL_KEYDOWN, SDL_SCANCODE_F10, SDLK_F10, 0), WM_SYSKEYDOWN, VK_F10},
      {"release", key(SDL_KEYUP, SDL_SCANCODE_S, SDLK_s, 0), WM_KEYUP, 'S'},
      {"left press", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1), WM_LBUTTONDOWN, 0},
      {"left double click", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2), WM_LBUTTONDBLCLK, 0},
      {"right release", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1), WM_RBUTTONUP, 0},
      {"focus lost", focusLost, WM_ACTIVATEAPP, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Event e = c.event;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    ASSERT_TRUE(host->PollMessage(m));
    EXPECT_EQ(m.id, c.id);
    EXPECT_EQ(m.wParam, c.wParam);
    if (c.id == WM_LBUTTONDOWN) {
      EXPECT_EQ(m.lParam, 7 | (9 << 16));
    }
    if (c.id == WM_KEYDOWN) {
      EXPECT_TRUE(host->IsKeyDown(static_cast<int>(c.wParam)));
    }
  }
  EXPECT_FALSE(host->IsKeyDown('S'));
  // Leaving the window lets go of every key still held.
  EXPECT_FALSE(host->IsKeyDown(VK_LEFT));
}

TEST_F(SdlHostTest, AFullScreenPictureCoversTheScreenWhereTheModeCannotChange) {
  // The virtual screen has only its own 1024 x 768 mode: the 800 x 600 picture is scaled up
  // to it, the window covering the screen from its corner. Left half red, right half blue.
  ASSERT_TRUE(host->CreateMainWindow("test", 800, 600));
  ASSERT_TRUE(host->EnterFullScreen(800, 600, 32));
  std::vector<std::uint32_t> picture(800 * 600);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) picture[y * 800 + x] = x < 400 ? 0xFF0000u : 0x0000FFu;
  Screenshot shot;
  for (int i = 0; i < 30; ++i) {
    zv::Message m;
    while (host->PollMessage(m)) {
    }
    host->WaitVerticalBlank();
    host->PresentFrame(picture.data(), 800, 600, 800);
  }
  ASSERT_TRUE(TakeScreenshot(shot));
  EXPECT_EQ(shot.At(0, 0), 0xFF0000u);
  EXPECT_EQ(shot.At(500, 767), 0xFF0000u);
  EXPECT_EQ(shot.At(530, 0), 0x0000FFu);
  EXPECT_EQ(shot.At(1023, 767), 0x0000FFu);
  host->LeaveFullScreen();
}

TEST_F(SdlHostTest, PresentsNeverComeFasterThanSixtyASecond) {
  ASSERT_TRUE(host->CreateMainWindow("test", 360, 600));
  std::vector<std::uint32_t> black(360 * 600, 0);
  const std::uint32_t start = host->Milliseconds();
  for (int i = 0; i < 31; ++i) {
    host->WaitVerticalBlank();
    host->PresentFrame(black.data(), 360, 600, 360);
  }
  // 31 waits span at least 30 ticks of a sixtieth of a second.
  EXPECT_GE(host->Milliseconds() - start, 500u);
}

TEST_F(SdlHostTest, ASecondCopyFindsTheFirstAndTheGuardEndsWithIt) {
  const std::string name = "zorvant test:ZvMutex";
  ASSERT_TRUE(host->ClaimSingleInstance(name));
  // The second copy waits for the first's answer, which the first gives as it polls; answered,
  // it ends without a word.
  zv::SdlHost second, third;
  second.SetInstanceGuardFolder(guardFolder_.Path().string());
  third.SetInstanceGuardFolder(guardFolder_.Path().string());
  std::atomic<bool> done{false};
  bool secondRuns = true;
  testing::internal::CaptureStderr();
  std::thread claim([&] {
    secondRuns = second.ClaimSingleInstance(name);
    done = true;
  });
  zv::Message m;
  while (!done) host->PollMessage(m);
  claim.join();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the running copy did not answer";
  EXPECT_FALSE(secondRuns);
  host->ReleaseSingleInstance();
  EXPECT_TRUE(third.ClaimSingleInstance(name));
}

TEST_F(SdlHostTest, TheAudioDeviceRunsTheCallback) {
  std::atomic<int> frames{0};
  auto callback = [](void* user, std::int16_t* out, int n) {
    for (int i = 0; i < n * 2; ++i) out[i] = 0;
    static_cast<std::atomic<int>*>(user)->fetch_add(n);
  };
  ASSERT_TRUE(host->OpenAudio(44100, callback, &frames));
  EXPECT_EQ(host->AudioSampleRate(), 44100);
  EXPECT_TRUE(WaitUntil([&] { return frames.load() > 0; }));
  host->CloseAudio();
  EXPECT_EQ(host->AudioSampleRate(), 0);
}

TEST_F(SdlHostTest, ErrorTextGoesToStandardErrorWhenNoBoxCanBeShown) {
  // Without a display there is no box: the text must come out on standard error.
  const std::string display = getenv("DISPLAY");
  unsetenv("DISPLAY");
  testing::internal::CaptureStderr();
  host->ShowMessageBox("エラー発生", "zvDraw::LoadObject : BMPファイルを読み込めません");
  const std::string err = testing::internal::GetCapturedStderr();
  setenv("DISPLAY", display.c_str(), 1);
  EXPECT_EQ(err, "エラー発生: zvDraw::LoadObject : BMPファイルを読み込めません\n");
}

}  // namespace
