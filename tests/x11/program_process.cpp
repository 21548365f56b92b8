#include "program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "xvfb_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path BuildFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

namespace {

// Points a standard stream of the child at a file (created, or emptied).
void Redirect(const std::string& file, int stream) {
  if (file.empty()) return;
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd >= 0 && fd != stream) {
    dup2(fd, stream);
    close(fd);
  }
}

}  // namespace

SharedRuntimeFolder::SharedRuntimeFolder() {
  // Made for this user alone, as the system makes a user's runtime folder.
  std::string pattern = (fs::temp_directory_path() / "zv-runtime-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

SharedRuntimeFolder::~SharedRuntimeFolder() {
  std::error_code error;
  if (!path_.empty()) fs::remove_all(path_, error);
}

ProgramProcess::ProgramProcess(const fs::path& exe,
                               const std::vector<std::pair<std::string, std::string>>& environment,
                               const ProgramSetup& setup) {
  const SharedRuntimeFolder* runtime = setup.shared;
  if (runtime == nullptr) runtime = &ownRuntime_.emplace();
  pid_ = fork();
  if (pid_ == 0) {
    for (const std::string& name : setup.unsetVariables) unsetenv(name.c_str());
    setenv("XDG_RUNTIME_DIR", runtime->Path().c_str(), 1);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    Redirect(setup.standardOutput, 1);
    Redirect(setup.standardError, 2);
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

ProgramProcess::~ProgramProcess() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // A test that stopped half-way (a failed assertion) may not have let go of its keys.
  ReleaseHeldKeys();
}

std::optional<int> ProgramProcess::WaitForExit(std::chrono::milliseconds limit) {
  if (status_) return status_;
  // Looks at least once, so that a look without a wait sees a program that has ended.
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
}

std::string FindWindowId(const std::string& title, const std::string& display) {
  std::string id = ReadCommand((display.empty() ? "" : "DISPLAY=" + display + " ") + "timeout " +
                               std::to_string(kProgramHangLimit.count()) +
                               " xdotool search --sync --onlyvisible --name '" + title +
                               "' 2>/dev/null | head -n 1");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

namespace {

// The keys pressed on the test's server and not let go yet. The server is shared by every test
// of the process, so a key left held would be held in the next test's window too.
std::mutex gHeldKeysLock;
std::set<std::string> gHeldKeys;

}  // namespace

void SendKey(const std::string& windowId, const char* action, const char* key) {
  if (std::strcmp(action, "keyup") != 0) {
    {
      std::lock_guard<std::mutex> lock(gHeldKeysLock);
      gHeldKeys.insert(key);
    }
    RunWithDisplay("xdotool windowfocus --sync " + windowId + " " + action + " " + key);
    return;
  }
  // The release is sent whatever became of the window: focused first while it is still there,
  // so that it is the window that sees the key go up, but a window that has gone (the key may
  // have ended the program) must not keep the key held on the server.
  RunWithDisplay("xdotool windowfocus --sync " + windowId + " >/dev/null 2>&1");
  RunWithDisplay(std::string("xdotool keyup ") + key);
  std::lock_guard<std::mutex> lock(gHeldKeysLock);
  gHeldKeys.erase(key);
}

void ReleaseHeldKeys() {
  std::lock_guard<std::mutex> lock(gHeldKeysLock);
  for (const std::string& key : gHeldKeys) RunWithDisplay("xdotool keyup " + key);
  gHeldKeys.clear();
}

void TapKey(const std::string& windowId, const char* key) {
  SendKey(windowId, "keydown", key);
  std::this_thread::sleep_for(150ms);
  SendKey(windowId, "keyup", key);
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

bool HoldKeyUntil(const std::string& windowId, const char* key, const std::function<bool()>& taken,
                  std::chrono::seconds limit) {
  SendKey(windowId, "keydown", key);
  const bool done = WaitUntil(taken, limit);
  SendKey(windowId, "keyup", key);
  return done;
}
