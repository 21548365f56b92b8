#include "program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "xvfb_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path BuildFolder() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

bool OwnNetworkNamespaces() {
  static const bool own = std::system("unshare -rn true >/dev/null 2>&1") == 0;
  return own;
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

ProgramProcess::ProgramProcess(const fs::path& exe,
                               const std::vector<std::pair<std::string, std::string>>& environment,
                               const ProgramSetup& setup) {
  const bool ownNamespace = OwnNetworkNamespaces();
  pid_ = fork();
  if (pid_ == 0) {
    for (const std::string& name : setup.unsetVariables) unsetenv(name.c_str());
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    Redirect(setup.standardOutput, 1);
    Redirect(setup.standardError, 2);
    if (ownNamespace) {
      execlp("unshare", "unshare", "-rn", exe.c_str(), static_cast<char*>(nullptr));
    } else {
      execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    }
    _exit(127);
  }
}

ProgramProcess::~ProgramProcess() {
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::optional<int> ProgramProcess::WaitForExit(std::chrono::milliseconds limit) {
  if (status_) return status_;
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return status_;
    }
    std::this_thread::sleep_for(20ms);
  }
  return std::nullopt;
}

std::string FindWindowId(const std::string& title) {
  std::string id = ReadCommand("timeout " + std::to_string(kProgramHangLimit.count()) +
                               " xdotool search --sync --onlyvisible --name '" + title +
                               "' 2>/dev/null | head -n 1");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

void SendKey(const std::string& windowId, const char* action, const char* key) {
  RunWithDisplay("xdotool windowfocus --sync " + windowId + " " + action + " " + key);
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
