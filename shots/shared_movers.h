#pragma once
// The movers of the two pools the popcorn enemies share. Unlike the boss pools they move one
// record (SharedAimedA) or one group of five (SharedAimedLineA) per call: the stage frame
// moves and then draws each record or group it handles.

// Moves record `index` of SharedAimedA, parks it once it has left the field, and tests it
// against the ship.
void MoveSharedAimedA(int index);
// Moves the five records of group `group` of SharedAimedLineA, ends the whole group (each
// shot where it stopped) once its first shot has left the field, and tests each shot against
// the ship.
void MoveSharedAimedLineA(int group);
