// The next-window key in NAV: trip data, satellites and the 3D window in
// turn after the navigation data, the altitude or the graph.
#include "frontend/core/fe_3dview.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_edition.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"

namespace {

// Moves NAV on to its next window, skipping those switched off in the settings. The current window
// id picks the stage at which the cycle is entered; that window is closed, and the later stages
// are tried in order until one opens a window. The last stage opens the 3D view if enabled and
// goes back to the first navigation window. The calls share the current and previous window ids in
// the record, so closing must come before opening.
bool setting(const FrontEndDBase* db, size_t offset) { return pc_GetInt(db->settings, offset) == PCONST_ON; }

} // namespace

KtxStatus fe_NavWindowCycle(FrontEndDBase* db)
{
    const int32_t id = db->currentWindowId;
    // Stage of entry: 2 tries the trip window, 3 follows the graph, 4 tries the satellites and 5
    // the 3D view; 6 passes over them all. From the trip window with satellites off, stage 4
    // closes it and stage 5 does the rest.
    int step = 6;
    KtxStatus result = KTX_SUCCESS;
    if (id == FE_WIN_NAV_GENERIC || id == FE_WIN_NAV_WAYPOINT) {
        result = fe_Chain([db] { return fe_CloseCurrentNavWindow(db); }, [db] { return fe_ShuttleRescaling(db, db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : 0, 0); });
        step = 2;
    } else if (id == FE_WIN_ALTITUDE || id == FE_WIN_ALTITUDE_2) {
        step = 2;
    } else if (id == FE_WIN_ELEVATION) {
        step = 3;
    } else if (id == FE_WIN_TRIP) {
        step = 4;
    } else if (id == FE_WIN_SATELLITES) {
        step = 5;
    }
    bool opened = false;
    if (!ktx_IsFatal(result) && step <= 2) {
        // The generic and waypoint windows were already closed above, before the chart was
        // rescaled.
        if (id == FE_WIN_ALTITUDE || id == FE_WIN_ALTITUDE_2) {
            result = fe_CloseCurrentNavWindow(db);
        }
        if (!ktx_IsFatal(result) && setting(db, PC_TRIP_WINDOW)) {
            result = fe_OpenCurrentNavWindow(db, FE_WIN_TRIP);
            opened = true;
        }
    }
    if (!ktx_IsFatal(result) && !opened && step <= 3) {
        if (id == FE_WIN_ELEVATION) {
            result = fe_CloseCurrentNavWindow(db);
        }
        // An entry at stage 2 arrives here only with the trip window switched off, so just the
        // graph's own entry tries it.
        if (!ktx_IsFatal(result) && setting(db, PC_TRIP_WINDOW) && step == 3) {
            result = fe_OpenCurrentNavWindow(db, FE_WIN_TRIP);
            opened = true;
        }
    }
    if (!ktx_IsFatal(result) && !opened && step <= 4) {
        if (id == FE_WIN_TRIP) {
            result = fe_CloseCurrentNavWindow(db);
        }
        if (!ktx_IsFatal(result) && setting(db, PC_SATELLITE_WINDOW)) {
            result = fe_OpenCurrentNavWindow(db, FE_WIN_SATELLITES);
            opened = true;
        }
    }
    if (!ktx_IsFatal(result) && !opened && step <= 5) {
        if (id == FE_WIN_SATELLITES) {
            result = fe_CloseCurrentNavWindow(db);
        }
        if (!ktx_IsFatal(result) && setting(db, PC_3D_WINDOW)) {
            result = fe_Open3DWindow(0, 0, 1);
        }
        if (!ktx_IsFatal(result)) {
            result = fe_Chain([db] { return fe_OpenFirstNavWindow(db); }, [db] { return fe_NoFixTransition(db); });
        }
        db->redrawRequestBits = static_cast<uint8_t>(db->redrawRequestBits | REDRAW_REQ_ALWAYS);
        opened = true;
    }
    // No stage ran, so previousWindowId is still the one found on entry.
    if (!ktx_IsFatal(result) && step == 6 && db->previousWindowId == FE_WIN_ELEVATION) {
        result = fe_OpenCurrentNavWindow(db, FE_WIN_TRIP);
    }
    if (!ktx_IsFatal(result)) {
        // fe_OpenFirstNavWindow does not fill its window, so the last stage relies on this full
        // update.
        result = fe_UpdateNavWindows(db, 1);
    }
    return result;
}

