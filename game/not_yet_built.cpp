// Do-nothing stand-ins for routines whose modules have not landed yet (see not_yet_built.h).
#include "game/not_yet_built.h"

