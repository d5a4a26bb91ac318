// The goto menu's dispatch table of the marine edition: its own display
// setup and chart details, goto lat/lon leaving the menu with it, and no
// log, find, goto UTM, range, track auto-save name or track graph dialogs
// (their ids answer as unknown ones).
#include "frontend/features/fe_goto.h"
#include "frontend/features/fe_goto_internal.h"
#include "frontend/features/fe_goto_windows.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/info/fe_displaysetup.h"

namespace {

using fe_goto::MenuEntry;
using namespace fe_goto;

// Table that maps a menu dialog's id to the functions answering its keys. In the rows written out,
// the move, select and leave handlers come in that order, followed by two flags. A null handler
// marks a key the dialog does not serve: row 4 has none at all, rows 5 and 6 only a leave, so a
// handler has to be tested before it is called. Where closing is the only answer, as for the setup
// sub-window and the distance units, select and leave share one function. The ids jump from 84 to
// 105, so rows are found by id and not by position.
const MenuEntry kEntries[] = {
    {3, menuMove, fe_SelectOptOnMenuWin, closeMainMenu, true, false},
    {4, nullptr, nullptr, nullptr, false, false},
    {5, nullptr, nullptr, closeMainMenu, false, false},
    {6, nullptr, nullptr, closeMainMenu, false, true},
    {7, fe_GotoNearestMoveOptEvent, nearestSelect, nearestLeave, true, false},
    {FE_DIALOG_GOTO_LATLON, latLonMove, latLonSelect, latLonLeave, true, false},
    {9, resultsMove, resultsSelect, resultsLeave, false, false},
    {FE_DIALOG_GOTO_WAYPOINT, waypointMove, waypointSelect, waypointLeave, false, false},
    {FE_DIALOG_SETUP_SUBWINDOW, subWindowMove, subWindowClose, subWindowClose, false, false},
    FE_GOTO_MENU(56, SetupMain, true),
    FE_GOTO_MENU(57, CarNavigMenuItem, true),
    FE_GOTO_MENU(58, SetupDisplayMain, false),
    FE_GOTO_MENU(59, Setup_3D_DisplayMain, false),
    FE_GOTO_MENU(60, SetupNavigationMain, false),
    FE_GOTO_MENU(61, SetupUnitsLangMain, false),
    FE_GOTO_MENU(62, SetupWindowsMain, false),
    FE_GOTO_MENU(63, SetupOthersMain, false),
    FE_GOTO_MENU(64, ChartDetails, false),
    {65, fe_MoveOptOnDistanceUnitsWin, fe_SelectOptOnDistanceUnitsWin, fe_SelectOptOnDistanceUnitsWin, false, false},
    FE_GOTO_MENU(66, SetupMode, false),
    FE_GOTO_MENU(67, NewPorts, false),
    FE_GOTO_MENU(68, PortNames, false),
    FE_GOTO_MENU(69, RouteMenu, true),
    FE_GOTO_MENU(70, RouteSubMenu, false),
    FE_GOTO_MENU(71, RouteCurrentList, false),
    FE_GOTO_MENU(72, RouteOldList, false),
    FE_GOTO_MENU(73, RouteSave, false),
    FE_GOTO_MENU(74, RouteSpeed, false),
    FE_GOTO_MENU(75, RouteFuel, false),
    FE_GOTO_MENU(76, MarkerMenu, true),
    FE_GOTO_MENU(77, MarkerSubMenu, false),
    FE_GOTO_MENU(78, MarkerCurrentList, false),
    FE_GOTO_MENU(79, MarkerOldList, false),
    FE_GOTO_MENU(80, MarkerSaveAll, false),
    FE_GOTO_MENU(81, TrackMenu, true),
    FE_GOTO_MENU(82, TrackSubMenu, false),
    FE_GOTO_MENU(83, TrackOldList, false),
    FE_GOTO_MENU(84, TrackSave, false),
    FE_GOTO_MENU(105, GotoConfirm, false),
};

} // namespace

// The table is private to this translation unit, and this lookup is its only way out. A found row
// lies in static constant storage, so the pointer can be kept and must not be freed.
const fe_goto::MenuEntry* fe_goto::entryOf(int32_t id) { return findEntry(kEntries, id); }
