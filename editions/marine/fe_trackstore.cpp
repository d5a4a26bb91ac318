// The marine track store: a failure shows its warning and leaves the
// automatic-save word alone (the marine edition has no automatic save).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_ProcessTrackStore(FrontEndDBase* db, const char* name) { return fe_track::storeTrack(db, name, false); }
