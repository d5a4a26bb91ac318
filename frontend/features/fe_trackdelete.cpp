// The ski edition's track delete, restarting with the date, time and
// altitude word (the marine edition replaces this file).
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

KtxStatus fe_DeleteTrack(FrontEndDBase* db) { return fe_track::deleteTrack(db, true); }
