// The marine edition has no activity log: its start-up neither tests the
// card for the track auto-save nor sets up, starts or stops the log, so the
// log and its map matcher never run.
#include "frontend/core/fe_activitylog.h"

void fe_StartActivityLog(FrontEndDBase*) {}
