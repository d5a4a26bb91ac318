// The marine track delete: a track restarted while recording keeps no
// date, time or altitude word.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_DeleteTrack(FrontEndDBase* db) { return fe_track::deleteTrack(db, false); }
