#pragma once
// What the single-instance guard's tests share: a folder of the test's own for the guard's
// files (so that test programs running side by side never meet), and another user on the same
// machine, played by a child process that gives up root for the nobody account. Playing another
// user needs root; the tests skip without it.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/instance_guard.h"

constexpr uid_t kOtherUser = 65534;  // nobody

// A new folder that only this user can reach, removed with everything in it at the end.
class PrivateFolder {
 public:
  PrivateFolder();
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A process of another user that runs `act` once and then holds on to what it has (its
// files and sockets) until it is let go; when `act` returns false the process says so. The other
// user lets go of everything when the object ends, and by then the process has ended.
class OtherUser {
 public:
  explicit OtherUser(const std::function<bool()>& act);
  ~OtherUser() { LetGo(); }
  OtherUser(const OtherUser&) = delete;
  OtherUser& operator=(const OtherUser&) = delete;

  // Whether the process became the other user and did all it was asked.
  bool Ok() const { return ok_; }
  // Ends the process (and with it the sockets it holds), and waits until it has ended.
  void LetGo();

 private:
  pid_t pid_ = -1;
  int hold_ = -1;
  bool ok_ = false;
};

// Paths that another user may have made outside the test's folder, removed (where that user
// made them) when this object ends, however the test ends.
class ClearedAtEnd {
 public:
  explicit ClearedAtEnd(std::vector<std::filesystem::path> paths) : paths_(std::move(paths)) {}
  ~ClearedAtEnd();
  ClearedAtEnd(const ClearedAtEnd&) = delete;
  ClearedAtEnd& operator=(const ClearedAtEnd&) = delete;

 private:
  std::vector<std::filesystem::path> paths_;
};

// Runs `body` in a child process and returns its exit status (128 + the signal where a signal
// ended it).
int InChild(const std::function<int()>& body);

class GuardTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // A copy of ours, with its files in the test's folder.
  std::unique_ptr<zv::InstanceGuard> Copy() const;

  const std::string kName = "ZORVANT SHOOTING GAME:ZvMutex";
  PrivateFolder folder_;
  std::unique_ptr<zv::InstanceGuard> first, later;
};

// An environment variable set (or, with null, taken out) for as long as this object lives.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_, old_;
  bool had_ = false;
};

// Claims the guard with `copy` while `running` takes requests, as a running game does at every
// poll; true when `copy` may run. `asked` tells whether `running` was asked to the front.
bool ClaimBeside(zv::InstanceGuard& running, zv::InstanceGuard& copy, const std::string& name,
                 bool* asked = nullptr);
