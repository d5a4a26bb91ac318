// The on-screen keyboards' drawing that other windows use.
#pragma once

#include "ui/graphics.h"
#include "ui/win_types.h"

#include <cstdint>

// One key frame with its lower-left corner and size in a drawing area of
// the frame, an outline as the keyboard frame draws its keys (the satellite
// page's marker of a satellite not in the fix).
uint32_t kbd_DrawKey(WD* frame, int32_t area, const WglRect& key);
