// Copies of ours that start at the same time: no two of them ever run, and one always does,
// whatever another user takes or lets go of meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "instance_guard_fixture.h"
#include "platform/host/instance_guard.h"

namespace {

// What happens while the first copy waits for a copy of ours at a later place to decide.
enum class Then {
  kNothing,          // the first copy does not wait
  kRuns,             // that copy begins to listen: it runs
  kGivesUp,          // that copy lets its place go
  kOneComesEarlier,  // the other user lets the first place go, and a copy of ours takes it
};

// A copy of ours that has taken a place and is still looking whether another copy runs: its
// socket has the place's name and does not listen yet.
TEST_P(ListedGuardTest, ACopyOfOursStillDecidingIsWaitedForOrGivenWayTo) {
  const struct {
    const char* name;
    int heldByOtherUser;  // places 0, 1, ... that the other user holds at the start
    int decidingAt;       // the place of the copy of ours still deciding
    Then then;
    bool firstRuns;
  } cases[] = {
      {"at an earlier place", 0, 0, Then::kNothing, false},
      {"at a later place, which then runs", 0, 1, Then::kRuns, false},
      {"at a later place, which then gives up", 0, 1, Then::kGivesUp, true},
      {"at a later place, while another takes an earlier one", 1, 2, Then::kOneComesEarlier, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> held;
    for (int place = 0; place < c.heldByOtherUser; ++place) held.push_back(Place(place));
    OtherUser other([&held] {
      for (const std::string& name : held)
        if (BindAbstract(name) < 0) return false;
      return true;
    });
    ASSERT_TRUE(other.Ok());
    int deciding = BindAbstract(Place(c.decidingAt));
    ASSERT_GE(deciding, 0);
    int earlier = -1;
    int pauses = 0;
    first->SetPause([&] {
      if (++pauses > 1) {
        // The first copy waits again, where it should have decided: let it go on.
        close(deciding);
        close(earlier);
        deciding = earlier = -1;
        return;
      }
      switch (c.then) {
        case Then::kNothing:
          break;
        case Then::kRuns:
          ASSERT_EQ(listen(deciding, 16), 0);
          fcntl(deciding, F_SETFL, O_NONBLOCK);
          break;
        case Then::kGivesUp:
          close(deciding);
          deciding = -1;
          break;
        case Then::kOneComesEarlier:
          other.LetGo();
          earlier = BindAbstract(Place(0));
          ASSERT_GE(earlier, 0);
          break;
      }
    });
    EXPECT_EQ(first->Claim(kName), c.firstRuns);
    EXPECT_EQ(pauses, c.then == Then::kNothing ? 0 : 1);
    EXPECT_EQ(first->Socket() >= 0, c.firstRuns);
    if (c.then == Then::kRuns && deciding >= 0) {
      const int knock = accept4(deciding, nullptr, nullptr, SOCK_CLOEXEC);
      EXPECT_GE(knock, 0) << "the copy that runs was not asked to come to the front";
      if (knock >= 0) close(knock);
    }
    if (deciding >= 0) close(deciding);
    if (earlier >= 0) close(earlier);
    first->Release();
  }
}

// How often a copy started by the test may wait for another before the test calls them stuck.
constexpr int kPauseLimit = 20000;

// Starts `copies` copies of ours at the same moment, each in a process of its own, and
// returns how many of them run. A copy that runs holds its guard until every copy has
// decided.
int RunTogether(int copies, const std::string& name,
                const std::function<std::unique_ptr<zv::InstanceGuard>()>& newCopy) {
  int go[2], said[2], end[2];
  if (pipe2(go, O_CLOEXEC) != 0 || pipe2(said, O_CLOEXEC) != 0 || pipe2(end, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipes";
    return -1;
  }
  std::vector<pid_t> pids;
  for (int i = 0; i < copies; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      close(said[0]);
      close(end[1]);
      char c;
      (void)!read(go[0], &c, 1);  // until every copy is there
      const std::unique_ptr<zv::InstanceGuard> guard = newCopy();
      // Copies that wait for each other would wait for ever; give up long after any copy
      // should have decided.
      int pauses = 0;
      guard->SetPause([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (++pauses < kPauseLimit) return;
        const char stuck = 'w';
        (void)!write(said[1], &stuck, 1);
        _exit(0);
      });
      const bool runs = guard->Claim(name);
      const char answer = runs ? 'r' : 's';
      (void)!write(said[1], &answer, 1);
      if (runs) (void)!read(end[0], &c, 1);
      _exit(0);
    }
    if (pid > 0) pids.push_back(pid);
  }
  close(go[0]);
  close(said[1]);
  close(end[0]);
  close(go[1]);  // go
  int answers = 0, runs = 0, stuck = 0;
  char answer;
  while (answers < copies && read(said[0], &answer, 1) == 1) {
    ++answers;
    runs += answer == 'r' ? 1 : 0;
    stuck += answer == 'w' ? 1 : 0;
  }
  close(end[1]);
  close(said[0]);
  for (const pid_t pid : pids) waitpid(pid, nullptr, 0);
  EXPECT_EQ(answers, copies) << "a copy ended without deciding";
  EXPECT_EQ(stuck, 0) << "copies kept waiting for each other";
  return runs;
}

TEST_P(GuardTest, OfCopiesStartedTogetherExactlyOneRuns) {
  // Where the system lists its sockets, another user meanwhile takes and lets go of the first
  // three places over and over, two at a time at most (with every place taken the game would
  // run without a guard). Where knocks alone tell, a place taken and let go between one
  // copy's knock and another's can make both give way (never both run), so there nobody
  // meddles.
  std::unique_ptr<OtherUser> meddler;
  if (GetParam()) {
    meddler = std::make_unique<OtherUser>(
        [] { return true; },
        [names = std::array<std::string, 3>{Place(0), Place(1), Place(2)}, turn = 0,
         held = std::array<int, 2>{-1, -1}]() mutable {
          int& oldest = held[turn % 2];
          if (oldest >= 0) close(oldest);
          oldest = BindAbstract(names[turn % 3], turn % 2 == 0 ? -1 : 4);
          ++turn;
        });
    ASSERT_TRUE(meddler->Ok());
  }
  const auto newCopy = [this] { return Copy(); };
  for (int round = 0; round < 50; ++round)
    EXPECT_EQ(RunTogether(2, kName, newCopy), 1) << "a pair, round " << round;
  EXPECT_EQ(RunTogether(100, kName, newCopy), 1) << "fifty pairs at once";
}

}  // namespace
