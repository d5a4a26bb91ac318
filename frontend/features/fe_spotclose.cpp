// Removing the spotted item's window: the object's name, the route pop-ups
// with the leg highlight, the marker spot window, the port-services help
// and the live tide or current window.
#include "frontend/features/fe_feature_calls.h"
#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_planwin.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_windows.h"

#include "chart/popup/chart_popups.h"
#include "ui/wn_api.h"

int32_t fe_DynamicTCSpotOpen = 0;

namespace {

bool shown(const WD& frame)
{
    return frame.windowControl.state == WST_SHOWN || frame.windowControl.state == WST_SHOWN_GC;
}

KtxStatus closeIfShown(WD* window) { return shown(*window) ? fe_WD_CloseWin(window, -1, -1) : KTX_SUCCESS; }

KtxStatus closeLive()
{
    if (!fe_DynamicTCSpotOpen) {
        return KTX_SUCCESS;
    }
    fe_DynamicTCSpotOpen = 0;
    return closeIfShown(&DynamicTCSpotWD);
}

// The window of one kind; keepCurrent leaves an open live current window
// (the selection is switched off without a fix); restoreCursor gives a
// spotted leg or waypoint's edit cursor its rubber band back.
KtxStatus closeOf(FrontEndDBase* db, int32_t kind, bool keepCurrent, bool restoreCursor = true)
{
    const auto cursor = [db, restoreCursor] { return restoreCursor ? fe_ChangeCursorGraphics(db, 0, 1) : KTX_SUCCESS; };
    switch (kind) {
    case FE_SPOT_NAVAID:
    case FE_SPOT_ROAD:
        return fe_Chain([] { return IsAbbrWinOpen ? AbbrvStingWin_Close() : KTX_SUCCESS; },
                        [] { return WN_DAClearAll(&NavaidRoadWD, 0, &scrfull); },
                        [] { return closeIfShown(&NavaidRoadWD); });
    case FE_SPOT_LEG:
        return fe_Chain(cursor, [db] { return fe_ChangeSegmentThickness(db, db->selectedItem, 0); },
                        [] { return closeIfShown(&HelpInsertWpWD); });
    case FE_SPOT_WAYPOINT: return fe_Chain(cursor, [] { return closeIfShown(&HelpDelMoveWpWD); });
    case FE_SPOT_MARKER:
        return fe_Chain([] { return WN_DAClearAll(&MarkSpotWD, 0, &scrfull); },
                        [] { return WN_DAClearAll(&MarkSpotWD, 1, &scrfull); }, [] { return closeIfShown(&MarkSpotWD); });
    case FE_SPOT_PORT:
    case FE_SPOT_TIDE:
    case FE_SPOT_ICONS_1:
    case FE_SPOT_ICONS_2:
    case FE_SPOT_ICONS_3:
    case FE_SPOT_CURRENT:
        return fe_Chain([db] { return fe_CloseHlpPortServWindow(db, 1); },
                        [=] { return kind == FE_SPOT_CURRENT && keepCurrent ? KTX_SUCCESS : closeLive(); });
    default: return KTX_SUCCESS;
    }
}

} // namespace

KtxStatus fe_SUB_CloseSpotWindowOf(FrontEndDBase* db, int32_t kind) { return closeOf(db, kind, false); }

KtxStatus fe_CloseSpotWindow(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseAbbrvAndPortPopups(db); },
                    [db] { return closeOf(db, db->spotSearchKind, false); });
}

KtxStatus fe_DisableItemSelection(FrontEndDBase* db)
{
    if (!fe_SUB_SpotMode(db)) {
        return KTX_SUCCESS;
    }
    const int32_t kind = db->spotSearchKind;
    db->spotSearchKind = FE_SPOT_NONE;
    return closeOf(db, kind, db->fixStatus == FE_FIX_NONE);
}

KtxStatus fe_CloseEditSpotWindow(FrontEndDBase* db)
{
    const int32_t kind = db->spotSearchKind;
    return kind == FE_SPOT_LEG || kind == FE_SPOT_WAYPOINT ? closeOf(db, kind, false, false) : KTX_SUCCESS;
}
