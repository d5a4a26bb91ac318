// The marine next-window key in NAV: depth graph, trip data, satellites,
// position, general information (with tide stations on the chart), runway
// and the 3D window in turn, each when its settings word shows it.
#include "frontend/core/fe_3dview.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_edition.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_view.h"
#include "frontend/info/fe_esgraph.h"
#include "frontend/info/wm_generalinfo_internal.h"
#include "frontend/info/wm_runway.h"

namespace {

// Steps from one navigation window to the next in a fixed ring, skipping those whose setting is
// off. The current window id selects the starting step; each step closes its own window if that is
// the current one and tries to open its successor. A step that opens nothing lets the loop run the
// following one, until a window opens, a fatal result occurs or the last step restarts the ring.
// The step order is therefore the window order.
bool shown(const FrontEndDBase* db, size_t offset) { return pc_GetInt(db->settings, offset) == PCONST_ON; }

// The steps in order; each closes what it leaves and tells whether it
// opened a window.
enum Step { kFromNavData, kFromAltitude, kFromGraph, kFromTrip, kFromSatellites, kFromPosition, kFromGeneralInfo,
            // The loop counts through these values, so their order matters; kNoStep stays behind
            // kFromRunway, where the loop ends.
            kFromRunway, kNoStep };

Step entry(int32_t id)
{
    switch (id) {
    case FE_WIN_NAV_GENERIC:
    case FE_WIN_NAV_WAYPOINT: return kFromNavData;
    case FE_WIN_ALTITUDE:
    case FE_WIN_ALTITUDE_2: return kFromAltitude;
    case FE_WIN_ELEVATION: return kFromGraph;
    case FE_WIN_TRIP: return kFromTrip;
    case FE_WIN_SATELLITES: return kFromSatellites;
    case FE_WIN_LATLON: return kFromPosition;
    case FE_WIN_GENERAL_INFO: return kFromGeneralInfo;
    case FE_WIN_RUNWAY: return kFromRunway;
    default: return kNoStep;
    }
}

// The id test lets a step run for a window that was never open: when the loop passes through,
// nothing is closed and only the opening half counts.
KtxStatus closeIf(FrontEndDBase* db, int32_t id)
{
    return db->currentWindowId == id ? fe_CloseCurrentNavWindow(db) : KTX_SUCCESS;
}

KtxStatus open(FrontEndDBase* db, int32_t id, bool* opened)
{
    *opened = true;
    return fe_OpenCurrentNavWindow(db, id);
}

// The graph has priority; the trip window is tried only when the graph flag is not 1.
KtxStatus graphOrTrip(FrontEndDBase* db, bool* opened)
{
    if (fe_ES_GetShowFlag() == 1) {
        return open(db, FE_WIN_ELEVATION, opened);
    }
    return shown(db, PC_TRIP_WINDOW) ? open(db, FE_WIN_TRIP, opened) : KTX_SUCCESS;
}

// Reports a window as opened whatever happened, which ends the loop, and requests a redraw even
// after a fatal result.
KtxStatus lastStep(FrontEndDBase* db, bool* opened)
{
    KtxStatus result = closeIf(db, FE_WIN_RUNWAY);
    if (!ktx_IsFatal(result) && shown(db, PC_3D_WINDOW)) {
        result = fe_Open3DWindow(0, 0, 1);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_Chain([db] { return fe_OpenFirstNavWindow(db); }, [db] { return fe_NoFixTransition(db); });
    }
    db->redrawRequestBits = static_cast<uint8_t>(db->redrawRequestBits | REDRAW_REQ_ALWAYS);
    *opened = true;
    return result;
}

KtxStatus run(FrontEndDBase* db, Step step, bool* opened)
{
    KtxStatus result = KTX_SUCCESS;
    switch (step) {
    case kFromNavData:
        result = fe_Chain([db] { return fe_CloseCurrentNavWindow(db); },
                          [db] { return fe_ShuttleRescaling(db, db->statusBarOpen ? FE_STATUS_BAR_HEIGHT : 0, 0); });
        // Cleared even when closing failed, so the id no longer names the data window.
        db->currentWindowId = FE_WIN_NONE;
        if (!ktx_IsFatal(result) && fe_ES_GetShowFlag() == 1) {
            result = open(db, FE_WIN_ELEVATION, opened);
        }
        return result;
    case kFromAltitude:
        result = fe_Chain([db] { return closeIf(db, FE_WIN_ALTITUDE); }, [db] { return closeIf(db, FE_WIN_ALTITUDE_2); });
        return ktx_IsFatal(result) ? result : graphOrTrip(db, opened);
    case kFromGraph:
        result = closeIf(db, FE_WIN_ELEVATION);
        return ktx_IsFatal(result) || !shown(db, PC_TRIP_WINDOW) ? result : open(db, FE_WIN_TRIP, opened);
    case kFromTrip:
        result = closeIf(db, FE_WIN_TRIP);
        return ktx_IsFatal(result) || !shown(db, PC_SATELLITE_WINDOW) ? result : open(db, FE_WIN_SATELLITES, opened);
    case kFromSatellites:
        result = closeIf(db, FE_WIN_SATELLITES);
        return ktx_IsFatal(result) || !shown(db, PC_POSITION_WINDOW) ? result : open(db, FE_WIN_LATLON, opened);
    case kFromPosition:
        result = closeIf(db, FE_WIN_LATLON);
        // Besides its setting, this window needs at least one tide station; with none the loop
        // moves on to the runway step.
        if (ktx_IsFatal(result) || !shown(db, PC_GENERAL_INFO_WINDOW) || wm_ginfo::TideStationCount(db) <= 0) {
            return result;
        }
        return open(db, FE_WIN_GENERAL_INFO, opened);
    case kFromGeneralInfo:
        result = closeIf(db, FE_WIN_GENERAL_INFO);
        if (ktx_IsFatal(result) || !shown(db, PC_RUNWAY_WINDOW)) {
            return result;
        }
        *opened = true;
        // The runway has its own opener, which bypasses open(), so the flag is set by hand above.
        return wm_OpenRunway(db);
    case kFromRunway: return lastStep(db, opened);
    case kNoStep: break;
    }
    return result;
}

} // namespace

KtxStatus fe_NavWindowCycle(FrontEndDBase* db)
{
    const Step first = entry(db->currentWindowId);
    KtxStatus result = KTX_SUCCESS;
    if (first == kNoStep) {
        // The current window is outside the ring here; only a graph as the previous window leads
        // on to the trip data.
        if (db->previousWindowId == FE_WIN_ELEVATION) {
            result = fe_OpenCurrentNavWindow(db, FE_WIN_TRIP);
        }
        return ktx_IsFatal(result) ? result : fe_UpdateNavWindows(db, 1);
    }
    bool opened = false;
    // Example: from the trip window with satellites off and position on, kFromTrip closes the trip
    // and opens nothing, then kFromSatellites finds nothing to close and opens the position
    // window.
    for (int step = first; step <= kFromRunway && !opened && !ktx_IsFatal(result); ++step) {
        result = run(db, static_cast<Step>(step), &opened);
    }
    return ktx_IsFatal(result) ? result : fe_UpdateNavWindows(db, 1);
}
