// The single-instance guard against another user on the same machine: whatever that user does
// with the guard's names, only a live copy of our own user's game sends a copy away, and only
// our own copies' knocks bring the window to the front. Another user is played by a child
// process that gives up root for the nobody account, so these tests need root.
#include "platform/host/instance_guard.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

const std::string kName = "ZORVANT SHOOTING GAME:ZvMutex";

std::string Tag() {
  return ":guard" + std::to_string(getpid());
}

sockaddr_un AbstractAddress(const std::string& name, socklen_t& length) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return addr;
}

// What the other user does with a name.
enum class Squat {
  kBind,           // names a socket and never listens
  kListenFull,     // listens, takes no knocks, and has filled its queue itself
  kListenAndTake,  // listens with room in its queue
  kKnock,          // knocks at the name, as a later copy would
  kKnockAndLeave,  // knocks and hangs up at once; the knock stays queued all the same
};

// A process of another user that does the same to each name given, holds on until it is
// ended, and says when it is done.
class OtherUser {
 public:
  OtherUser(const std::vector<std::string>& names, Squat squat) {
    int ready[2], hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(hold[1]);
      const bool becameOther = setgroups(0, nullptr) == 0 &&
                               setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                               setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
      bool done = becameOther;
      for (const std::string& name : names) done = done && Do(name, squat);
      const char result = done ? 'y' : 'n';
      (void)!write(ready[1], &result, 1);
      char c;
      (void)!read(hold[0], &c, 1);  // until the test closes its end
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    hold_ = hold[1];
    char result = 'n';
    ok_ = pid_ > 0 && read(ready[0], &result, 1) == 1 && result == 'y';
    close(ready[0]);
  }
  ~OtherUser() {
    if (hold_ >= 0) close(hold_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool Ok() const { return ok_; }

 private:
  static bool Do(const std::string& name, Squat squat) {
    socklen_t length = 0;
    const sockaddr_un addr = AbstractAddress(name, length);
    const auto* sa = reinterpret_cast<const sockaddr*>(&addr);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (squat == Squat::kKnock) return connect(fd, sa, length) == 0;
    if (squat == Squat::kKnockAndLeave) return connect(fd, sa, length) == 0 && close(fd) == 0;
    if (bind(fd, sa, length) != 0) return false;
    if (squat == Squat::kBind) return true;
    if (listen(fd, squat == Squat::kListenFull ? 0 : 16) != 0) return false;
    if (squat == Squat::kListenAndTake) return true;
    // A queue of no length still takes one knock; that one fills it.
    return connect(socket(AF_UNIX, SOCK_STREAM, 0), sa, length) == 0;
  }

  pid_t pid_ = -1;
  int hold_ = -1;
  bool ok_ = false;
};

class OtherUserGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
    first.SetTag(Tag());
    later.SetTag(Tag());
  }
  zv::InstanceGuard first, later;
};

TEST_F(OtherUserGuardTest, ANameTakenByAnotherUserDoesNotSendTheGameAway) {
  const struct {
    const char* name;
    Squat squat;
  } cases[] = {
      {"bound, not listening", Squat::kBind},
      {"listening with a full queue", Squat::kListenFull},
      {"listening", Squat::kListenAndTake},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OtherUser other({zv::InstanceGuardAddress(kName, Tag(), 0)}, c.squat);
    ASSERT_TRUE(other.Ok());
    EXPECT_TRUE(first.Claim(kName)) << "the game did not start";
    EXPECT_GE(first.Socket(), 0) << "the game runs without a guard";
    // A later copy of ours still finds the first and asks it to come to the front.
    EXPECT_FALSE(later.Claim(kName));
    EXPECT_TRUE(first.TakeKnocks());
    first.Release();
  }
}

TEST_F(OtherUserGuardTest, WithEveryNameTakenByAnotherUserTheGameRunsUnguarded) {
  std::vector<std::string> names;
  for (int place = 0; place < zv::kInstanceGuardPlaces; ++place)
    names.push_back(zv::InstanceGuardAddress(kName, Tag(), place));
  OtherUser other(names, Squat::kBind);
  ASSERT_TRUE(other.Ok());
  EXPECT_TRUE(first.Claim(kName));
  EXPECT_EQ(first.Socket(), -1);
}

TEST_F(OtherUserGuardTest, OnlyOurOwnCopiesBringTheWindowToTheFront) {
  ASSERT_TRUE(first.Claim(kName));
  {
    OtherUser other({zv::InstanceGuardAddress(kName, Tag(), 0)}, Squat::kKnock);
    ASSERT_TRUE(other.Ok());
    EXPECT_FALSE(first.TakeKnocks());
  }
  EXPECT_FALSE(later.Claim(kName));
  EXPECT_TRUE(first.TakeKnocks());
}

// Another user has queued many knocks, and a later copy of ours knocks behind them. Each look
// takes only its share of the queue, so a look costs the game a bounded time however many
// knocks wait; our knock is still found, by the look that reaches it.
TEST_F(OtherUserGuardTest, AFloodOfKnocksIsTakenAShareALook) {
  constexpr int kFlood = 3 * zv::kKnocksPerLook + 10;
  ASSERT_TRUE(first.Claim(kName));
  OtherUser other(std::vector<std::string>(kFlood, zv::InstanceGuardAddress(kName, Tag(), 0)),
                  Squat::kKnockAndLeave);
  ASSERT_TRUE(other.Ok());
  EXPECT_FALSE(later.Claim(kName));
  int looks = 0;
  while (!first.TakeKnocks()) {
    ++looks;
    ASSERT_LE(looks, kFlood) << "our knock was lost";
  }
  // Every look before the one that found our knock took a full share, and no more.
  EXPECT_EQ(looks, kFlood / zv::kKnocksPerLook);
  EXPECT_FALSE(first.TakeKnocks()) << "the queue should be empty now";
}

}  // namespace
