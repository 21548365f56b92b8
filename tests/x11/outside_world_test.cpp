// The real host where the world outside the program misbehaves: no display to show a window
// on, a display that goes away under the game, a first copy that does not answer, and two
// physical keys behind one virtual key.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "guard/instance_guard_fixture.h"
#include "platform/host/sdl_host.h"
#include "platform/system/win_messages.h"
#include "program_process.h"
#include "shown_windows.h"
#include "xvfb_server.h"

namespace {

using namespace std::chrono_literals;

// Generous enough for a loaded machine; a program that is still running after it has hung.
constexpr auto kHangLimit = 60s;

struct Ended {
  std::optional<int> status;  // empty when it had not ended within the limit (then killed)
  std::string standardError;
};

// Runs the real program with DISPLAY as given (unset when empty) and no video driver named,
// and collects its standard error.
Ended RunProgramWithDisplay(const std::string& display) {
  const std::filesystem::path errFile =
      std::filesystem::path(testing::TempDir()) / ("zv_stderr_" + std::to_string(getpid()));
  std::vector<std::pair<std::string, std::string>> environment = {{"SDL_AUDIODRIVER", "dummy"}};
  ProgramSetup setup{{"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "", errFile.string()};
  if (display.empty())
    setup.unsetVariables.push_back("DISPLAY");
  else
    environment.emplace_back("DISPLAY", display);
  Ended result;
  {
    ProgramProcess program(BuildFolder() / "zorvant", environment, setup);
    result.status = program.WaitForExit(kHangLimit);
  }
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  result.standardError = text.str();
  std::filesystem::remove(errFile);
  return result;
}

// A display name on which no X server listens.
std::string DisplayWithoutServer() {
  for (int n = 937; n < 1000; ++n) {
    const std::string number = std::to_string(n);
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + number)) return ":" + number;
  }
  return ":999";
}

TEST(NoDisplayTest, TheProgramSaysItCannotShowAWindowAndEnds) {
  const struct {
    const char* name;
    std::string display;
  } cases[] = {
      {"DISPLAY unset", ""},
      {"DISPLAY naming a display with no server", DisplayWithoutServer()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Ended ended = RunProgramWithDisplay(c.display);
    ASSERT_TRUE(ended.status.has_value()) << "the program ran on with no window to show";
    EXPECT_NE(*ended.status, 0);
    EXPECT_NE(ended.standardError.find("zvDraw::Screen : DirectDrawが使用できません"),
              std::string::npos)
        << ended.standardError;
  }
}

// An X display that takes a program's connection and never answers, as a hung or a far server
// does: a program that asks for it waits to learn whether it has a display for as long as the
// test likes, and learns that it has none when the test hangs up.
class SilentDisplay {
 public:
  SilentDisplay() : name_(DisplayWithoutServer()), path_("/tmp/.X11-unix/X" + name_.substr(1)) {
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path_.c_str());
    ok_ = listener_ >= 0 && bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
          listen(listener_, 4) == 0;
  }
  ~SilentDisplay() { HangUp(); }
  bool Ok() const { return ok_; }
  const std::string& Name() const { return name_; }
  // Whether a program has connected; its connection is kept and never answered.
  bool Connected() {
    if (client_ < 0 && listener_ >= 0) client_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return client_ >= 0;
  }
  void HangUp() {
    for (int* fd : {&client_, &listener_}) {
      if (*fd >= 0) close(*fd);
      *fd = -1;
    }
    if (ok_) unlink(path_.c_str());
    ok_ = false;
  }

 private:
  std::string name_, path_;
  int listener_ = -1, client_ = -1;
  bool ok_ = false;
};

// A copy still finding out whether it has a display holds no guard: a copy started meanwhile
// where there is one runs. The first then learns that it has none, and says so.
TEST(NoDisplayTest, ACopyStillLookingForItsDisplayDoesNotSendAnotherAway) {
  ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
  SilentDisplay silent;
  ASSERT_TRUE(silent.Ok());
  const SharedRuntimeFolder shared;
  ProgramSetup setup;
  setup.unsetVariables = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  setup.shared = &shared;
  const std::filesystem::path exe = BuildFolder() / "zorvant";
  ProgramProcess looking(exe, {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", silent.Name()}}, setup);
  ASSERT_TRUE(WaitUntil([&] { return looking.Ended() || silent.Connected(); }));
  ASSERT_FALSE(looking.Ended());

  ProgramProcess later(exe, {{"SDL_AUDIODRIVER", "dummy"}}, setup);
  ASSERT_TRUE(WaitUntil([&] { return later.Ended() || ShowsWindowOf(later.Pid()); }));
  EXPECT_FALSE(later.Ended()) << "the later copy was sent away";

  silent.HangUp();
  const std::optional<int> status = looking.WaitForExit(kHangLimit);
  ASSERT_TRUE(status) << "the first copy ran on with no display";
  EXPECT_NE(*status, 0);
}

// Whether one of the process's threads has a name that starts so.
bool HasThread(pid_t pid, const std::string& prefix) {
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name.starts_with(prefix)) return true;
  }
  return false;
}

// The display goes away under a running game while its audio thread mixes: the program ends
// with a failure of its own, never a crash. The sound is written as fast as it can be mixed,
// so that the audio thread is nearly always in the middle of mixing when the display goes.
TEST(LostDisplayTest, TheProgramEndsWithAFailureAndNoCrash) {
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::optional<XvfbServer> server = StartOwnXvfb();
    ASSERT_TRUE(server) << "no virtual X server";
    ProgramProcess program(BuildFolder() / "zorvant", {{"DISPLAY", server->display},
                                                       {"SDL_AUDIODRIVER", "disk"},
                                                       {"SDL_DISKAUDIOFILE", "/dev/null"},
                                                       {"SDL_DISKAUDIODELAY", "0"}});
    ASSERT_FALSE(FindWindowId("ZORVANT SHOOTING GAME", server->display).empty());
    ASSERT_TRUE(WaitUntil([&] { return program.Ended() || HasThread(program.Pid(), "SDLAudio"); }));
    ASSERT_FALSE(program.Ended());
    kill(server->pid, SIGKILL);
    const std::optional<int> status = program.WaitForExit(kProgramHangLimit);
    ASSERT_TRUE(status) << "the program ran on without its display";
    EXPECT_GT(*status, 0);
    EXPECT_LT(*status, 128) << "ended by signal " << *status - 128;
  }
}

// A first copy that holds the guard but never answers, as a stopped one or one stuck in a
// modal box does. Later copies must still end as second copies, each by itself; they run in a
// child process so that one that hangs can be stopped.
TEST(InstanceGuardTest, LaterCopiesEndWhenTheFirstDoesNotAnswer) {
  const std::string name = "zorvant guard test:ZvMutex";
  const PrivateFolder folder;
  zv::SdlHost first;
  first.SetInstanceGuardFolder(folder.Path().string());
  ASSERT_TRUE(first.ClaimSingleInstance(name));  // and never polls for the knocks

  constexpr int kLaterCopies = 8;
  const pid_t pid = fork();
  if (pid == 0) {
    int secondCopies = 0;
    for (int i = 0; i < kLaterCopies; ++i) {
      zv::SdlHost later;
      later.SetInstanceGuardFolder(folder.Path().string());
      if (!later.ClaimSingleInstance(name)) ++secondCopies;
    }
    _exit(secondCopies == kLaterCopies ? 0 : 1);
  }
  std::optional<int> status;
  const auto end = std::chrono::steady_clock::now() + kHangLimit;
  while (!status && std::chrono::steady_clock::now() < end) {
    int s = 0;
    if (waitpid(pid, &s, WNOHANG) == pid)
      status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
    else
      std::this_thread::sleep_for(20ms);
  }
  if (!status) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  ASSERT_TRUE(status.has_value()) << "a later copy hung knocking at the first";
  EXPECT_EQ(*status, 0) << "every later copy ends as a second copy";
  first.ReleaseSingleInstance();
}

class SharedKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(StartXvfb().empty()) << "no virtual X server";
    host = std::make_unique<zv::SdlHost>();
    ASSERT_TRUE(host->CreateMainWindow("shared keys", 360, 600));
    zv::Message m;
    while (host->PollMessage(m)) {
    }
  }
  void TearDown() override { host.reset(); }

  // Pushes a key event through SDL's queue and returns the messages the host makes of it.
  std::vector<zv::Message> Key(bool down, SDL_Scancode scancode, SDL_Keycode keycode) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = keycode;
    EXPECT_EQ(SDL_PushEvent(&e), 1);
    std::vector<zv::Message> out;
    zv::Message m;
    while (host->PollMessage(m)) out.push_back(m);
    return out;
  }

  std::unique_ptr<zv::SdlHost> host;
};

// Left and right Shift (and the like) are one virtual key: it stays down, and no key-up goes
// out, until the last of its keys is let go.
TEST_F(SharedKeyTest, AVirtualKeyIsDownWhileAnyOfItsKeysIsDown) {
  const struct {
    const char* name;
    SDL_Scancode first, second;
    SDL_Keycode firstSym, secondSym;
    int vk;
  } cases[] = {
      {"Shift", SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDLK_LSHIFT, SDLK_RSHIFT, VK_SHIFT},
      {"Ctrl", SDL_SCANCODE_RCTRL, SDL_SCANCODE_LCTRL, SDLK_RCTRL, SDLK_LCTRL, VK_CONTROL},
      {"Enter", SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDLK_RETURN, SDLK_KP_ENTER, VK_RETURN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<zv::Message> m = Key(true, c.first, c.firstSym);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].id, WM_KEYDOWN);
    m = Key(true, c.second, c.secondSym);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].id, WM_KEYDOWN);
    EXPECT_EQ(m[0].wParam, static_cast<std::uintptr_t>(c.vk));
    // The first key comes up while the second is still held.
    EXPECT_TRUE(Key(false, c.first, c.firstSym).empty());
    EXPECT_TRUE(host->IsKeyDown(c.vk));
    // The last one lets the virtual key go.
    m = Key(false, c.second, c.secondSym);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].id, WM_KEYUP);
    EXPECT_EQ(m[0].wParam, static_cast<std::uintptr_t>(c.vk));
    EXPECT_FALSE(host->IsKeyDown(c.vk));
  }
}

}  // namespace
