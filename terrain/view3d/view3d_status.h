// Result codes of the 3D scene.
#pragma once

#include "platform/ktx_status.h"

// The sign table is full, or a chart label has no readable display control.
constexpr KtxStatus V3D_SIGNS_TABLE_FULL = 0x1400009Du;
