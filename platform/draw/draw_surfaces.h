#pragma once
// Direct access to the pictures behind zvDraw, for code that draws pixels itself (text).
#include "platform/media/pictures/surface.h"

// The back surface every frame is drawn on; null before zvDraw::Screen and after the shutdown.
zv::Surface* GetBackSurface();
// The picture of sprite slot 0-499; null for a slot without one or a number outside the table.
zv::Surface* GetSlotSurface(int slot);
