#pragma once
// Every scene change the game makes (title to stage 1, a stage to the next or to the ending,
// the ending back to the title) leaves the last picture on screen and dissolves it away in
// shaking rows over the new scene's first `steps` frames.
void DissolveToScene(int scene, int steps);
