// Result codes of the tide and current module.
#pragma once

#include "platform/ktx_status.h"

// A date or time could not be converted.
constexpr KtxStatus TC_ERR_DATE_CONVERSION = 0x00010021u;
// A date before 1 February 2000, or a moment beyond the end of the tide
// engine's tables (the last tabulated phase of the Moon, 5 January 2051).
constexpr KtxStatus TC_DATE_OUT_OF_RANGE = 0x1001001Eu;
