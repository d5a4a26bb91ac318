// Goto latitude/longitude: the window opened with the start position where
// its descriptor places it.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"

KtxStatus fe_OpenGotoLatLonWindow(FrontEndDBase* db, int32_t* next) { return fe_goto::openLatLon(db, next, -1, -1, -1); }
