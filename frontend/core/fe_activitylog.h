// The start-up's activity-log step, after the track: the track auto-save
// word follows the card, the activity log is set up and started or stopped
// (fe_activitylogstart.cpp; an edition without activity log replaces it).
#pragma once

#include "chart/chart_frontend.h"

void fe_StartActivityLog(FrontEndDBase* db);
