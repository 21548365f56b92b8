#pragma once
// The movement scripts that walk each boss through its entrance and its sways. One step per
// call; the stage frame calls it once per frame while its boss window is open.

void Stage1BossScript();
void Stage2BossScript();
void Stage3BossScript();
