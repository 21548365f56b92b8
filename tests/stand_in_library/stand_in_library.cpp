// A shared library that stands in for one the program opens at run time (stand_in_library.h).
#include "stand_in_library.h"

extern "C" int zv_stand_in_present(int x) {
  return x + 1;
}
