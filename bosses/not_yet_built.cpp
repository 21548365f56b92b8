// Do-nothing stand-ins for routines still being written (see not_yet_built.h).
#include "bosses/not_yet_built.h"

