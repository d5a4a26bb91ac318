// What the status processors leave to the edition: the trip-data rule for
// fix data, the navigation window cycle and a few numbers. Each edition
// links its own definitions (the outdoor ones in frontend/core and
// editions/outdoor, the marine ones in editions/marine).
#pragma once

#include "chart/chart_frontend.h"
#include "platform/ktx_status.h"
#include "ui/win_types.h"

#include <cstdint>

// Whether fix data recalculate the trip data in navigation, plan and dialog
// status (`moved`: a new position arrived), and in calibration status.
bool fe_TripDataDue(const FrontEndDBase* db, bool moved);
bool fe_CalibTripDataDue(const FrontEndDBase* db, bool moved);

// The next-window key in navigation status: the information windows in turn.
KtxStatus fe_NavWindowCycle(FrontEndDBase* db);

// The demo's flight reached its place (the view comes no closer): the
// step's time is taken and the next flight or the place's tour starts.
KtxStatus fe_DemoArrival(FrontEndDBase* db);

// Whether PLAN's next-window key goes from the satellites to the trip data.
extern const bool fe_PlanHasTripWindow;

// Whether PLAN clears the new-time flag with the other fix-data flags (else
// the new time waits for the speed that follows it in an answer of its own).
extern const bool fe_PlanClearsNewTime;

// Whether the dialogs follow the fix in the daily log and the track graph
// (main-menu items 3 and 7 and their dialogs).
extern const bool fe_DialogHasLogWindows;

// Largest rise per step of the limited filter (infinity: none).
extern const double fe_FilterMaxRise;

// Language code of the calibration-data label in chart mode 1.
extern const int32_t fe_CalibLabelChartMode1;

// Whether the zoom sub-window shows the range in the distance unit (else
// the stored value, its label untouched).
extern const bool fe_ZoomRangeInUnits;

// The last dialog id the regained fix leaves for the goto menu (from 3).
extern const int32_t fe_FixRegainedLastGotoDialog;

// The data windows of the generic navigation window and of altitude
// layout 27, in order.
struct FdCellRow {
    WD* cells[3];
    int32_t count;
};
extern const FdCellRow fd_GenericNavCells;
extern const FdCellRow fd_AltitudeCourseCells;
