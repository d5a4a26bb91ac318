// The generic data set's boxes (navigation window 9), shared by its open
// and close operations.
#pragma once

#include "frontend/info/wm_navdata_internal.h"

namespace wm_navdata {
extern const Box kGenericSet[kBoxes];
} // namespace wm_navdata
