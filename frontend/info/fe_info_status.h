// Result codes of the information windows.
#pragma once

#include "platform/ktx_status.h"

// The front-end database pointer is null.
constexpr KtxStatus FE_INFO_NO_DATABASE = 0x04000010u;
// A trip-data update flag other than 0 and 1.
constexpr KtxStatus FE_INFO_BAD_FLAG = 0x0400000Fu;
// The select key left to the front end while a redraw is pending.
constexpr KtxStatus FE_EVENT_NOT_CONSUMED = 0x14000092u;
