// Goto latitude/longitude: left at the first latitude position goes round to
// the end of the longitude field.
#include "frontend/features/fe_goto_internal.h"

namespace {
constexpr int32_t kLongitude = 1, kLongitudeLast = 11;
} // namespace

KtxStatus fe_goto::latLonLeftOfFirst(FrontEndDBase* db) { return latLonFocusOn(db, kLongitude, kLongitudeLast); }
