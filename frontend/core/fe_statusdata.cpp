// The outdoor editions' numbers of the status processors and the data
// windows of the generic navigation window and altitude layout 27.
#include "frontend/core/fe_status_edition.h"
#include "frontend/core/fe_windows.h"

extern const bool fe_PlanHasTripWindow = true;
extern const bool fe_PlanClearsNewTime = true;
extern const bool fe_DialogHasLogWindows = true;
extern const double fe_FilterMaxRise = 1.0;
extern const int32_t fe_CalibLabelChartMode1 = 204;  // "GPS"
extern const bool fe_ZoomRangeInUnits = true;
extern const int32_t fe_FixRegainedLastGotoDialog = 7;

extern const FdCellRow fd_GenericNavCells = {{&VmgSogWD, &WindAltitWD, &WindtimeWD}, 3};
extern const FdCellRow fd_AltitudeCourseCells = {{&VmgSogWD, &WindAltitWD, nullptr}, 2};
