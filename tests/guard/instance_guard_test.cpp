// The single-instance guard: one running copy per user, which a later copy brings to the front;
// nothing another user creates anywhere stops the game or lets a second copy run; a copy that
// stops or dies never leaves later copies waiting or sent away for ever; and no copy is ended by
// a signal it did not ask for.
#include "platform/host/instance_guard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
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
// guard's in every folder open to all, and a folder named like the game's own. None of it is in
// a folder of ours, so the game still starts and a later copy still hands over, from the user's
// runtime folder or, without one, from the game's folder in the home.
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
    for (const std::string& machine : {std::string(), zv::MachineName()}) {
      const std::string stem = zv::GuardFileStem(kName, machine);
      for (const std::string& file : {stem + ".lock", stem + ".socket"})
        tried.push_back(place / file);
    }
    tried.push_back(place / "zorvant");
    tried.push_back(place / ".local");
  }
  // What the other user made outside the test's folder goes, however the test ends.
  const ClearedAtEnd cleared(tried);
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
}

// A copy holding the guard is stopped (or hung), or holds it with no socket to be reached at:
// a later copy does not wait for it, and says which copy runs and why it is not brought to the
// front, so that the player is not left with nothing on screen and no word. Only a copy that
// has written its process id is named by it.
TEST_F(GuardTest, ACopyThatCannotBeBroughtForwardIsNamedAndTheLaterCopyEnds) {
  // Stopped once it holds the guard: the request is taken, and no answer comes.
  const pid_t holder = HoldInAnotherProcess(*first, kName);
  ASSERT_GT(holder, 0) << "the first copy did not take the guard";
  kill(holder, SIGSTOP);
  testing::internal::CaptureStderr();
  bool runs = later->Claim(kName);
  std::string err = testing::internal::GetCapturedStderr();
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_FALSE(runs) << "a second copy runs";
  EXPECT_EQ(err, "a copy of the game already runs (process " + std::to_string(holder) +
                     ") and does not answer: this copy ends\n");

  // A lock held where no socket listens, by a process that wrote no id.
  const int lock = open(later->LockPath().c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(ftruncate(lock, 0), 0);
  fs::remove(later->SocketPath());
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  testing::internal::CaptureStderr();
  runs = Copy()->Claim(kName);
  err = testing::internal::GetCapturedStderr();
  close(lock);
  EXPECT_FALSE(runs) << "a second copy runs";
  EXPECT_EQ(err,
            "a copy of the game already runs but cannot be brought to the front: this "
            "copy ends\n");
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
  enum class Runtime { kGood, kUnset, kMissing, kOtherUsers, kOpenToAll, kReadable, kLink };
  const struct {
    const char* name;
    Runtime runtime;
    fs::path stateHome;   // XDG_STATE_HOME (empty: not set, and the home's .local/state)
    fs::path home;        // HOME
    bool ownFolderTaken;  // the game's folder in the state folder belongs to another user
    fs::path expected;    // empty: no folder
    const char* why;      // why not, where there is none
  } cases[] = {
      {"the runtime folder", Runtime::kGood, state, home, false, runtime, ""},
      {"no runtime folder: the state folder", Runtime::kUnset, state, home, false,
       state / "zorvant", ""},
      {"no runtime folder: the home", Runtime::kUnset, "", home, false,
       home / ".local/state/zorvant", ""},
      {"the runtime folder is missing", Runtime::kMissing, state, home, false, state / "zorvant",
       ""},
      {"the runtime folder is another user's", Runtime::kOtherUsers, state, home, false,
       state / "zorvant", ""},
      {"the runtime folder is open to all", Runtime::kOpenToAll, "", home, false,
       home / ".local/state/zorvant", ""},
      {"the runtime folder can be read by others: the game's own inside it", Runtime::kReadable, "",
       home, false, runtime / "zorvant", ""},
      {"the runtime folder is a link", Runtime::kLink, state, home, false, state / "zorvant", ""},
      {"no runtime folder, the game's folder is another user's", Runtime::kUnset, state, home, true,
       "", "belongs to another user"},
      {"a state folder that is not a full path: the home", Runtime::kUnset, "relstate", home, false,
       home / ".local/state/zorvant", ""},
      {"a home that is not a full path", Runtime::kUnset, "", "relhome", false, "",
       "the home 'relhome' is not a full path"},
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
      case Runtime::kReadable:
        fs::create_directory(runtime);
        fs::permissions(runtime, c.runtime == Runtime::kOpenToAll ? fs::perms::all
                                 : c.runtime == Runtime::kReadable
                                     ? fs::perms::owner_all | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec
                                     : fs::perms::owner_all);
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
    // A path that is not a full one is taken from the test's folder, where nothing must appear.
    const fs::path before = fs::current_path();
    fs::current_path(root);
    const zv::GuardFolder chosen =
        zv::ChooseGuardFolder(c.runtime == Runtime::kUnset ? nullptr : runtime.c_str(),
                              c.stateHome.c_str(), c.home.c_str());
    fs::current_path(before);
    EXPECT_EQ(chosen.Path(), c.expected.string()) << chosen.Why();
    EXPECT_FALSE(fs::exists(root / "relhome") || fs::exists(root / "relstate"))
        << "a folder was made for a path that is not a full one";
    if (chosen.Handle() < 0) {
      EXPECT_NE(chosen.Why().find(c.why), std::string::npos) << chosen.Why();
    } else {
      struct stat st {};
      ASSERT_EQ(fstat(chosen.Handle(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_EQ(st.st_mode & 077, 0u) << "the guard's folder is open to others";
      struct stat atPath {};
      ASSERT_EQ(lstat(chosen.Path().c_str(), &atPath), 0);
      EXPECT_EQ(atPath.st_ino, st.st_ino) << "the handle is not the folder at the path";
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
    return zv::ChooseGuardFolder(runtime.c_str(), state.c_str(), nullptr).Path() ==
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

// Another user can write to a folder above the guard's: it could move the guard's folder aside
// while a copy runs, plant a link on the way, or swap the folder with a link again and again.
// The game trusts no such path: it starts all the same, a second copy never runs without
// saying so, and nothing is made anywhere but in a folder the guard chose.
TEST_F(GuardTest, APathAnotherUserCanChangeIsNotTrusted) {
  if (geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
  const fs::path root = folder_.Path();
  const fs::path home = root / "home", theirs = root / "theirs", mine = root / "mine";
  // The other user goes through the test's folder to its own, and can write to it.
  fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec);
  enum class Layout { kHomeOpenToAll, kTheirStateFolder, kLinkOnTheWay, kSwappedWithALink };
  const struct {
    const char* name;
    Layout layout;
    fs::perms homeMode;
    fs::path stateHome;  // empty: not set
  } cases[] = {
      {"a home open to all, .local moved aside", Layout::kHomeOpenToAll, fs::perms::all, ""},
      {"another user's state folder, the game's moved aside", Layout::kTheirStateFolder,
       fs::perms::owner_all, theirs},
      {"a link at .local/state in a sticky home", Layout::kLinkOnTheWay,
       fs::perms::all | fs::perms::sticky_bit, ""},
      {"the game's folder swapped with a link again and again", Layout::kSwappedWithALink,
       fs::perms::owner_all, theirs},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const fs::path& p : {home, theirs, mine}) fs::remove_all(p);
    for (const fs::path& p : {home, theirs, mine}) fs::create_directory(p);
    fs::permissions(home, c.homeMode);
    fs::permissions(theirs, fs::perms::all);
    ASSERT_EQ(chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
    const ScopedVariable runtime("XDG_RUNTIME_DIR", nullptr);
    const ScopedVariable state("XDG_STATE_HOME",
                               c.stateHome.empty() ? nullptr : c.stateHome.c_str());
    const ScopedVariable homeVariable("HOME", home.c_str());
    const fs::path local = home / ".local", own = theirs / "zorvant", swap = theirs / "swap";

    // What the other user does before the game starts, and once it runs.
    std::unique_ptr<OtherUser> before, meanwhile;
    if (c.layout == Layout::kLinkOnTheWay) {
      before = std::make_unique<OtherUser>([&] {
        return mkdir(local.c_str(), 0777) == 0 &&
               symlink(mine.c_str(), (local / "state").c_str()) == 0;
      });
      ASSERT_TRUE(before->Ok());
    }
    testing::internal::CaptureStderr();
    zv::InstanceGuard running;
    EXPECT_TRUE(running.Claim(kName)) << "the game did not start";
    const bool ranUnguarded = !running.Holds();
    const std::string firstSaid = testing::internal::GetCapturedStderr();
    switch (c.layout) {
      case Layout::kHomeOpenToAll:
      case Layout::kTheirStateFolder: {
        const fs::path aside = c.layout == Layout::kHomeOpenToAll ? local : own;
        meanwhile = std::make_unique<OtherUser>([aside] {
          (void)!rename(aside.c_str(), (aside.string() + ".moved").c_str());
          return true;
        });
        break;
      }
      case Layout::kSwappedWithALink:
        meanwhile = std::make_unique<OtherUser>([&] {
          // The game's folder, or one of the other user's where the game made none.
          if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) return false;
          if (symlink(mine.c_str(), swap.c_str()) != 0) return false;
          std::thread([&] {
            for (;;) renameat2(AT_FDCWD, own.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
          }).detach();
          return true;
        });
        break;
      case Layout::kLinkOnTheWay:
        break;
    }
    if (meanwhile) {
      ASSERT_TRUE(meanwhile->Ok());
    }
    for (int copy = 0; copy < 20; ++copy) {
      zv::InstanceGuard second;
      testing::internal::CaptureStderr();
      const bool runs = ClaimBeside(running, second, kName);
      const std::string said = testing::internal::GetCapturedStderr();
      if (runs) {
        EXPECT_TRUE(ranUnguarded) << "a second game runs beside a guarded one";
        EXPECT_NE(said.find("the game runs without it"), std::string::npos)
            << "a second game runs without a word: " << said;
      }
    }
    if (ranUnguarded) {
      EXPECT_NE(firstSaid.find("the game runs without it"), std::string::npos) << firstSaid;
    }
    running.Release();
    meanwhile.reset();
    before.reset();
    // Nothing of the user's but what the test made itself, and the guard's chosen folder.
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::end(entry); ++entry) {
      struct stat st {};
      ASSERT_EQ(lstat(entry->path().c_str(), &st), 0);
      const bool theTests = entry->path() == home || entry->path() == mine;
      EXPECT_TRUE(st.st_uid != geteuid() || theTests) << entry->path() << " was made";
    }
  }
}

// A home whose path is far longer than a socket's address holds: the running copy is still
// reached, through its folder's handle, and a later copy is answered.
TEST_F(GuardTest, ACopyUnderALongPathIsBroughtForward) {
  const fs::path home = folder_.Path() / std::string(200 - folder_.Path().string().size(), 'h');
  fs::create_directory(home);
  ASSERT_GE(home.string().size(), 200u);
  const ScopedVariable runtime("XDG_RUNTIME_DIR", nullptr);
  const ScopedVariable state("XDG_STATE_HOME", nullptr);
  const ScopedVariable homeVariable("HOME", home.c_str());
  zv::InstanceGuard running, second;
  testing::internal::CaptureStderr();
  ASSERT_TRUE(running.Claim(kName));
  bool asked = false;
  const bool runs = ClaimBeside(running, second, kName, &asked);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(running.Holds());
  EXPECT_FALSE(runs) << "a second copy runs";
  EXPECT_TRUE(asked) << "the running copy was not asked to the front";
}

// The machine is renamed while the game runs (a new address lease, a new host name): a later
// copy still finds the same guard, in the runtime folder and under the home.
TEST_F(GuardTest, AMachineRenamedWhileTheGameRunsStillRunsOneGame) {
  if (geteuid() != 0) GTEST_SKIP() << "renaming the machine needs root";
  const fs::path home = folder_.Path() / "home";
  fs::create_directory(home);
  for (const char* runtimeDir : {folder_.Path().c_str(), static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(runtimeDir ? "in the runtime folder" : "in the home");
    const int status = InChild([&] {
      // A machine name of this process's own, so that the machine keeps its own.
      if (unshare(CLONE_NEWUTS) != 0 || sethostname("before", 6) != 0) return 2;
      const ScopedVariable runtime("XDG_RUNTIME_DIR", runtimeDir);
      const ScopedVariable state("XDG_STATE_HOME", nullptr);
      const ScopedVariable homeVariable("HOME", home.c_str());
      zv::InstanceGuard running, second;
      if (!running.Claim(kName) || !running.Holds()) return 3;
      if (sethostname("after", 5) != 0) return 2;
      return ClaimBeside(running, second, kName) ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << (status == 1 ? "a second game runs" : "the test could not run");
  }
}

// The lock file is removed while the game runs (the system cleans the runtime folder of files
// it takes for forgotten): the running copy puts it back at a later look, so that a copy
// started later still finds the game.
TEST_F(GuardTest, ALockFileRemovedWhileTheGameRunsIsPutBack) {
  ASSERT_TRUE(first->Claim(kName));
  struct stat st {};
  ASSERT_EQ(stat(first->LockPath().c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_ISVTX, 0u) << "the lock file is not marked to be kept";
  fs::remove(first->LockPath());
  // Two seconds of the game's frames, each of which looks at the guard.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < until) {
    first->TakeKnocks();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  bool asked = false;
  EXPECT_FALSE(ClaimBeside(*first, *later, kName, &asked)) << "a second copy runs";
  EXPECT_TRUE(asked);
  // Once the game ends, the next copy runs, and is brought to the front in turn.
  first->Release();
  const std::unique_ptr<zv::InstanceGuard> next = Copy(), after = Copy();
  EXPECT_TRUE(next->Claim(kName));
  EXPECT_TRUE(next->Holds());
  asked = false;
  EXPECT_FALSE(ClaimBeside(*next, *after, kName, &asked));
  EXPECT_TRUE(asked);
}

// Where the files went before the running copy could look again, a later copy runs with a
// guard of its own; the first, as it ends, removes only the socket it made itself.
TEST_F(GuardTest, ACopyThatEndsRemovesOnlyTheSocketItMade) {
  ASSERT_TRUE(first->Claim(kName));
  fs::remove(first->LockPath());
  fs::remove(first->SocketPath());
  ASSERT_TRUE(later->Claim(kName));
  ASSERT_TRUE(later->Holds());
  first->Release();
  EXPECT_TRUE(fs::exists(later->SocketPath())) << "the first removed the running copy's socket";
  const std::unique_ptr<zv::InstanceGuard> third = Copy();
  bool asked = false;
  EXPECT_FALSE(ClaimBeside(*later, *third, kName, &asked)) << "a third copy runs";
  EXPECT_TRUE(asked) << "the running copy cannot be reached";
}

// A runtime folder others can look into, and a game started with a umask that leaves what it
// makes open to all: another user still cannot knock at the game or open its lock.
TEST_F(GuardTest, AnotherUserCannotReachTheGuard) {
  if (geteuid() != 0) GTEST_SKIP() << "playing another user needs root";
  const fs::path runtime = folder_.Path() / "runtime";
  fs::create_directory(runtime);
  fs::permissions(runtime, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(folder_.Path(), fs::perms::owner_all | fs::perms::others_exec);
  const int status = InChild([&] {
    umask(0);
    zv::InstanceGuard running;
    running.SetFolder(runtime.string());
    if (!running.Claim(kName) || running.Socket() < 0) return 2;
    const OtherUser other([&] {
      const int knock = Connect(running.SocketPath());
      const int lock = open(running.LockPath().c_str(), O_RDONLY | O_CLOEXEC);
      return knock < 0 && lock < 0;
    });
    return other.Ok() ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << (status == 1 ? "another user reached the guard" : "no guard");
}

}  // namespace
