// The marine tracking switch: no automatic save to ask about or reset.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_ToggleTracking(FrontEndDBase* db) { return fe_track::toggleTracking(db, false); }
