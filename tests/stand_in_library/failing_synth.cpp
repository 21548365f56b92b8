// A synthesizer library that is there, under the real one's name, with every function the game
// calls, and whose every call fails: each gives 0 (no settings, no synthesizer) and does nothing,
// as a broken or mismatched build of the library might. The suite that finds it in place of the
// real one shows what the game does then.
#include <fluidsynth.h>

extern "C" {

fluid_settings_t* new_fluid_settings(void) {
  return nullptr;
}
void delete_fluid_settings(fluid_settings_t*) {}
int fluid_settings_setint(fluid_settings_t*, const char*, int) {
  return 0;
}
int fluid_settings_setnum(fluid_settings_t*, const char*, double) {
  return 0;
}
fluid_log_function_t fluid_set_log_function(int, fluid_log_function_t, void*) {
  return nullptr;
}
fluid_synth_t* new_fluid_synth(fluid_settings_t*) {
  return nullptr;
}
void delete_fluid_synth(fluid_synth_t*) {}
int fluid_synth_sfload(fluid_synth_t*, const char*, int) {
  return 0;
}
int fluid_synth_noteon(fluid_synth_t*, int, int, int) {
  return 0;
}
int fluid_synth_noteoff(fluid_synth_t*, int, int) {
  return 0;
}
int fluid_synth_key_pressure(fluid_synth_t*, int, int, int) {
  return 0;
}
int fluid_synth_cc(fluid_synth_t*, int, int, int) {
  return 0;
}
int fluid_synth_program_change(fluid_synth_t*, int, int) {
  return 0;
}
int fluid_synth_channel_pressure(fluid_synth_t*, int, int) {
  return 0;
}
int fluid_synth_pitch_bend(fluid_synth_t*, int, int) {
  return 0;
}
int fluid_synth_all_notes_off(fluid_synth_t*, int) {
  return 0;
}
int fluid_synth_system_reset(fluid_synth_t*) {
  return 0;
}
int fluid_synth_get_active_voice_count(fluid_synth_t*) {
  return 0;
}
int fluid_synth_write_float(fluid_synth_t*, int, void*, int, int, void*, int, int) {
  return 0;
}
}
