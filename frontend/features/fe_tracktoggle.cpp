// The ski edition's tracking switch, which asks about the automatic save
// (the marine edition, without one, replaces this file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_ToggleTracking(FrontEndDBase* db) { return fe_track::toggleTracking(db, true); }
