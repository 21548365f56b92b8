#pragma once
// What the platform calls in the game: asset loading, the key handler and the scene routines.
// Defined by the game (game/); platform tests link a scripted stand-in instead.
// Sets going the part of the loading that runs beside the window's set-up (the pictures'
// decoding); LoadAssets does it too where it was not done, and finishes it.
void StartLoadingAssets();
void LoadAssets();
void OnKeyDown(int virtualKey);
void TitleFrame();
void Stage1Frame();
void Stage2Frame();
void Stage3Frame();
void EndingFrame();
