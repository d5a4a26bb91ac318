// Goto latitude/longitude: the typed position confirmed; its leave has left
// the menu, and the view jumps there.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"

KtxStatus fe_GotoLatLonSelectEvent(FrontEndDBase* db) { return fe_goto::confirmLatLon(db, fe_GotoLatLonLeaveEvent); }
