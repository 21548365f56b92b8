#pragma once
// The enemy-shot drawers: one sprite per record, walked in index order so a later record lies
// over an earlier one. Records that are not in flight lie outside the view rectangle (parked,
// or left past the field's edge by their mover), where the clipped blit shows nothing.
#include "shots/pools.h"

// Draws a stage pool by its own look.
void DrawShotPool(PoolId id);

// Draws record `index` of the shared single-shot pool if it is in flight: style 0 the small
// animated shot, style 1 the large round shot, any other style nothing.
void DrawSharedAimedA(int index, int style);
// Draws the records of group `group` of the shared line pool that are in flight: style 0 the
// small animated shot, 1 and 2 the two large round shots, any other style nothing.
void DrawSharedAimedLineA(int group, int style);
