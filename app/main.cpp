// The program: runs the game on the real window, display, keyboard, mouse and sound device.
#include "platform/host/sdl_host.h"
#include "platform/system/win_main.h"

int main() {
  zv::SdlHost host;
  return WinMain(host);
}
