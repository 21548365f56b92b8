#pragma once
// What the single-instance guard's tests share: a network namespace of the test's own (the
// guard's names are abstract sockets, which live there), the names of the guard's places, and
// another user on the same machine, played by a child process that gives up root for the
// nobody account. Playing another user needs root; the tests skip without it.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/host/instance_guard.h"

constexpr uid_t kOtherUser = 65534;  // nobody

// The test's thread in a network namespace of its own for as long as this object lives; it
// and the processes it starts see no one else's guard. Where the machine allows no new
// namespace the thread stays where it was (the guards' tags still keep tests apart).
class OwnNetworkNamespace {
 public:
  OwnNetworkNamespace();
  ~OwnNetworkNamespace();
  OwnNetworkNamespace(const OwnNetworkNamespace&) = delete;
  OwnNetworkNamespace& operator=(const OwnNetworkNamespace&) = delete;

 private:
  int previous_ = -1;
  bool entered_ = false;
};

// Binds (and, when asked, listens on) a socket with the abstract name; -1 when that fails.
int BindAbstract(const std::string& name, int backlog = -1);
// Connects to the abstract name without waiting: the connected socket, or -1.
int KnockAbstract(const std::string& name);

// A process of another user that runs `act` once and then holds on to what it has (its
// sockets) until it is let go, running `meanwhile` again and again if given; when `act`
// returns false the process says so. The other user lets go of everything when the object
// ends, and by then the process has ended.
class OtherUser {
 public:
  explicit OtherUser(const std::function<bool()>& act, const std::function<void()>& meanwhile = {});
  ~OtherUser() { LetGo(); }
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  // Whether the process became the other user and did all it was asked.
  bool Ok() const { return ok_; }
  // Ends the process (and with it everything it holds), and waits until it has ended.
  void LetGo();

 private:
  pid_t pid_ = -1;
  int hold_ = -1;
  bool ok_ = false;
};

// The guard's tests, run once with the system's list of sockets telling who holds a name and
// once with knocks alone telling it.
class GuardTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override;

  // The name of the guard's place `place` for these tests. The name holds the user's id: the
  // other user's process is given the names it works on.
  std::string Place(int place) const;
  // A copy of ours, set up as the game's copies are in this test.
  std::unique_ptr<zv::InstanceGuard> Copy() const;

  const std::string kName = "ZORVANT SHOOTING GAME:ZvMutex";
  OwnNetworkNamespace ownNamespace_;
  std::string tag_;
  std::unique_ptr<zv::InstanceGuard> first, later;
};

// The guard's tests that hold only where the system lists its sockets.
class ListedGuardTest : public GuardTest {};
