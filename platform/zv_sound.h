#pragma once
// Sound effects (70 slots of up to 10 copies each) and MIDI music.

class zvSound {
 public:
  static int Init();
  static int LoadObject(const char* name, int mix);  // slot 0-69, or -1
  static void Play(int slot, int selector);
  static void Stop(int slot, int selector);
  static void ResetPan(int slot, int selector);
  static void ResetFrequency(int slot, int selector);
  static void ResetVolume(int slot, int selector);
  static int ResetStream(int slot);
  static void ReleaseAll();

  static int InitMidi();
  static void PlayMidi(const char* name, int loop);
  static void StopMidi();
  static void OnMidiNotify();
};
