#pragma once
// Routines of the boss fights and shot pools that are still being written, called by their
// real names. Each does nothing until its family lands; whoever lands it deletes its line
// here and in not_yet_built.cpp.

// Emitters and spawners the attack timelines call.
