// The goto menu's dispatch table: for each menu dialog the move, select and
// leave handlers of its window.
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_goto_windows.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

namespace {

using fe_goto::MenuEntry;

// Maps a menu dialog id to the move, select and leave handlers of its window. The dispatchers ask
// entryOf for a row and call through its pointers, so the small adapters here give functions that
// take only db the common handler signature. Dialog 7 needs more than an adapter: its select
// either opens the other services or closes the menu and starts the search.
KtxStatus closeMainMenu(FrontEndDBase* db, FeOptEvent*) { return fe_CloseMainMenuWin(db); }
KtxStatus menuMove(FrontEndDBase* db, FeOptEvent*) { return fe_GotoMenuMoveEvent(db); }

// Closes the label only in one of its two shown states and otherwise reports success, so callers
// need not know whether it was ever opened.
KtxStatus closeServiceLabel()
{
    const bool shown = LabGotoNearWD.windowControl.state == WST_SHOWN || LabGotoNearWD.windowControl.state == WST_SHOWN_GC;
    return shown ? fe_WD_CloseWin(&LabGotoNearWD, -1, -1) : KTX_SUCCESS;
}

// Dialog 7: the other services, or the nearest search of the highlighted
// service.
KtxStatus nearestSelect(FrontEndDBase* db, FeOptEvent* option)
{
    int32_t found = 0;
    KtxStatus result = fe_CheckforOtherServ(db, option, &found);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // This path returns before any closing, so the label and the main menu are left as they are
    // and the status pair is untouched.
    if (found == 1) {
        return fe_OpenOtherService(db);
    }
    result = fe_Chain([] { return closeServiceLabel(); }, [db] { return fe_CloseMainMenuWin(db); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The order matters: status must take previousStatus before that is overwritten. Coming from
    // NAV, status becomes FE_ST_NAV and previousStatus becomes FE_ST_DIALOG; swapped, both would
    // end as FE_ST_DIALOG. The search is called only after this, so it sees the restored status.
    db->status = db->previousStatus;
    db->previousStatus = FE_ST_DIALOG;
    return fe_GotoNearestSelectOptEvent(db, option);
}

// Closes the same two windows as the search path of nearestSelect, but leaves the status fields
// alone.
KtxStatus nearestLeave(FrontEndDBase* db, FeOptEvent*)
{
    return fe_Chain([] { return closeServiceLabel(); }, [db] { return fe_CloseMainMenuWin(db); });
}

KtxStatus latLonMove(FrontEndDBase* db, FeOptEvent*) { return fe_GotoLatLonMoveOptEvent(db); }
KtxStatus latLonSelect(FrontEndDBase* db, FeOptEvent*) { return fe_GotoLatLonSelectEvent(db); }
KtxStatus latLonLeave(FrontEndDBase* db, FeOptEvent*) { return fe_GotoLatLonLeaveEvent(db); }
// Arrow keys on the results end in the stepping code, which reads the direction from db->optEvent
// and not from the event passed here.
KtxStatus resultsMove(FrontEndDBase* db, FeOptEvent*) { return fe_GNChangeSelectedIcon(db); }
KtxStatus resultsSelect(FrontEndDBase* db, FeOptEvent*) { return fe_GNSelectIconEvent(db); }
KtxStatus resultsLeave(FrontEndDBase* db, FeOptEvent*) { return fe_GNProcessLeaveEvent(db); }
KtxStatus waypointMove(FrontEndDBase* db, FeOptEvent*) { return fe_GotoWptMoveOptEvent(db); }
KtxStatus waypointSelect(FrontEndDBase* db, FeOptEvent*) { return fe_GotoWptSelectEvent(db); }
KtxStatus waypointLeave(FrontEndDBase* db, FeOptEvent*) { return fe_GotoWptLeaveEvent(db); }
KtxStatus subWindowMove(FrontEndDBase* db, FeOptEvent* option) { return fe_ManageSubWindowSetup(db, option); }
// Serves as both select and leave of the setup subwindow, so either event closes it.
KtxStatus subWindowClose(FrontEndDBase* db, FeOptEvent*) { return fe_CloseSubWindowSetup(db, 1); }

// Builds a row from a window name by pasting it into the three handler names: SetupMain gives
// fe_MoveOptOnSetupMainWin and its select and leave partners. It always sets forcedOnly to false,
// so a row that needs true has to be written out.
#define FE_MENU(id, W, first)                                                                                     \
    MenuEntry{id, fe_MoveOptOn##W##Win, fe_SelectOptOn##W##Win, fe_LeaveOptOn##W##Win, first, false}

// Columns are id, move, select, leave, firstLevel and forcedOnly. Each id appears once, because
// the search stops at the first match. A null handler means the event does nothing, as for all
// three events of dialog 4. Rows are written out where the macro cannot express them: 58 pairs the
// LVX move with the plain select and leave, 65 and 109 use one function for select and leave, and
// 6 is the only row that leaves only when forced.
const MenuEntry kEntries[] = {
    {3, menuMove, fe_SelectOptOnMenuWin, closeMainMenu, true, false},
    {4, nullptr, nullptr, nullptr, false, false},
    {5, nullptr, nullptr, closeMainMenu, false, false},
    {6, nullptr, nullptr, closeMainMenu, false, true},
    {7, fe_GotoNearestMoveOptEvent, nearestSelect, nearestLeave, true, false},
    {FE_DIALOG_GOTO_LATLON, latLonMove, latLonSelect, latLonLeave, false, false},
    {9, resultsMove, resultsSelect, resultsLeave, false, false},
    {FE_DIALOG_GOTO_WAYPOINT, waypointMove, waypointSelect, waypointLeave, false, false},
    {FE_DIALOG_SETUP_SUBWINDOW, subWindowMove, subWindowClose, subWindowClose, false, false},
    FE_MENU(56, SetupMain, true),
    FE_MENU(57, CarNavigMenuItem, true),
    {58, fe_MoveOptOnLVXSetupDisplayMainWin, fe_SelectOptOnSetupDisplayMainWin, fe_LeaveOptOnSetupDisplayMainWin,
     false, false},
    FE_MENU(59, Setup_3D_DisplayMain, false),
    FE_MENU(60, SetupNavigationMain, false),
    FE_MENU(61, SetupUnitsLangMain, false),
    FE_MENU(62, SetupWindowsMain, false),
    FE_MENU(63, SetupOthersMain, false),
    FE_MENU(64, LVXChartDetails, false),
    {65, fe_MoveOptOnDistanceUnitsWin, fe_SelectOptOnDistanceUnitsWin, fe_SelectOptOnDistanceUnitsWin, false, false},
    FE_MENU(66, SetupMode, false),
    FE_MENU(67, NewPorts, false),
    FE_MENU(68, PortNames, false),
    FE_MENU(69, RouteMenu, true),
    FE_MENU(70, RouteSubMenu, false),
    FE_MENU(71, RouteCurrentList, false),
    FE_MENU(72, RouteOldList, false),
    FE_MENU(73, RouteSave, false),
    FE_MENU(74, RouteSpeed, false),
    FE_MENU(75, RouteFuel, false),
    FE_MENU(76, MarkerMenu, true),
    FE_MENU(77, MarkerSubMenu, false),
    FE_MENU(78, MarkerCurrentList, false),
    FE_MENU(79, MarkerOldList, false),
    FE_MENU(80, MarkerSaveAll, false),
    FE_MENU(81, TrackMenu, true),
    FE_MENU(82, TrackSubMenu, false),
    FE_MENU(83, TrackOldList, false),
    FE_MENU(84, TrackSave, false),
    FE_MENU(85, TrackAutoSaveName, false),
    FE_MENU(86, TrackGraph, false),
    FE_MENU(105, GotoConfirm, false),
    FE_MENU(108, LogMenu, true),
    {109, fe_MoveOptOnDailyLogDialog, fe_LeaveOptOnDailyLogDialog, fe_LeaveOptOnDailyLogDialog, false, false},
    FE_MENU(110, LogSave, false),
    FE_MENU(111, LogOldList, false),
    FE_MENU(112, LogSubMenu, false),
    FE_MENU(FE_DIALOG_FIND_MENU, FindMenu, true),
    FE_MENU(114, GotoUTM, false),
    FE_MENU(115, RangeMenu, false),
};

#undef FE_MENU

} // namespace

// Null means the id has no row, as for 87, which differs from a row whose handlers are null, so
// callers must test the entry before its pointers. The returned row lives in a static table and
// stays valid.
const fe_goto::MenuEntry* fe_goto::entryOf(int32_t id)
{
    for (const MenuEntry& entry : kEntries) {
        if (entry.id == id) {
            return &entry;
        }
    }
    return nullptr;
}
