// Silent stand-ins for the sound, music and text operations until the real ones are written;
// the screen set-up and the shutdown call them, and the game links against them.
#include <cstdarg>
#include <cstdio>

#include "platform/zv_draw.h"
#include "platform/zv_sound.h"
#include "platform/zv_system.h"

int SoundEnabled = 0;
int MidiLoop = 1;
int MidiFinished = 0;
int MidiOpen = 0;
int SendMciString(const char*, char* reply, int replyBytes) {
  if (reply != nullptr && replyBytes > 0) reply[0] = '\0';
  return 0;
}

int zvSound::Init() {
  return 0;
}
int zvSound::LoadObject(const char*, int) {
  return -1;
}
void zvSound::Play(int, int) {}
void zvSound::ResetPan(int, int) {}
void zvSound::ResetFrequency(int, int) {}
void zvSound::ResetVolume(int, int) {}
int zvSound::ResetStream(int) {
  return 0;
}
void zvSound::ReleaseAll() {}
int zvSound::InitMidi() {
  return 1;
}
void zvSound::PlayMidi(const char*, int) {}
void zvSound::StopMidi() {}
void zvSound::OnMidiNotify() {}

void zvDraw::BeginText(int, int, int, int, int, int) {}
void zvDraw::SetTextColors(std::uint32_t, std::uint32_t, int) {}
void zvDraw::PutText(int, int, const char*) {}
void zvDraw::EndText() {}
void zvDraw::PutTextLine(int, int, const char*) {}
void zvDraw::InitFontList() {}
void zvDraw::FreeFontBuffer() {}

void zvSystem::FormatString(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, 256, format, args);
  va_end(args);
}

void zvSystem::FormatShortString(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, 32, format, args);
  va_end(args);
}
