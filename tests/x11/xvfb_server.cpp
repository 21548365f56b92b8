/*
 * Starts one virtual X server per process through an external script and remembers the display
 * name and process id that the script prints. StartXvfb caches these in file-level state, exports
 * DISPLAY and registers StopXvfb to run at exit. RunWithDisplay and TakeScreenshot build their
 * commands from the cached name, so StartXvfb must succeed first. Screenshots come from
 * ImageMagick's import as binary PPM and are unpacked into 0x00RRGGBB pixels.
 */
#include "xvfb_server.h"

#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::string gDisplay;
pid_t gPid = 0;

void StopXvfb() {
  // Only sends SIGTERM; it does not wait for the server to exit.
  if (gPid > 0) kill(gPid, SIGTERM);
  gPid = 0;
}

}  // namespace

std::string ReadCommand(const std::string& command) {
  std::string out;
  // pclose is the deleter, so the pipe is closed on every return path. If popen fails, the output
  // is empty.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe.get())) > 0) out.append(buf, n);
  return out;
}

std::optional<XvfbServer> StartOwnXvfb(int depth) {
  // ZV_START_XVFB: start_xvfb.sh beside this file, as the build names it.
  const std::string line =
      ReadCommand("'" ZV_START_XVFB "' " + std::to_string(static_cast<long>(getpid())) + " " +
                  std::to_string(depth));
  char display[64] = {};
  long pid = 0;
  // The script must print the display name followed by the pid, for example ":99 1234". %63s
  // leaves room for the terminator in the 64-byte buffer, and any other shape of output yields
  // nullopt.
  if (std::sscanf(line.c_str(), "%63s %ld", display, &pid) != 2) return std::nullopt;
  return XvfbServer{display, static_cast<pid_t>(pid)};
}

const std::string& StartXvfb(int depth) {
  // Once a server is running, later calls return it unchanged, even if they ask for a different
  // depth.
  if (!gDisplay.empty()) return gDisplay;
  // If the start fails, gDisplay stays empty, so the next call tries again.
  if (const std::optional<XvfbServer> server = StartOwnXvfb(depth)) {
    gDisplay = server->display;
    gPid = server->pid;
    setenv("DISPLAY", gDisplay.c_str(), 1);
    std::atexit(StopXvfb);
  }
  return gDisplay;
}

int RunWithDisplay(const std::string& command) {
  return std::system(("DISPLAY=" + gDisplay + " " + command).c_str());
}

bool TakeScreenshot(Screenshot& out) {
  // The screen as a binary PPM: "P6 <w> <h> 255" and then RGB bytes.
  const std::string ppm =
      ReadCommand("DISPLAY=" + gDisplay + " import -window root -depth 8 ppm:- 2>/dev/null");
  int w = 0, h = 0, maxval = 0, headerLen = 0;
  // %n stores how many characters the header used. The single whitespace byte after maxval is then
  // skipped by the +1 below. For example, "P6 1024 768 255\n" gives headerLen 15, so pixel data
  // starts at byte 16.
  if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &maxval, &headerLen) != 3 || maxval != 255)
    return false;
  const std::size_t start = static_cast<std::size_t>(headerLen) + 1;
  // Rejects truncated output: 1024×768 needs at least 2359296 bytes after the header.
  if (ppm.size() < start + static_cast<std::size_t>(w) * h * 3) return false;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < out.pixels.size(); ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(ppm.data() + start + i * 3);
    // Packs R, G and B into 0x00RRGGBB. For example, bytes 0x33 0x66 0x99 become 0x336699.
    out.pixels[i] = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
  }
  return true;
}
