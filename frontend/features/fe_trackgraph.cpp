// The track graph window (dialog 86): opened beside the main menu's track
// item, entered from the track sub-menu's "Graph", redrawn on each stored
// altitude; the pixel of an altitude at a distance.
#include "frontend/features/fe_track.h"
#include "frontend/features/fe_track_internal.h"

#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

FeTrackGraphScale TrackElevGraphInfo{};

namespace {

// The grid in the graph's redraw is drawn from the same origin; a change to one alone would shift
// the profile against its axes.
constexpr int32_t kOriginX = 36, kOriginY = 30;
constexpr KtxStatus kNoDatabase = 0x04000010u;

bool bglTrackGraphWinOpen = false;

} // namespace

// The scales are units per pixel and must not be zero; the casts cut fractions off. At 2.5 m per
// pixel and a base of 0, an altitude of 125 m gives y = 50 + 30 = 80.
void fe_TrackGraphCalcPixelPosition(const FeTrackGraphScale* graph, double altitude, double distance, int32_t* x,
                                    int32_t* y)
{
    *x = static_cast<int32_t>(distance / graph->distanceScale + kOriginX);
    *y = static_cast<int32_t>((altitude - graph->altitudeBase) / graph->altitudeScale + kOriginY);
}

KtxStatus fe_OpenTrackGraphWin(FrontEndDBase* db)
{
    if (!db) {
        return kNoDatabase;
    }
    // The flag alone is not enough: a window marked open but not shown is drawn again.
    if (bglTrackGraphWinOpen && fe_menuwin::shown(TrackGraphWD)) {
        return KTX_SUCCESS;
    }
    bglTrackGraphWinOpen = true;
    // The contents are forced, since trackInfoChanged may be clear at this moment, and drawn
    // before the window is opened.
    return fe_Chain([] { return WN_WinDraw(&TrackGraphWD, &scrfull); },
                    [] { return WN_WinGetGCControl(&TrackGraphWD); },
                    [db] { return fe_UpdateTrackGraphWin(db, 1); },
                    [] { return fe_WD_OpenWin(&TrackGraphWD, 0, 0); });
}

KtxStatus fe_CloseTrackGraphWin(FrontEndDBase*)
{
    if (!bglTrackGraphWinOpen) {
        return KTX_SUCCESS;
    }
    bglTrackGraphWinOpen = false;
    return fe_menuwin::closeIfShown(&TrackGraphWD);
}

KtxStatus fe_GetIntoTrackGraphWin(FrontEndDBase* db)
{
    if (!db) {
        return kNoDatabase;
    }
    // The dialog is set before the redraw because the header takes its focus colours from it.
    db->optEvent.dialogId = FE_DIALOG_TRACK_GRAPH;
    return fe_Chain([db] { return fe_UpdateTrackGraphWin(db, 1); }, [db] { return fe_HideTrackSubMenuWin(db); },
                    [db] { return fe_HideTrackMenuWin(db); });
}

namespace {

KtxStatus backToSubMenu(FrontEndDBase* db)
{
    if (!db) {
        return kNoDatabase;
    }
    // The dialog changes first, so the last step redraws the graph's header without the focus
    // colours.
    db->optEvent.dialogId = FE_DIALOG_TRACK_SUB_MENU;
    return fe_Chain([db] { return fe_ShowTrackMenuWin(db); }, [db] { return fe_ShowTrackSubMenuWin(db); },
                    [db] { return fe_UpdateTrackGraphWin(db, 1); });
}

} // namespace

KtxStatus fe_LeaveOptOnTrackGraphWin(FrontEndDBase* db, FeOptEvent*) { return backToSubMenu(db); }
KtxStatus fe_SelectOptOnTrackGraphWin(FrontEndDBase* db, FeOptEvent*) { return backToSubMenu(db); }
KtxStatus fe_MoveOptOnTrackGraphWin(FrontEndDBase* db, FeOptEvent*) { return db ? KTX_SUCCESS : kNoDatabase; }

KtxStatus fe_UpdateTrackGraph(FrontEndDBase* db)
{
    // Not forced: an open graph is redrawn only when trackInfoChanged is set.
    return bglTrackGraphWinOpen ? fe_UpdateTrackGraphWin(db, 0) : KTX_SUCCESS;
}
