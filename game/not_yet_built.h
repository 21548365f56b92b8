#pragma once
#include "shots/pools.h"
// Routines of modules that are still being written, called by their real names. Each does
// nothing until its module lands; the module's owner then deletes its line here and in
// not_yet_built.cpp.

