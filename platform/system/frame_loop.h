#pragma once
// The frame body of the program's loop, shared by WinMain and the game's tests so that a test
// steps exactly what the program runs.

// Scene entry, the stand-alone transition or the scene routine of SceneNumber, and the
// SceneEntered update, for the FrameSeconds already set.
void RunSceneFrame();

// One idle pass of the loop (no message was waiting): frame time, RunSceneFrame, blink and
// cursor; and when the pass presented nothing with a vertical-blank wait (a paused frame, a
// scene that draws nothing), the wait for the next tick that keeps the loop at 60 passes a
// second.
void RunIdlePass();

// The longest frame the game is told about: a longer stall (a debugger, a suspended machine)
// counts as one second, so no clock of the game jumps over a window it must not miss.
constexpr float kMaxFrameSeconds = 1.0f;

// Starts the earlier edition's frame limiter at 60 frames a second; its loop then runs a scene
// frame only when one is due (zvSystem::FrameDue).
void FrameLimiterStartup();

// Called by the present whenever it waited for the vertical blank.
void NoteVerticalBlankWait();
