// The earlier edition: its title, the frame limiter of its loop, the pauses of the title and
// the ending, one life for a new game, Esc ending the program through the window's close, and
// a full-screen program that runs no frames while another program is active.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/ending.h"
#include "game/game_keys.h"
#include "game/game_state.h"
#include "platform/platform_state.h"
#include "platform/system/message_queue.h"
#include "platform/system/win_main.h"
#include "platform/system/win_messages.h"
#include "support/frame_stepper.h"

namespace {

using namespace zvtest;

class EarlierEdition : public ::testing::Test {
 protected:
  void SetUp() override {
    program_.host().UseEmbeddedResources(false);
    program_.AddAllAssets();
  }
  zv::ScriptHost& host() { return program_.host(); }
  GameProgram program_;
};

TEST_F(EarlierEdition, TheProgramIsNamedVersion2) {
  host().PostAtFrame(0, zv::ScriptHost::Activate(true));
  host().QuitAtFrame(3);
  EXPECT_EQ(WinMain(host()), 0);
  EXPECT_EQ(host().WindowTitle(), "ZORVANT SHOOTING GAME VERSION2");
  EXPECT_EQ(host().InstanceName(), "ZORVANT SHOOTING GAME VERSION2:ZvMutex");
  // The first and the last credit lines name the earlier year.
  EXPECT_EQ(std::string(kCreditLines[0]).substr(0, 5), "2000 ");
  const std::string last = kCreditLines[kCreditLineCount - 1];
  EXPECT_EQ(last.substr(last.size() - 5), " 2000");
}

TEST_F(EarlierEdition, FramesRunOnlyWhenASixtiethOfASecondIsDue) {
  // A display that could show a picture every millisecond: the limiter alone paces the game.
  host().SetTickRate(1000);
  std::vector<float> frameSeconds;
  host().OnPresent([&](int) { frameSeconds.push_back(FrameSeconds); });
  host().PostAtFrame(0, zv::ScriptHost::Activate(true));
  host().QuitAtFrame(40);
  EXPECT_EQ(WinMain(host()), 0);

  const auto& presents = host().Presents();
  ASSERT_GE(presents.size(), 40u);
  for (std::size_t i = 2; i < 40; ++i) {
    SCOPED_TRACE(i);
    const std::uint32_t gap = presents[i].milliseconds - presents[i - 1].milliseconds;
    // 16 milliseconds is a frame's whole count; the title's own pause and the blank are
    // shorter, so nothing else stretches the gap.
    EXPECT_GE(gap, 16u);
    EXPECT_LE(gap, 17u);
    // The frame is told the time since the last frame that ran, not since the last pass.
    EXPECT_GE(frameSeconds[i], 0.016f);
  }
}

TEST_F(EarlierEdition, TitleAndEndingPauseAfterEachPresent) {
  program_.LoadAssets();
  host().SetTickRate(1000);  // the blank wait of a present is then one millisecond
  struct Case {
    const char* name;
    int scene;
    std::uint32_t frameMs;
  };
  const Case cases[] = {{"title", 1, 1 + 5}, {"ending", 4, 1 + 10}, {"stage 2", 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.scene == 1) {
      EnterScene(1);
    } else {
      StartNewGameAt(c.scene);
    }
    StepFrame(kSixtyFourth);
    const std::uint32_t before = host().Milliseconds();
    StepFrame(kSixtyFourth);
    EXPECT_EQ(host().Milliseconds() - before, c.frameMs);
  }
}

TEST_F(EarlierEdition, ANewGameHasOneLifeSoTheFirstDeathBringsTheContinuePrompt) {
  program_.LoadAssets();
  StartNewGameAt(3);
  EXPECT_EQ(LifeCounter, 1);
  StepFrame(kSixtyFourth);
  PlayerAlive = 0;  // an enemy shot meets the ship
  EXPECT_TRUE(StepUntil([] { return ContinuePrompt == 1; }, kSixtyFourth, 200));
  EXPECT_LE(LifeCounter, 0);
}

TEST_F(EarlierEdition, EscLeavesTheQuitToTheClosedWindow) {
  program_.LoadAssets();
  StartNewGameAt(3);
  StepFrame(kSixteenth);
  OnKeyDown(VK_ESCAPE);
  std::vector<std::uint32_t> posted;
  zv::Message m;
  while (PeekAppMessage(m)) {
    posted.push_back(m.id);
    WindowProc(m.id, m.wParam, m.lParam);
  }
  // Only the shutdown's close; closing the window destroys it, which posts the quit.
  EXPECT_EQ(posted, (std::vector<std::uint32_t>{WM_CLOSE, WM_QUIT}));
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_FALSE(host().WindowOpen());
}

TEST_F(EarlierEdition, FullScreenRunsNoFramesWhileInactive) {
  host().PostAtFrame(0, zv::ScriptHost::Activate(true));
  host().PostAtFrame(10, zv::ScriptHost::Activate(false));
  host().PostAtTime(5000, zv::ScriptHost::Activate(true));
  host().QuitAtFrame(20);
  EXPECT_EQ(WinMain(host()), 0);

  const auto& presents = host().Presents();
  ASSERT_GE(presents.size(), 20u);
  EXPECT_LT(presents[9].milliseconds, 1000u);
  EXPECT_GE(presents[10].milliseconds, 5000u) << "no frame while another program was active";
}

}  // namespace
