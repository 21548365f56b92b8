// The single-instance guard: one running copy per user, which a later copy brings to the front;
// nothing another user creates anywhere stops the game or lets a second copy run; a copy that
// stops or dies never leaves later copies waiting or sent away for ever; and no copy is ended by
// a signal it did not ask for.
#include "platform/host/instance_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "instance_guard_fixture.h"
#include "platform/host/instance_guard_folder.h"

namespace {

namespace fs = std::filesystem;

// Connects to the running copy's socket as a later copy does, without waiting for its answer;
// the connected socket, or -1.
int Connect(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    return fd;
  if (fd >= 0) close(fd);
  return -1;
}

std::string MachineName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// A process of ours that claims the guard with `guard` and then only waits, as a copy that
// never looks at its requests again; its id once it holds the guard, else -1.
pid_t HoldInAnotherProcess(zv::InstanceGuard& guard, const std::string& name) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t holder = fork();
  if (holder == 0) {
    close(ready[0]);
    const char said = guard.Claim(name) && guard.Holds() ? 'y' : 'n';
    (void)!write(ready[1], &said, 1);
    for (;;) pause();
  }
  close(ready[1]);
  char said = 'n';
  (void)!read(ready[0], &said, 1);
  close(ready[0]);
  if (holder > 0 && said != 'y') {
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
  }
  return said == 'y' ? holder : -1;
}

TEST_F(GuardTest, ALaterCopyAsksTheRunningOneToTheFrontAndEndsQuietly) {
  ASSERT_TRUE(first->Claim(kName));
  EXPECT_TRUE(first->Holds());
  testing::internal::CaptureStderr();
  bool asked = false;
  EXPECT_FALSE(ClaimBeside(*first, *later, kName, &asked)) << "a second copy runs";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(asked) << "the running copy was not asked to the front";
  EXPECT_FALSE(later->Holds());
  // Once the first has ended, the next copy runs.
  first->Release();
  EXPECT_TRUE(later->Claim(kName));
  EXPECT_TRUE(later->Holds());
}

// Another user creates whatever it can wherever it can: files and folders named like the
// guard's in every folder open to all, a folder named like the game's own, and the names an
// earlier guard took among the abstract sockets. None of it is in a folder of ours, so the game
// still starts and a later copy still hands over, from the user's runtime folder or, without
// one, from the game's folder in the home.
TEST_F(GuardTest, NothingAnotherUserCreatesStopsTheGameOrLetsASecondCopyRun) {
  if (geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
  const fs::path home = folder_.Path() / "home";
  fs::create_directory(home);
  const struct {
    const char* name;
    const char* runtimeDir;
    fs::path expected;
  } cases[] = {
      {"in the runtime folder", folder_.Path().c_str(), folder_.Path()},
      {"in the home", nullptr, home / ".local/state/zorvant"},
  };
  const std::vector<fs::path> openToAll = {
      "/tmp", "/var/tmp", "/dev/shm", folder_.Path().parent_path(), folder_.Path(), home};
  std::vector<fs::path> tried;
  for (const fs::path& place : openToAll) {
    const std::string stem = zv::GuardFileStem(place.string(), kName, MachineName());
    for (const std::string& file : {stem + ".lock", stem + ".socket"})
      tried.push_back(place / file);
    tried.push_back(place / "zorvant");
    tried.push_back(place / ".local");
  }
  OtherUser other([&tried] {
    // Where the folder is open to all, at least, the other user makes its files.
    int made = 0;
    for (const fs::path& path : tried) {
      if (path.filename() == "zorvant" || path.filename() == ".local") {
        made += mkdir(path.c_str(), 0777) == 0 ? 1 : 0;
      } else {
        const int fd = open(path.c_str(), O_CREAT | O_RDWR, 0666);
        if (fd >= 0) flock(fd, LOCK_EX | LOCK_NB);  // held until the other user lets go
        made += fd >= 0 ? 1 : 0;
      }
    }
    for (int place = 0; place < 4; ++place) {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      // As the earlier guard named its places: the guard's name, the user, the place.
      std::string name = "ZORVANT SHOOTING GAME:ZvMutex:";
      name += std::to_string(geteuid());
      if (place > 0) name += ':' + std::to_string(place);
      std::memcpy(address.sun_path + 1, name.data(), name.size());
      const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      (void)!bind(fd, reinterpret_cast<const sockaddr*>(&address),
                  static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size()));
      (void)!listen(fd, 1);
    }
    return made > 0;
  });
  ASSERT_TRUE(other.Ok());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtimeDir);
    const ScopedVariable state("XDG_STATE_HOME", nullptr);
    const ScopedVariable homeVariable("HOME", home.c_str());
    zv::InstanceGuard running, second;
    ASSERT_TRUE(running.Claim(kName)) << "the game did not start";
    EXPECT_TRUE(running.Holds()) << "the game runs without a guard";
    EXPECT_EQ(fs::path(running.LockPath()).parent_path(), c.expected);
    bool asked = false;
    EXPECT_FALSE(ClaimBeside(running, second, kName, &asked)) << "a second copy runs";
    EXPECT_TRUE(asked);
  }
  other.LetGo();
  std::error_code error;
  for (const fs::path& path : tried) {
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && st.st_uid == kOtherUser) fs::remove(path, error);
  }
}

// A copy holding the guard is stopped (or hung): a later copy does not wait for it, and says
// which copy runs, so that the player is not left with nothing on screen and no word.
TEST_F(GuardTest, ACopyThatDoesNotAnswerIsNamedAndTheLaterCopyEnds) {
  const pid_t holder = HoldInAnotherProcess(*first, kName);
  ASSERT_GT(holder, 0) << "the first copy did not take the guard";
  kill(holder, SIGSTOP);
  testing::internal::CaptureStderr();
  const bool runs = later->Claim(kName);
  const std::string err = testing::internal::GetCapturedStderr();
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_FALSE(runs) << "a second copy runs";
  EXPECT_EQ(err, "a copy of the game already runs (process " + std::to_string(holder) +
                     ") and does not answer: this copy ends\n");
}

// The system lets go of the lock when a copy ends however it ends; what it left behind (its
// socket, the process id in the lock file) does not stop the next one.
TEST_F(GuardTest, ACopyKilledLeavesNothingThatStopsTheNext) {
  const pid_t holder = HoldInAnotherProcess(*first, kName);
  ASSERT_GT(holder, 0) << "the first copy did not take the guard";
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  int leftBehind = 0;
  for (const auto& entry : fs::directory_iterator(folder_.Path()))
    leftBehind += entry.path().extension() == ".socket" ? 1 : 0;
  ASSERT_EQ(leftBehind, 1) << "the killed copy left no socket to test with";

  EXPECT_TRUE(later->Claim(kName)) << "the killed copy still sends copies away";
  EXPECT_TRUE(later->Holds());
  // And the copy that now runs is brought to the front as the first was.
  const std::unique_ptr<zv::InstanceGuard> third = Copy();
  bool asked = false;
  EXPECT_FALSE(ClaimBeside(*later, *third, kName, &asked));
  EXPECT_TRUE(asked);
}

// A later copy that gave up before the running copy answered it has gone by the time the
// answer is sent: the running game must not be ended by that.
TEST_F(GuardTest, ALaterCopyThatGaveUpDoesNotEndTheRunningOne) {
  const int status = InChild([this] {
    if (!first->Claim(kName)) return 2;
    const int gaveUp = Connect(first->SocketPath());
    if (gaveUp < 0) return 3;
    close(gaveUp);
    return first->TakeKnocks() ? 0 : 4;
  });
  EXPECT_EQ(status, 0) << (status > 128 ? "ended by signal " + std::to_string(status - 128) : "");
}

// Copies started in a burst have queued many requests. Each look takes only its share of the
// queue, so a look costs the game a bounded time however many wait.
TEST_F(GuardTest, AFloodOfRequestsIsTakenAShareALook) {
  constexpr int kFlood = 3 * zv::kKnocksPerLook + 10;
  ASSERT_TRUE(first->Claim(kName));
  std::vector<int> waiting;
  for (int i = 0; i < kFlood; ++i) {
    const int fd = Connect(first->SocketPath());
    ASSERT_GE(fd, 0);
    waiting.push_back(fd);
  }
  int looks = 0;
  while (first->TakeKnocks()) ++looks;
  // Every look took a full share but the last, which took the rest.
  EXPECT_EQ(looks, (kFlood + zv::kKnocksPerLook - 1) / zv::kKnocksPerLook);
  // Each was answered.
  int answered = 0;
  for (const int fd : waiting) {
    char c = 0;
    answered += recv(fd, &c, 1, MSG_DONTWAIT) == 1 ? 1 : 0;
    close(fd);
  }
  EXPECT_EQ(answered, kFlood);
}

// Where the guard's files go. Each case makes what it names in a folder of the test's own.
TEST_F(GuardTest, TheGuardsFolderIsOneOnlyThisUserCanReach) {
  if (geteuid() != 0) GTEST_SKIP() << "a folder of another user needs root";
  const fs::path root = folder_.Path();
  const fs::path runtime = root / "runtime", state = root / "state", home = root / "home";
  enum class Runtime { kGood, kUnset, kMissing, kOtherUsers, kOpenToAll, kLink };
  const struct {
    const char* name;
    Runtime runtime;
    bool stateHome;       // XDG_STATE_HOME set (else the home's .local/state)
    bool ownFolderTaken;  // the game's folder there belongs to another user
    fs::path expected;    // empty: no folder
  } cases[] = {
      {"the runtime folder", Runtime::kGood, true, false, runtime},
      {"no runtime folder: the state folder", Runtime::kUnset, true, false, state / "zorvant"},
      {"no runtime folder: the home", Runtime::kUnset, false, false, home / ".local/state/zorvant"},
      {"the runtime folder is missing", Runtime::kMissing, true, false, state / "zorvant"},
      {"the runtime folder is another user's", Runtime::kOtherUsers, true, false,
       state / "zorvant"},
      {"the runtime folder is open to all", Runtime::kOpenToAll, false, false,
       home / ".local/state/zorvant"},
      {"the runtime folder is a link", Runtime::kLink, true, false, state / "zorvant"},
      {"no runtime folder, the game's folder is another user's", Runtime::kUnset, true, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& p : {runtime, state, home}) fs::remove_all(p);
    fs::create_directory(state);
    fs::create_directory(home);
    fs::permissions(state, fs::perms::owner_all);
    switch (c.runtime) {
      case Runtime::kGood:
      case Runtime::kOtherUsers:
      case Runtime::kOpenToAll:
        fs::create_directory(runtime);
        fs::permissions(runtime,
                        c.runtime == Runtime::kOpenToAll ? fs::perms::all : fs::perms::owner_all);
        if (c.runtime == Runtime::kOtherUsers) {
          ASSERT_EQ(chown(runtime.c_str(), kOtherUser, kOtherUser), 0);
        }
        break;
      case Runtime::kLink:
        fs::create_directory_symlink(state, runtime);
        break;
      case Runtime::kUnset:
      case Runtime::kMissing:
        break;
    }
    if (c.ownFolderTaken) {
      fs::create_directory(state / "zorvant");
      ASSERT_EQ(chown((state / "zorvant").c_str(), kOtherUser, kOtherUser), 0);
    }
    const zv::GuardFolder chosen =
        zv::ChooseGuardFolder(c.runtime == Runtime::kUnset ? nullptr : runtime.c_str(),
                              c.stateHome ? state.c_str() : nullptr, home.c_str());
    EXPECT_EQ(chosen.path, c.expected.string()) << chosen.why;
    if (chosen.path.empty()) {
      EXPECT_NE(chosen.why.find("belongs to another user"), std::string::npos) << chosen.why;
    } else {
      struct stat st {};
      ASSERT_EQ(lstat(chosen.path.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 077, 0u) << "a folder the game made is open to others";
    }
  }
}

// A runtime folder its own user cannot write to is passed over. (Root writes anywhere, so the
// other user plays the user here.)
TEST_F(GuardTest, ARuntimeFolderItsUserCannotWriteToIsPassedOver) {
  if (geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
  const fs::path runtime = folder_.Path() / "runtime", state = folder_.Path() / "state";
  for (const fs::path& p : {runtime, state}) {
    fs::create_directory(p);
    ASSERT_EQ(chown(p.c_str(), kOtherUser, kOtherUser), 0);
  }
  fs::permissions(runtime, fs::perms::owner_read | fs::perms::owner_exec);
  fs::permissions(state, fs::perms::owner_all);
  // The test's folder is the test user's alone; let the other user through to its own.
  fs::permissions(folder_.Path(), fs::perms::owner_all | fs::perms::others_exec);
  OtherUser other([&] {
    return zv::ChooseGuardFolder(runtime.c_str(), state.c_str(), nullptr).path ==
           (state / "zorvant").string();
  });
  EXPECT_TRUE(other.Ok()) << "the unwritable runtime folder was taken, or nothing was";
}

// With no folder of its own to be had, the game runs all the same, without a guard, and says
// so once.
TEST_F(GuardTest, WithoutAFolderOfItsOwnTheGameRunsUnguardedAndSaysSo) {
  const fs::path open = folder_.Path() / "open";
  fs::create_directory(open);
  fs::permissions(open, fs::perms::all);
  zv::InstanceGuard guard;
  guard.SetFolder(open.string());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(guard.Claim(kName)) << "the game did not start";
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(guard.Holds());
  EXPECT_EQ(err, "the single-instance guard has no folder of this user's own (" + open.string() +
                     " can be written by other users): the game runs without it\n");
}

}  // namespace
