// The owners of the dialog ids: for each id its move, select, leave and
// clear handlers, or the mark that the goto module's dispatchers take it.
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_status_calls.h"

#include <algorithm>
#include <iterator>

namespace {

// Finds, for a dialog id, the row that says who handles the dialog's move, select, leave and clear
// events. goto_ builds a row marked for the dispatchers, own builds one with its own handlers, and
// withClear adds a clear handler to a finished row. fe_DialogEntryOf searches by halving, so a new
// row must go in at its place in id order. The small functions ahead of the table give calls that
// need more arguments the one-argument form a row can hold.
constexpr int32_t kReturnToPhotoList = 1;
constexpr int32_t kPhotoListWindow = 2;

// The window is closed before the choice goes to the nearest-places handler, which gets the event
// held in the record. fe_CloseOtherServ demands an output argument, but its value plays no part
// here.
KtxStatus otherServicesSelect(FrontEndDBase* db)
{
    int32_t closed = 0;
    const KtxStatus result = fe_CloseOtherServ(db, &closed);
    // A fatal result of the closing stops the selection; a lesser code is dropped.
    return ktx_IsFatal(result) ? result : fe_GotoNearestSelectOptEvent(db, &db->optEvent);
}

KtxStatus photoIndexSelect(FrontEndDBase* db) { return psg_OpenPhotoInMode(db, &db->optEvent, 1); }

KtxStatus photoLeave(FrontEndDBase* db)
{
    // The event's previousId tells the two ways out apart: 1 goes back to the photo list, another
    // value to the main menu.
    if (db->optEvent.previousId == kReturnToPhotoList) {
        // Set before the call, since psg_ProcLeaveEvOnPhoto takes no argument that says where to
        // return.
        psg_PreviousWindowId = kPhotoListWindow;
        return psg_ProcLeaveEvOnPhoto(db);
    }
    return psg_GotoRIDUDAMainMenu(db);
}

KtxStatus detailLeave(FrontEndDBase* db) { return psg_CloseDetail(db, 1); }

KtxStatus portNamesClear(FrontEndDBase* db) { return fe_ChangeNewPortsWin(db, 1); }

// The underscore is there because goto is a reserved word. The handlers stay null, so the mark
// must be checked before calling through such a row.
constexpr FeDialogEntry goto_(int32_t id, bool menu = false)
{
    return {id, true, menu, nullptr, nullptr, nullptr, nullptr};
}

// A handler may be null: 40 has no select and 107 no move.
constexpr FeDialogEntry own(int32_t id, FeDialogHandler move, FeDialogHandler select, FeDialogHandler leave)
{
    return {id, false, false, move, select, leave, nullptr};
}

// The entry comes by value, so only the copy gets the handler. With a goto_ row, as for 67, the
// mark stays true beside the clear handler.
constexpr FeDialogEntry withClear(FeDialogEntry entry, FeDialogHandler clear)
{
    entry.clear = clear;
    return entry;
}

// In id order.
const FeDialogEntry kDialogs[] = {
    goto_(3, true),
    goto_(4),
    goto_(5),
    goto_(6),
    goto_(7, true),
    goto_(8),
    goto_(9),
    goto_(10),
    goto_(FE_DIALOG_SETUP_SUBWINDOW),
    // The new marker's select goes through the press-time check of the
    // status processor.
    own(FE_DIALOG_NEW_MARKER, fe_ProcessMarkerMoveOptEvent, fe_NewMarkerSelectOptEvent, fe_ProcessMarkerLeaveEvent),
    own(FE_DIALOG_EDIT_MARKER, fe_ProcessMarkerMoveOptEvent, fe_EditMarkerSelectOptEvent, fe_ProcessMarkerLeaveEvent),
    own(40, fe_PortServMoveOptEvent, nullptr, fe_ProcessLeavePortServEvent),
    own(41, tca_OperateOnTidePrediction, tca_ProcessDialogEvent, tca_ProcessLeaveTideCurrentEvent),
    own(42, tca_OperateOnTidePrediction, tca_ProcessDialogEvent, tca_ProcessLeaveTideCurrentEvent),
    own(43, tca_ProcessSetDateMoveOptEvent, tca_ProcessSetDateSelectOptEvent, tca_ProcessLeaveSetDateEvent),
    own(49, fe_ProcessSetChartModeMovOptEvent, nullptr, fe_ProcessLeaveSetChartModeEvent),
    own(50, wm_LDCHA_MoveOptEvent, wm_LDCHA_SelectOptEvent, wm_LDCHA_ProcessLeaveEvent),
    own(FE_DIALOG_LOAD_CONFIRM, wm_LDCHA_MoveOptEvent, fe_LodiChartConfirm, fe_LodiChartAbort),
    own(FE_DIALOG_BATTERY_SAVING, Battery_Saving_WinMenuMove, Battery_Saving_WinClose, Battery_Saving_WinClose),
    own(53, wait_MoveOptEvent, wait_WinClose, wait_WinClose),
    goto_(56, true),
    goto_(57, true),
    goto_(58),
    goto_(59),
    goto_(60),
    goto_(61),
    goto_(62),
    goto_(63),
    goto_(64),
    goto_(65),
    goto_(66),
    withClear(goto_(67), fe_ClearOptEventOnPortsWin),
    withClear(goto_(68), portNamesClear),
    goto_(69, true),
    goto_(70),
    withClear(goto_(71), fe_ClearOptOnRouteCurrenListWin),
    withClear(goto_(72), fe_ClearOptOnRouteOldListWin),
    goto_(73),
    goto_(74),
    goto_(75),
    goto_(76, true),
    goto_(77),
    withClear(goto_(78), fe_ClearOptOnMarkerCurrenListWin),
    withClear(goto_(79), fe_ClearOptOnMarkerOldListWin),
    goto_(80),
    goto_(81, true),
    goto_(82),
    withClear(goto_(83), fe_ClearOptOnTrackOldListWin),
    goto_(84),
    goto_(85),
    goto_(86),
    own(87, wm_LDCHA_MoveOptEvent, nullptr, fe_CloseLoadChartInfo),
    own(88, psg_RIDUDAMenuMove, nullptr, psg_ProcessLeaveRIDUDAMenu),
    own(89, psg_RIDUDAPortMoveOptEvent, psg_GotoRIDUDAPort, psg_CloseRIDUDAMenu),
    own(90, psg_PPhIdxsMoveEvent, photoIndexSelect, psg_ProcessLeaveRIDUDAMenu),
    own(91, psg_RIDUDAPilotMoveEvt, psg_RIDUDAPilotMenuSelect, psg_ProcessLeaveRIDUDAMenu),
    own(92, psg_EventsOnServiceBmps, nullptr, psg_ProcessLeaveRIDUDAMenu),
    own(93, psg_ProcessEventOnPhotoWin, nullptr, photoLeave),
    own(95, psg_RIDUDAPilotBookMoveEvt, psg_PilotIndexItemSelect, psg_PilotIndexLeave),
    own(97, psg_RIDUDAPilotBookMoveEvt, psg_GotoSelectedHyperLink, psg_PilotBookProcessLeaveEvt),
    own(98, psg_EventsOnServiceTypes, psg_CheckService, psg_ProcessLeaveRIDUDAMenu),
    own(99, psg_EventsOnDetail, psg_GotoRIDUDASelectedService, detailLeave),
    own(100, fe_OtherServMoveOpt, otherServicesSelect, fe_ProcessLeaveToNear),
    own(102, fe_MoveOptOnWpHlpWn, fe_SelectOptOnWpHlpWn, fe_LeaveOptOnWpHlpWn),
    own(103, fe_MoveOptOnLegHlpWn, fe_SelectOptOnLegHlpWn, fe_LeaveOptOnLegHlpWn),
    own(104, fe_MoveOptOnMarkSpotWindow, fe_SelectOptOnMarkSpotWindow, fe_LeaveOptOnMarkSpotWindow),
    goto_(105),
    own(106, fe_MoveOptOnSetAltitudeWin, fe_SelectOptOnSetAltitudeWin, fe_LeaveOptOnSetAltitudeWin),
    own(107, nullptr, fe_SelectOptOnCompassCalibWin, fe_LeaveOptOnCompassCalibWin),
    goto_(108, true),
    goto_(109),
    goto_(110),
    withClear(goto_(111), fe_ClearOptOnLogOldListWin),
    goto_(112),
    goto_(113, true),
    goto_(114),
    goto_(115),
};

} // namespace

const FeDialogEntry* fe_DialogEntryOf(int32_t id)
{
    const auto* end = std::end(kDialogs);
    // Gives the first row whose id is not below the wanted one, which need not be a match.
    const auto* found =
        std::lower_bound(std::begin(kDialogs), end, id, [](const FeDialogEntry& e, int32_t v) { return e.id < v; });
    // The end test comes first, as end must not be read. Id 94 lands on the row for 95 and gives
    // null; 116 is past the last row, 115, and gives null too.
    return found != end && found->id == id ? found : nullptr;
}
