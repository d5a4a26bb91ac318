// The ski edition's track store, which suspends the automatic save on a
// failure (the marine edition, without one, replaces this file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_ProcessTrackStore(FrontEndDBase* db, const char* name) { return fe_track::storeTrack(db, name, true); }
