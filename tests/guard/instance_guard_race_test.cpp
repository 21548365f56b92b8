// Copies of ours that start at the same time: exactly one of them runs, and the others end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "instance_guard_fixture.h"
#include "platform/host/instance_guard.h"

namespace {

// Starts `copies` copies of ours at the same moment, each in a process of its own, and
// returns how many of them run. A copy that runs holds its guard, and answers the others as a
// running game does, until every copy has decided.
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
      const bool runs = guard->Claim(name);
      const char answer = runs ? 'r' : 's';
      (void)!write(said[1], &answer, 1);
      if (runs) {
        pollfd ended{end[0], POLLIN, 0};
        while (poll(&ended, 1, 1) == 0) guard->TakeKnocks();
      }
      _exit(0);
    }
    if (pid > 0) pids.push_back(pid);
  }
  close(go[0]);
  close(said[1]);
  close(end[0]);
  close(go[1]);  // go
  int answers = 0, runs = 0;
  char answer;
  while (answers < copies && read(said[0], &answer, 1) == 1) {
    ++answers;
    runs += answer == 'r' ? 1 : 0;
  }
  close(end[1]);
  close(said[0]);
  for (const pid_t pid : pids) waitpid(pid, nullptr, 0);
  EXPECT_EQ(answers, copies) << "a copy ended without deciding";
  return runs;
}

TEST_F(GuardTest, OfCopiesStartedTogetherExactlyOneRuns) {
  const auto newCopy = [this] { return Copy(); };
  for (int round = 0; round < 50; ++round)
    EXPECT_EQ(RunTogether(2, kName, newCopy), 1) << "a pair, round " << round;
  EXPECT_EQ(RunTogether(100, kName, newCopy), 1) << "a hundred at once";
}

}  // namespace
