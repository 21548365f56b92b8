/*
 * Helpers for the instance-guard tests: a scope that moves the calling thread into a new network
 * namespace and back, binding and connecting to abstract Unix socket names, and a forked child
 * that becomes kOtherUser, runs an action, reports its outcome over a pipe and stays alive until
 * LetGo closes the hold pipe. GuardTest gives each test two guards, first and later, sharing a
 * per-process tag, and runs with and without the socket list.
 */
#include "instance_guard_fixture.h"

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

// The name follows a leading zero byte, which makes the address abstract; the length counts that
// byte and the name with no terminator, so "ab" gives the path offset plus 3.
sockaddr_un AbstractAddress(const std::string& name, socklen_t& length) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path + 1, name.data(), name.size());
  length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  return addr;
}

}  // namespace

OwnNetworkNamespace::OwnNetworkNamespace() {
  previous_ = open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
  // entered_ is set only when the old namespace could be saved and a new one made, so the
  // destructor switches back only then.
  entered_ = previous_ >= 0 && unshare(CLONE_NEWNET) == 0;
}

OwnNetworkNamespace::~OwnNetworkNamespace() {
  if (entered_) (void)setns(previous_, CLONE_NEWNET);
  if (previous_ >= 0) close(previous_);
}

// A negative backlog binds without listening, holding the name while refusing connections; any
// failure returns -1.
int BindAbstract(const std::string& name, int backlog) {
  socklen_t length = 0;
  const sockaddr_un addr = AbstractAddress(name, length);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), length) != 0 ||
      (backlog >= 0 && listen(fd, backlog) != 0)) {
    close(fd);
    return -1;
  }
  return fd;
}

int KnockAbstract(const std::string& name) {
  socklen_t length = 0;
  const sockaddr_un addr = AbstractAddress(name, length);
  // Non-blocking, so the connect never waits; a failed one, such as nothing bound at the name,
  // returns -1.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), length) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

OtherUser::OtherUser(const std::function<bool()>& act, const std::function<void()>& meanwhile) {
  int ready[2], hold[2];
  if (pipe2(ready, O_CLOEXEC) != 0) return;
  if (pipe2(hold, O_CLOEXEC) != 0) {
    close(ready[0]);
    close(ready[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    close(hold[1]);
    // Groups, then gid, then uid: once the uid is dropped the child can no longer change its
    // groups or gid.
    const bool becameOther = setgroups(0, nullptr) == 0 &&
                             setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                             setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
    const char result = becameOther && act() ? 'y' : 'n';
    (void)!write(ready[1], &result, 1);
    char c;
    if (meanwhile) {
      // Until the test closes its end.
      fcntl(hold[0], F_SETFL, O_NONBLOCK);
      while (read(hold[0], &c, 1) < 0 && errno == EAGAIN) meanwhile();
    } else {
      (void)!read(hold[0], &c, 1);
    }
    _exit(0);
  }
  close(ready[1]);
  close(hold[0]);
  hold_ = hold[1];
  char result = 'n';
  // ok_ stays false when fork failed or the child ended before writing, since read then returns 0.
  ok_ = pid_ > 0 && read(ready[0], &result, 1) == 1 && result == 'y';
  close(ready[0]);
}

void OtherUser::LetGo() {
  if (hold_ >= 0) close(hold_);
  hold_ = -1;
  // A process's sockets are closed, and their names free, before its parent learns that it
  // has ended.
  if (pid_ > 0) waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void GuardTest::SetUp() {
  if (geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
  // The pid in the tag keeps these names apart from other test processes on the machine.
  tag_ = ":guard" + std::to_string(getpid());
  first = Copy();
  later = Copy();
}

std::string GuardTest::Place(int place) const {
  return zv::InstanceGuardAddress(kName, tag_, place);
}

std::unique_ptr<zv::InstanceGuard> GuardTest::Copy() const {
  auto copy = std::make_unique<zv::InstanceGuard>();
  copy->SetTag(tag_);
  copy->SetUseSocketList(GetParam());
  return copy;
}

namespace {

std::string GuardTestName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "SocketList" : "KnocksOnly";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Guard, GuardTest, ::testing::Bool(), GuardTestName);
INSTANTIATE_TEST_SUITE_P(Guard, ListedGuardTest, ::testing::Values(true), GuardTestName);
