#pragma once
// Routines of modules that are still being written, called by their real names. Each does
// nothing until its module lands; the module's owner then deletes its line here and in
// not_yet_built.cpp.

// Backgrounds and the ending.
void ResetBackgrounds();   // lays the stage strips and the stage-1 backdrop at their start
void ResetEndingDebris();  // parks records 0 to 19 of both ending debris pools
void ScatterStars();       // scatters the ending's 100 stars (random draws)

// The ship.
void ParkPlayerFragments();  // all 80 explosion fragments idle

