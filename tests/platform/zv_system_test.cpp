// Key polling, wait timers, the error box and the shutdown.
#include "platform/system/zv_system.h"

#include <gtest/gtest.h>

#include "platform/draw/zv_draw.h"
#include "platform/platform_state.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_messages.h"
#include "platform_fixture.h"

namespace {

using SystemTest = PlatformTest;

// Each poll derives the new state from the previous one and the key: 0 up, 1 just pressed, 3 held,
// 2 just released. A press right after a release (state 2) goes straight to 3, not 1, as the
// second case traces.
TEST_F(SystemTest, PolledKeyEdgesFollowTheKeyFromFrameToFrame) {
  const struct {
    const char* name;
    std::vector<bool> down;  // the key's state at each poll
    std::vector<int> reads;
  } cases[] = {
      {"held three frames, then released", {true, true, true, false, false}, {1, 3, 3, 2, 0}},
      {"pressed again right after its release", {true, false, true}, {1, 2, 3}},
      {"never pressed", {false, false}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The state starts at 0 in each case and is carried from poll to poll, because PollKey reads
    // it back.
    int state = 0;
    std::vector<int> reads;
    for (bool down : c.down) {
      host.SetKeyDown(VK_LEFT, down);
      zvSystem::PollKey(VK_LEFT, &state);
      reads.push_back(state);
    }
    EXPECT_EQ(reads, c.reads);
    // Lets the key go so that the next case starts with it up.
    host.SetKeyDown(VK_LEFT, false);
  }
}

// While TransitionStep is nonzero, PollKey writes 0 whatever the previous state, even with the key
// held. Once the step is back at 0, the held key reads as a fresh press, 1.
TEST_F(SystemTest, EveryPolledKeyReadsUpWhileATransitionRuns) {
  host.SetKeyDown(VK_SPACE, true);
  TransitionStep = 5;
  for (int before : {0, 1, 2, 3}) {
    int state = before;
    zvSystem::PollKey(VK_SPACE, &state);
    EXPECT_EQ(state, 0) << "from " << before;
  }
  TransitionStep = 0;
  int state = 0;
  zvSystem::PollKey(VK_SPACE, &state);
  EXPECT_EQ(state, 1);
}

// The host's key state changes as each message is taken with PeekAppMessage, not when it is
// posted: both messages are posted for frame 0, yet 'Z' reads down after the first peek and up
// after the second.
TEST_F(SystemTest, KeyStateFollowsTheMessagesTaken) {
  host.PostAtFrame(0, zv::ScriptHost::KeyDown('Z'));
  host.PostAtFrame(0, zv::ScriptHost::KeyUp('Z'));
  zv::Message m;
  ASSERT_TRUE(PeekAppMessage(m));
  EXPECT_TRUE(host.IsKeyDown('Z'));
  ASSERT_TRUE(PeekAppMessage(m));
  EXPECT_FALSE(host.IsKeyDown('Z'));
}

TEST_F(SystemTest, WaitNumbersOutsideOneToTenAreRefusedWithTheBox) {
  OpenScreen();
  for (int n : {0, 11, -1}) {
    SCOPED_TRACE(n);
    // Cleared for each number, so the size check counts only the box raised by this call.
    host.ClearErrorBoxes();
    EXPECT_EQ(zvSystem::SetWait(n, 100), 0);
    ASSERT_EQ(host.ErrorBoxes().size(), 1u);
    EXPECT_EQ(host.ErrorBoxes()[0].title, "エラー発生");
    EXPECT_EQ(host.ErrorBoxes()[0].text, "zvSystem::SetWait : ウェイトNoが範囲外です");
  }
  EXPECT_EQ(zvSystem::SetWait(1, 100), 1);
  EXPECT_EQ(zvSystem::SetWait(10, 100), 1);
}

// The deadline is the clock at SetWait plus the given time, 5000 + 1000 = 6000, and it counts as
// reached when the clock equals it.
TEST_F(SystemTest, AWaitIsOverAtItsDeadline) {
  OpenScreen();
  host.SetMilliseconds(5000);
  ASSERT_EQ(zvSystem::SetWait(1, 1000), 1);
  host.Advance(999);
  EXPECT_EQ(zvSystem::IsWaitOver(1), 0);
  host.Advance(1);
  EXPECT_EQ(zvSystem::IsWaitOver(1), 1);
}

// Slots never set, and numbers outside 1 to 10, report 0 at any clock value, including past
// 999999999 and close to the wrap.
TEST_F(SystemTest, AWaitNeverSetIsNeverOver) {
  OpenScreen();
  // Also long after the clock has passed the "unset" deadline of 999999999 ms.
  for (std::uint32_t now : {0u, 999999999u, 1000000000u, 0xFFFFFFF0u}) {
    host.SetMilliseconds(now);
    for (int n : {1, 10, 11, 0, 12, -5}) EXPECT_EQ(zvSystem::IsWaitOver(n), 0) << now << " " << n;
  }
}

// A second OpenScreen drops the deadline of slot 3, so it reads not over even at 1000000000 ms.
TEST_F(SystemTest, SettingUpTheScreenAgainForgetsEveryWait) {
  OpenScreen();
  ASSERT_EQ(zvSystem::SetWait(3, 10), 1);
  OpenScreen();
  host.SetMilliseconds(1000000000u);
  EXPECT_EQ(zvSystem::IsWaitOver(3), 0);
}

// Set 256 ms before the wrap, the deadline falls 744 ms after it. The test expects not over at 999
// ms elapsed and over at exactly 1000, as if the clock had not wrapped.
TEST_F(SystemTest, AWaitAcrossTheClocksWrapEndsOnTime) {
  OpenScreen();
  host.SetMilliseconds(0xFFFFFF00u);  // 256 ms before the millisecond clock wraps to 0
  ASSERT_EQ(zvSystem::SetWait(2, 1000), 1);
  host.Advance(500);  // past the wrap, deadline still 500 ms ahead
  EXPECT_EQ(zvSystem::IsWaitOver(2), 0);
  host.Advance(499);
  EXPECT_EQ(zvSystem::IsWaitOver(2), 0);
  host.Advance(1);
  EXPECT_EQ(zvSystem::IsWaitOver(2), 1);
}

// The 21-byte prefix plus 300 bytes of message exceed the buffer. The text kept must stay within
// 251 to 255 bytes, and the part after the prefix must be a whole number of 3-byte characters: 234
// bytes, 78 characters, fill it to exactly 255.
TEST_F(SystemTest, ErrorTextIsCutAtTheBufferWithoutSplittingACharacter) {
  std::string message;
  for (int i = 0; i < 100; ++i) message += "あ";  // 3 bytes each
  zvSystem::ShowError("zvDraw::LoadObject", message.c_str());
  ASSERT_EQ(host.ErrorBoxes().size(), 1u);
  const std::string& text = host.ErrorBoxes()[0].text;
  EXPECT_LE(text.size(), 255u);
  EXPECT_GT(text.size(), 250u);
  EXPECT_EQ(text.rfind("zvDraw::LoadObject : あ", 0), 0u);
  EXPECT_EQ((text.size() - std::string("zvDraw::LoadObject : ").size()) % 3, 0u);
  EXPECT_EQ(ErrorShown, 1);
}

// Shutdown returns 1, sets ShutdownDone to 1 and CloseState to 2, gives up the single-instance
// claim and the screen. A second call also returns 1 and posts no second WM_CLOSE.
TEST_F(SystemTest, ShutdownReleasesEverythingOnceAndAnswersOneBothTimes) {
  OpenScreen();
  host.ClaimSingleInstance("x");
  ASSERT_NE(zvDraw::CreateObject(4, 4, 2), 0);
  EXPECT_EQ(zvSystem::Shutdown(), 1);
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_EQ(CloseState, 2);
  EXPECT_FALSE(host.InstanceClaimed());
  EXPECT_EQ(zvDraw::CreateObject(4, 4, 2), 0);  // no screen left to make pictures on
  EXPECT_EQ(zvSystem::Shutdown(), 1);
  // One WM_CLOSE was posted for the window, and only one.
  int closes = 0;
  zv::Message m;
  while (PeekAppMessage(m)) closes += m.id == WM_CLOSE;
  EXPECT_EQ(closes, 1);
}

TEST_F(SystemTest, ExeFolderComesFromTheHost) {
  host.SetExeFolder("/opt/zorvant/");
  EXPECT_STREQ(zvSystem::GetExeFolder(), "/opt/zorvant/");
  // A folder beyond the 256-byte buffer is cut, never overrun.
  host.SetExeFolder(std::string(400, 'a'));
  // A 400-byte folder is cut to 255 bytes, leaving room for the terminator in the 256-byte buffer.
  EXPECT_EQ(std::string(zvSystem::GetExeFolder()).size(), 255u);
}

// At 60 per second a frame is due 16 ms after the base, so 1015 is too early and 1016 is due with
// FrameSeconds 0.016. A due frame moves the base up, so the next check is 0 at once; 40 ms later
// FrameSeconds is 0.040, the whole gap rather than a sixtieth.
TEST_F(SystemTest, FrameLimiterLetsAFrameRunOnlyEverySixtiethOfASecond) {
  host.SetMilliseconds(1000);
  ASSERT_EQ(zvSystem::SetFrameRate(60), 1);
  host.Advance(15);
  EXPECT_EQ(zvSystem::FrameDue(), 0);
  host.Advance(1);
  ASSERT_EQ(zvSystem::FrameDue(), 1);
  EXPECT_FLOAT_EQ(FrameSeconds, 0.016f);
  EXPECT_EQ(zvSystem::FrameDue(), 0);
  host.Advance(40);
  ASSERT_EQ(zvSystem::FrameDue(), 1);
  EXPECT_FLOAT_EQ(FrameSeconds, 0.040f);
}

// InitState zeroes the scene, mouse, key and close fields, sets FullScreen and CursorShown to 1,
// and takes the clock as FrameBaseTime with BlinkDeadline 1000 ms later: 4321 + 1000 = 5321.
TEST_F(SystemTest, InitStateResetsTheSceneMouseAndKeys) {
  SceneNumber = 3;
  PrevScene = 3;
  SceneEntered = 1;
  MouseX = 5;
  MouseLeftDown = 1;
  LastKey = 'Q';
  AppActive = 1;
  CloseState = 2;
  host.SetMilliseconds(4321);
  zvSystem::InitState();
  EXPECT_EQ(SceneNumber, 0);
  EXPECT_EQ(PrevScene, 0);
  EXPECT_EQ(SceneEntered, 0);
  EXPECT_EQ(MouseX, 0u);
  EXPECT_EQ(MouseLeftDown, 0);
  EXPECT_EQ(LastKey, 0);
  EXPECT_EQ(AppActive, 0);
  EXPECT_EQ(CloseState, 0);
  EXPECT_EQ(FullScreen, 1);
  EXPECT_EQ(CursorShown, 1);
  EXPECT_EQ(FrameBaseTime, 4321u);
  EXPECT_EQ(BlinkDeadline, 5321u);
}

}  // namespace
