// The marine numbers of the status processors: no trip data in PLAN, whose
// new time waits for a speed, no daily log or track graph under the
// dialogs, the speed filter follows a rise at once, the calibration label
// names the ship, the regained fix also leaves goto lat/lon; the course cell
// takes the altitude's place.
#include "frontend/core/fe_status_edition.h"
#include "frontend/core/fe_windows.h"
#include "frontend/info/wm_instruments.h"

#include <limits>

extern const bool fe_PlanHasTripWindow = false;
extern const bool fe_PlanClearsNewTime = false;
extern const bool fe_DialogHasLogWindows = false;
extern const double fe_FilterMaxRise = std::numeric_limits<double>::infinity();
extern const int32_t fe_CalibLabelChartMode1 = 39;  // "SHIP"
extern const bool fe_ZoomRangeInUnits = false;
extern const int32_t fe_FixRegainedLastGotoDialog = 8;

extern const FdCellRow fd_GenericNavCells = {{&VmgSogWD, &WindcorsWD, &WindtimeWD}, 3};
extern const FdCellRow fd_AltitudeCourseCells = {{&VmgSogWD, &WindcorsWD, &WindAltitWD}, 3};
