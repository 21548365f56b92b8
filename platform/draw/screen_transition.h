#pragma once
// Draws one step of the running screen transition (TransitionType, TransitionSteps,
// TransitionStep) over the back surface from the old picture in sprite slot 1.
void DrawScreenTransition();
