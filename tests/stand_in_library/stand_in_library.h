#pragma once
// The functions a test asks of the stand-in library. It has the first and lacks the others, as
// a library of the right name but another make or version may lack a function the game calls.
extern "C" {
int zv_stand_in_present(int x);
int zv_stand_in_absent(int x);
int zv_stand_in_also_absent(int x);
}
