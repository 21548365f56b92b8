/*
 * Provides shared helpers for the guard tests: a private temporary folder, a forked child that
 * becomes another user and keeps what it made until let go, removal of that user's leftovers,
 * scoped environment changes, and running code in a forked child. GuardTest gives each test two
 * guards whose files live in the private folder. ClaimBeside runs one claim on a thread while the
 * running guard answers requests.
 */
#include "instance_guard_fixture.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

PrivateFolder::PrivateFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zv-guard-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place and makes the folder mode 0700; on failure path_ stays
  // empty, which SetUp reports.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

PrivateFolder::~PrivateFolder() {
  std::error_code error;
  if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

OtherUser::OtherUser(const std::function<bool()>& act) {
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
    // Supplementary groups and the group id are dropped before the user id, since after setresuid
    // the process could no longer change them.
    const bool becameOther = setgroups(0, nullptr) == 0 &&
                             setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
                             setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
    const char result = becameOther && act() ? 'y' : 'n';
    (void)!write(ready[1], &result, 1);
    char c;
    (void)!read(hold[0], &c, 1);  // until the test closes its end
    _exit(0);
  }
  close(ready[1]);
  close(hold[0]);
  hold_ = hold[1];
  char result = 'n';
  // A failed fork, or a child that exits before writing, gives a read other than 1, so ok_ stays
  // false.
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

ClearedAtEnd::~ClearedAtEnd() {
  std::error_code error;
  for (const std::filesystem::path& path : paths_) {
    struct stat st {};
    // lstat does not follow links, and only entries owned by the other user are removed.
    if (lstat(path.c_str(), &st) == 0 && st.st_uid == kOtherUser)
      std::filesystem::remove_all(path, error);
  }
}

int InChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  // A child killed by SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void GuardTest::SetUp() {
  ASSERT_FALSE(folder_.Path().empty()) << "no folder for the test";
  first = Copy();
  later = Copy();
}

std::unique_ptr<zv::InstanceGuard> GuardTest::Copy() const {
  auto copy = std::make_unique<zv::InstanceGuard>();
  copy->SetFolder(folder_.Path().string());
  return copy;
}

ScopedVariable::ScopedVariable(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) {
    had_ = true;
    old_ = old;
  }
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

ScopedVariable::~ScopedVariable() {
  if (had_)
    setenv(name_.c_str(), old_.c_str(), 1);
  else
    unsetenv(name_.c_str());
}

bool ClaimBeside(zv::InstanceGuard& running, zv::InstanceGuard& copy, const std::string& name,
                 bool* asked) {
  std::atomic<bool> done{false};
  bool runs = true;
  std::thread claim([&] {
    runs = copy.Claim(name);
    done = true;
  });
  bool wasAsked = false;
  // Polling every millisecond gives the claiming copy an answer.
  while (!done) {
    wasAsked = running.TakeKnocks() || wasAsked;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  claim.join();
  // One last look catches a request sent after the final poll.
  if (asked) *asked = wasAsked || running.TakeKnocks();
  return runs;
}
