#pragma once
// The keys the game acts on at once (Esc quits, S pauses, T returns to the title), and pause
// and continue as the stage frames see them.

// Called by the window procedure for every key press.
void OnKeyDown(int virtualKey);

// The start of every stage frame but stage 1's first: true when the stage is paused and the
// frame must do nothing at all (no clear, no move, no present), so the last picture stays on
// the screen. Y with the continue prompt up continues the game here; the frame after that
// runs normally.
bool HoldPausedFrame();

// Puts up the continue prompt once the life counter has run out: the picture is drawn into
// this frame, and from the next frame on the stage is paused until Y, T or Esc.
void CheckContinuePrompt();
