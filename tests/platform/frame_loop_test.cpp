// The program's loop driven end to end through WinMain on the headless host.
#include "platform/system/frame_loop.h"

#include <gtest/gtest.h>

#include "platform/build_config.h"
#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_main.h"
#include "platform/system/win_messages.h"
#include "platform/system/zv_system.h"
#include "platform_fixture.h"

namespace {

using FrameLoopTest = PlatformTest;

TEST_F(FrameLoopTest, AWaitingMessageIsHandledBeforeAnyFrame) {
  // Three key presses queued after the second present are all handled before the third frame.
  std::vector<std::size_t> framesSeenByKey;
  game.onKeyDown = [&](int) { framesSeenByKey.push_back(game.frames.size()); };
  for (int key : {'A', 'B', 'C'}) host.PostAtFrame(2, zv::ScriptHost::KeyDown(key));
  host.QuitAtFrame(4);
  EXPECT_EQ(WinMain(host), 0);
  EXPECT_EQ(framesSeenByKey, (std::vector<std::size_t>{2, 2, 2}));
  EXPECT_EQ(game.keys, (std::vector<int>{'A', 'B', 'C'}));
  EXPECT_EQ(host.PresentCount(), 4);
}

TEST_F(FrameLoopTest, SceneEnteredMarksExactlyTheFirstFrameOfEachScene) {
  // The title moves on to stage 1 on its second frame without clearing PrevScene; stage 1
  // moves on to stage 2 on its second frame and clears PrevScene as the game does.
  int titleFrames = 0, stage1Frames = 0;
  game.scene[1] = [&] {
    if (++titleFrames == 2) SceneNumber = 2;
    FakePresentFrame();
  };
  game.scene[2] = [&] {
    if (++stage1Frames == 2) {
      SceneNumber = 3;
      PrevScene = 0;
    }
    FakePresentFrame();
  };
  host.QuitAtFrame(6);
  WinMain(host);
  std::vector<std::pair<int, int>> seen;
  for (const FakeFrame& f : game.frames) seen.push_back({f.scene, f.sceneEntered});
  EXPECT_EQ(seen,
            (std::vector<std::pair<int, int>>{{1, 1}, {1, 0}, {2, 1}, {2, 0}, {3, 1}, {3, 0}}));
}

TEST_F(FrameLoopTest, EverySceneNumberRunsItsRoutineAndOthersRunNothing) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 2},  {3, 3},  {4, 4},
                                       {6, 6}, {0, -1}, {5, -1}, {7, -1}};
  for (auto [number, routine] : cases) {
    SCOPED_TRACE(number);
    ResetFakeGame();
    SceneNumber = number;
    PrevScene = number;
    RunSceneFrame();
    if (routine < 0) {
      EXPECT_TRUE(game.frames.empty());
    } else {
      ASSERT_EQ(game.frames.size(), 1u);
      EXPECT_EQ(game.frames[0].scene, routine);
    }
  }
}

TEST_F(FrameLoopTest, ALoopWithoutAScenePresentsNothingButKeepsToSixtyPassesASecond) {
  game.loadAssets = [] {
    FakeLoadScreen();
    SceneNumber = 5;
  };
  host.PostAtTime(1000, {WM_QUIT, 0, 0});
  EXPECT_EQ(WinMain(host), 0);
  EXPECT_EQ(host.PresentCount(), 0);
  EXPECT_TRUE(game.frames.empty());
  EXPECT_EQ(host.VerticalBlankWaits(), 60);
}

TEST_F(FrameLoopTest, APausedFrameThatPresentsNothingStillWaitsForTheNextTick) {
  int frames = 0;
  game.scene[1] = [&] {
    if (++frames % 2 == 0) FakePresentFrame();  // every other frame is paused
  };
  host.PostAtTime(500, {WM_QUIT, 0, 0});
  WinMain(host);
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(host.PresentCount(), 15);
  for (std::size_t i = 1; i < game.frames.size(); ++i) {
    EXPECT_GE(game.frames[i].frameSeconds, 0.016f);
    EXPECT_LE(game.frames[i].frameSeconds, 0.017f);
  }
}

TEST_F(FrameLoopTest, PresentWithoutVerticalBlankWaitStillLeavesTheLoopAtSixtyFrames) {
  game.scene[1] = [] {
    zvDraw::ClearScreen();
    zvDraw::SetVSync(0);
    const std::uint32_t before = zv::CurrentHost().Milliseconds();
    zvDraw::Present();
    EXPECT_EQ(zv::CurrentHost().Milliseconds(), before);  // the present itself did not wait
  };
  host.PostAtTime(1000, {WM_QUIT, 0, 0});
  WinMain(host);
  EXPECT_EQ(host.PresentCount(), 60);
}

TEST_F(FrameLoopTest, FrameSecondsFollowsTheClockBetweenFrames) {
  host.SetTickRate(8);  // 125 ms a frame, exact in binary
  host.QuitAtFrame(4);
  WinMain(host);
  ASSERT_EQ(game.frames.size(), 4u);
  EXPECT_EQ(game.frames[0].frameSeconds, 0.0f);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(game.frames[i].frameSeconds, 0.125f);
}

TEST_F(FrameLoopTest, FirstFrameTimeExcludesLoading) {
  game.loadAssets = [&] {
    FakeLoadScreen();
    host.Advance(700);  // loading takes its time
  };
  host.QuitAtFrame(2);
  WinMain(host);
  ASSERT_EQ(game.frames.size(), 2u);
  EXPECT_EQ(game.frames[0].frameSeconds, 0.0f);
  EXPECT_GT(game.frames[1].frameSeconds, 0.0f);
}

TEST_F(FrameLoopTest, FirstFrameAfterReactivationExcludesTheTimeBefore) {
  host.PostAtFrame(3, zv::ScriptHost::Activate(false));
  host.PostAtFrame(5, zv::ScriptHost::Activate(true));
  host.QuitAtFrame(7);
  WinMain(host);
  ASSERT_EQ(game.frames.size(), 7u);
  // A window keeps running while inactive.
  EXPECT_GT(game.frames[3].frameSeconds, 0.0f);
  EXPECT_GT(game.frames[4].frameSeconds, 0.0f);
  EXPECT_EQ(game.frames[5].frameSeconds, 0.0f);
  EXPECT_GT(game.frames[6].frameSeconds, 0.0f);
}

TEST_F(FrameLoopTest, ALongStallCountsAsOneSecond) {
  int frames = 0;
  game.scene[1] = [&] {
    if (++frames == 2) zv::CurrentHost().SleepMilliseconds(6000);
    FakePresentFrame();
  };
  host.QuitAtFrame(4);
  WinMain(host);
  ASSERT_EQ(game.frames.size(), 4u);
  EXPECT_EQ(game.frames[2].frameSeconds, kMaxFrameSeconds);
  EXPECT_LT(game.frames[3].frameSeconds, 0.02f);
}

TEST_F(FrameLoopTest, AStandAloneTransitionPresentsWithoutTheSceneAndThenReturns) {
  game.loadAssets = [] {
    FakeLoadScreen();
    ReturnScene = 4;
  };
  int titleFrames = 0;
  game.scene[1] = [&] {
    ++titleFrames;
    TransitionType = 1;
    TransitionSteps = 10;
    TransitionStep = 1;
    TransitionDirection = 1;
    FakePresentFrame();
  };
  host.QuitAtFrame(12);
  WinMain(host);
  // One title frame starts it (its own present shows step 1), nine presents of the loop show
  // steps 2 to 10, the last of them ends it, and the ending scene runs from then on.
  EXPECT_EQ(titleFrames, 1);
  ASSERT_EQ(game.frames.size(), 3u);
  EXPECT_EQ(game.frames[1].scene, 4);
  EXPECT_EQ(game.frames[1].sceneEntered, 1);
  EXPECT_EQ(game.frames[2].sceneEntered, 0);
  EXPECT_EQ(host.PresentCount(), 12);
}

// --- the ways out ----------------------------------------------------------------------------

TEST_F(FrameLoopTest, EscShutsDownOnceAndEndsTheProgram) {
  host.PostAtFrame(3, zv::ScriptHost::KeyDown(VK_ESCAPE));
  EXPECT_EQ(WinMain(host), 0);
  EXPECT_EQ(host.PresentCount(), 3);
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_EQ(CloseState, 2);
  EXPECT_FALSE(host.WindowOpen());
  EXPECT_FALSE(host.InstanceClaimed());
  // The screen is gone: no picture can be made any more.
  EXPECT_EQ(zvDraw::CreateObject(8, 8, 2), 0);
  ASSERT_EQ(host.ErrorBoxes().size(), 1u);
  EXPECT_EQ(host.ErrorBoxes()[0].text, "zvDraw::CreateObject : スプライトを作成できません");
  EXPECT_EQ(zvSystem::IsWaitOver(1), 0);
  host.Advance(1000);
  EXPECT_EQ(zvSystem::IsWaitOver(1), 1);
  EXPECT_FALSE(host.HitRunLimit());
}

TEST_F(FrameLoopTest, TheCloseButtonShutsDownOnceAndEndsTheProgram) {
  int shutdownsSeen = 0;
  host.PostAtFrame(2, zv::ScriptHost::Close());
  game.scene[1] = [&] {
    shutdownsSeen += ShutdownDone;
    FakePresentFrame();
  };
  EXPECT_EQ(WinMain(host), 0);
  EXPECT_EQ(host.PresentCount(), 2);
  EXPECT_EQ(shutdownsSeen, 0);
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_EQ(CloseState, 2);
  EXPECT_FALSE(host.WindowOpen());
  EXPECT_FALSE(host.HitRunLimit());
}

TEST_F(FrameLoopTest, AltCombinationsDoNothing) {
  host.PostAtFrame(1, zv::ScriptHost::SysKeyDown(0x73));  // Alt+F4
  host.PostAtFrame(1, zv::ScriptHost::SysKeyDown(VK_F10));
  host.QuitAtFrame(3);
  WinMain(host);
  EXPECT_TRUE(game.keys.empty());
  EXPECT_EQ(host.PresentCount(), 3);
  EXPECT_EQ(ShutdownDone, 0);
}

TEST_F(FrameLoopTest, ASecondCopyRaisesTheFirstAndExits) {
  host.SetOtherInstanceRunning(true);
  EXPECT_EQ(WinMain(host), 0);
  EXPECT_EQ(host.InstanceName(), "ZORVANT SHOOTING GAME:ZvMutex");
  EXPECT_EQ(host.RaiseRequests(), 1);
  EXPECT_FALSE(host.WindowOpen());
  EXPECT_EQ(game.loadCalls, 0);
}

// A copy that cannot run never asks for the guard, so it never makes a copy started meanwhile
// step aside, and it says why it stops even when another copy runs.
TEST_F(FrameLoopTest, WithoutADisplayTheProgramSaysSoAndFailsWithoutTheGuard) {
  for (const bool otherCopy : {false, true}) {
    SCOPED_TRACE(otherCopy ? "another copy running" : "no other copy");
    ResetPlatformState();
    host.ClearErrorBoxes();
    host.SetDisplayAvailable(false);
    host.SetOtherInstanceRunning(otherCopy);
    EXPECT_EQ(WinMain(host), 1);
    EXPECT_EQ(game.loadCalls, 0);
    ASSERT_EQ(host.ErrorBoxes().size(), 1u);
    EXPECT_EQ(host.ErrorBoxes()[0].title, "エラー発生");
    EXPECT_EQ(host.ErrorBoxes()[0].text, "zvDraw::Screen : DirectDrawが使用できません");
    EXPECT_EQ(host.InstanceName(), "") << "the guard was asked for";
    EXPECT_EQ(host.RaiseRequests(), 0);
  }
}

TEST_F(FrameLoopTest, AScreenThatCannotBeSetUpEndsTheProgramWithAFailure) {
  game.loadAssets = [] { zvDraw::Screen(0, 0, 1); };
  EXPECT_EQ(WinMain(host), 1);
  EXPECT_EQ(host.PresentCount(), 0);
  ASSERT_EQ(host.ErrorBoxes().size(), 1u);
  EXPECT_EQ(host.ErrorBoxes()[0].text, "zvDraw::Screen : 裏画面が生成できません");
  EXPECT_FALSE(host.WindowOpen());
}

TEST_F(FrameLoopTest, WindowOpensWithTheGamesTitleAndClientSize) {
  host.QuitAtFrame(1);
  WinMain(host);
  EXPECT_EQ(host.WindowTitle(), "ZORVANT SHOOTING GAME");
  EXPECT_EQ(host.WindowWidth(), 360);
  EXPECT_EQ(host.WindowHeight(), 600);
  EXPECT_EQ(host.FrameWidth(), 360);
  EXPECT_EQ(host.FrameHeight(), 600);
}

// --- the window procedure ---------------------------------------------------------------------

TEST_F(FrameLoopTest, MovePositionsAreSignedWords) {
  OpenScreen();
  const struct {
    int word;
    int expected;
  } cases[] = {{0, 0}, {100, 100}, {32767, 32767}, {32768, -32768}, {65535, -1}, {65526, -10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    WindowProc(WM_MOVE, 0, static_cast<std::intptr_t>(c.word | (c.word << 16)));
    EXPECT_EQ(WindowX, c.expected);
    EXPECT_EQ(WindowY, c.expected);
    EXPECT_EQ(PresentDestRect.left, c.expected);
    EXPECT_EQ(PresentDestRect.right, c.expected + 360);
    EXPECT_EQ(PresentDestRect.bottom, c.expected + 600);
  }
}

TEST_F(FrameLoopTest, MouseMessagesSetTheMouseState) {
  WindowProc(WM_MOUSEMOVE, 0, zv::ScriptHost::MouseMove(123, 456).lParam);
  EXPECT_EQ(MouseX, 123u);
  EXPECT_EQ(MouseY, 456u);
  WindowProc(WM_MOUSEMOVE, 0, zv::ScriptHost::MouseMove(-1, 2).lParam);
  EXPECT_EQ(MouseX, 65535u);  // unsigned words
  WindowProc(WM_LBUTTONDOWN, 0, 0);
  WindowProc(WM_RBUTTONDOWN, 0, 0);
  EXPECT_EQ(MouseLeftDown, 1);
  EXPECT_EQ(MouseRightDown, 1);
  WindowProc(WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(MouseLeftDown, 0);
  EXPECT_EQ(MouseRightDown, 1);
  WindowProc(WM_RBUTTONUP, 0, 0);
  EXPECT_EQ(MouseRightDown, 0);
}

TEST_F(FrameLoopTest, ReleasingTheLastKeyClearsItAndOtherKeysDoNot) {
  WindowProc(WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(LastKey, 'A');
  WindowProc(WM_KEYUP, 'B', 0);
  EXPECT_EQ(LastKey, 'A');
  WindowProc(WM_KEYUP, 'A', 0);
  EXPECT_EQ(LastKey, 0);
}

TEST_F(FrameLoopTest, CursorHidesOverTheClientAreaAndReturnsOutsideAndOnDeactivation) {
  host.PostAtFrame(0, zv::ScriptHost::Move(100, 50));
  std::vector<bool> visible;
  game.scene[1] = [&] {
    const int n = static_cast<int>(game.frames.size());
    if (n == 1) host.SetCursorPosition(100, 50);        // top-left pixel of the client area
    if (n == 3) host.SetCursorPosition(100 + 360, 50);  // just right of it
    if (n == 5) host.SetCursorPosition(200, 200);
    FakePresentFrame();
  };
  host.OnPresent([&](int) { visible.push_back(host.CursorVisible()); });
  host.PostAtFrame(7, zv::ScriptHost::Activate(false));
  host.QuitAtFrame(8);
  WinMain(host);
  // The cursor is updated after each present, so each entry shows the state the frame before;
  // deactivation before the eighth frame shows it, and the frame after hides it again, since a
  // window keeps running while inactive.
  EXPECT_EQ(visible, (std::vector<bool>{true, false, false, true, true, false, false, true}));
  EXPECT_FALSE(host.CursorVisible());
}

}  // namespace
