// The markers sub-menu (dialog 77): "Goto Marker..." in list 1, "Save All"
// and "Delete All" in list 2, one ring of three rows; the save-all window
// previews beside "Save All". Delete All and the release of the route's
// marker links.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"
#include "frontend/features/fe_route_internal.h"
#include "frontend/features/fe_routedraw.h"
#include "frontend/features/fe_spot.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_hardware.h"

#include "backend/rtm.h"



namespace {

using namespace fe_menuwin;

// Rows 0, 1 and 2 run through both lists: row 0 is the one element of the first list, rows 1 and 2
// are elements 0 and 1 of the second. An element of the second list is therefore row - 1, and a
// new row needs a change here, in listOf, in showRow and in the modulus of the move.
constexpr int32_t kFirst = 0, kSecond = 1;
constexpr int32_t kGoto = 0, kSaveAll = 1, kDeleteAll = 2;

int32_t iglMarkerSubMenuRow = 0;
// Which of the two lists holds the focus. Both are false while the sub-menu is a mere preview or
// closed; leaving reads them to know which list to deselect.
bool bglMarkerSubMenuTxFirst = false;
bool bglMarkerSubMenuTxSecond = false;

int32_t listOf(int32_t row) { return row == kGoto ? kFirst : kSecond; }

// The highlight on the row: its list selected at its element, the other
// list without selection.
KtxStatus showRow(int32_t row)
{
    bglMarkerSubMenuTxFirst = row == kGoto;
    bglMarkerSubMenuTxSecond = row != kGoto;
    // The other list is deselected first, and the element is set before its list is selected. Row
    // 2, for example, deselects the first list, sets element 1 of the second and selects the
    // second. The goto list has one element, so it needs no setRow.
    return fe_Chain([row] { return select(&MarkerSubMenuWD, row == kGoto ? kSecond : kFirst, false); },
                    [row] { return row == kGoto ? KTX_SUCCESS : setRow(&MarkerSubMenuWD, kSecond, row - 1); },
                    [row] { return select(&MarkerSubMenuWD, listOf(row), true); });
}

// No marker is removed here. The request raises the question, and the marker page is emptied by
// fe_DeleteAllMarkersOnCurrentListWin.
KtxStatus deleteAllRequested(FrontEndDBase* db)
{
    if (markerCount() == 0) {
        return fe_SetAlarmToShow(FE_WARNING_NO_MARKERS);
    }
    return fe_Chain([] { return fe_SetAlarmToShow(FE_WARNING_DELETE_MARKERS); },
                    [db] { return fe_RedrawRouteOnMarkerCurrentListWin(db); });
}

// Runs as a callback of fe_route::write on the route's page. n starts at 0, so a count that fails
// without filling it leaves the loop with nothing to do. The first fatal result ends the loop and
// is returned.
KtxStatus clearMarkerLinks(void* page)
{
    int16_t n = 0;
    KtxStatus result = rtm_GetCountOfLine(page, &n);
    for (int16_t i = 0; i < n && !ktx_IsFatal(result); ++i) {
        result = rtm_SHSI_SetProperties(page, i, 0, 0);
    }
    return result;
}

// The page is initialised over its full size and then gets its markers line again. A fatal first
// step skips the second, as there would be no valid page to put the line in.
KtxStatus emptyMarkerPage(void* page, void*)
{
    const KtxStatus result = rtm_InitPage(page, RTM_MARKER_PAGE_BYTES);
    return ktx_IsFatal(result) ? result : rtm_InitLine(page, RTM_LINE_MARKERS);
}

} // namespace

// Opens as a preview, without selection or focus. Rows and colours are prepared before the window
// appears, since an earlier visit may have left another element or other colours. closeIfShown
// makes opening an already open window harmless to the sequence.
KtxStatus fe_OpenMarkerSubMenuWin(FrontEndDBase*)
{
    iglMarkerSubMenuRow = kGoto;
    bglMarkerSubMenuTxFirst = bglMarkerSubMenuTxSecond = false;
    return fe_Chain([] { return setRow(&MarkerSubMenuWD, kSecond, 0); },
                    [] { return select(&MarkerSubMenuWD, kFirst, false); },
                    [] { return select(&MarkerSubMenuWD, kSecond, false); },
                    [] { return fe_ChageHilightOnMarkerSubMenuWin(nullptr, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return closeIfShown(&MarkerSubMenuWD); },
                    [] { return openAtItsPlace(&MarkerSubMenuWD, MarkerSubMenuInfo); });
}

// The save-all preview goes before the window it stands beside.
KtxStatus fe_CloseMarkerSubMenuWin(FrontEndDBase* db)
{
    bglMarkerSubMenuTxFirst = bglMarkerSubMenuTxSecond = false;
    return fe_Chain([db] { return fe_CloseSubWinsOnMarkerSubMenuWin(db); },
                    [] { return closeIfShown(&MarkerSubMenuWD); });
}

// Setting dialogId hands the focus to this dialog. Entry starts on the goto row, which has no
// preview, so no sub-window is opened.
KtxStatus fe_GetIntoMarkerSubMenuWin(FrontEndDBase* db)
{
    db->optEvent.dialogId = FE_DIALOG_MARKER_SUB_MENU;
    iglMarkerSubMenuRow = kGoto;
    return fe_Chain([] { return fe_ChageHilightOnMarkerSubMenuWin(nullptr, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); },
                    [] { return showRow(kGoto); });
}

KtxStatus fe_OpenSubWinsOnMarkerSubMenuWin(FrontEndDBase* db)
{
    return iglMarkerSubMenuRow == kSaveAll ? fe_OpenMarkerSaveAllWin(db) : KTX_SUCCESS;
}

KtxStatus fe_CloseSubWinsOnMarkerSubMenuWin(FrontEndDBase* db) { return fe_CloseMarkerSaveAllWin(db); }

KtxStatus fe_ChageHilightOnMarkerSubMenuWin(FrontEndDBase*, uint16_t background, uint16_t text)
{
    return fe_Chain([=] { return highlight(&MarkerSubMenuWD, kFirst, background, text); },
                    [=] { return highlight(&MarkerSubMenuWD, kSecond, background, text); });
}

// The preview of the old row is closed before the row changes, and the one for the new row opens
// last, because the opening function decides by iglMarkerSubMenuRow.
KtxStatus fe_MoveOptOnMarkerSubMenuWin(FrontEndDBase* db, FeOptEvent* option)
{
    switch (option->direction) {
    case kUp:
    case kDown: {
        // Up is two steps forward in the ring of three, which avoids a negative remainder: from
        // row 0, (0 + 2) % 3 gives 2; from row 2, (2 + 2) % 3 gives 1. Down from row 2 gives (2 +
        // 1) % 3 = 0.
        const int32_t step = option->direction == kDown ? 1 : 2;
        return fe_Chain([db] { return fe_CloseSubWinsOnMarkerSubMenuWin(db); },
                        [step] {
                            iglMarkerSubMenuRow = (iglMarkerSubMenuRow + step) % 3;
                            return showRow(iglMarkerSubMenuRow);
                        },
                        [db] { return fe_OpenSubWinsOnMarkerSubMenuWin(db); });
    }
    case kLeft:
    case kRight: return iglMarkerSubMenuRow == kSaveAll ? fe_GetIntoMarkerSaveAllWin(db) : KTX_SUCCESS;
    default: return KTX_SUCCESS;
    }
}

KtxStatus fe_SelectOptOnMarkerSubMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    switch (iglMarkerSubMenuRow) {
    // markerCount also yields 0 when the count can't be read, so that case ends in the same
    // warning instead of an empty list.
    case kGoto: return markerCount() == 0 ? fe_SetAlarmToShow(FE_WARNING_NO_MARKERS) : fe_GetIntoMarkerCurrentListWin(db);
    case kSaveAll: return fe_GetIntoMarkerSaveAllWin(db);
    default: return deleteAllRequested(db);
    }
}

KtxStatus fe_LeaveOptOnMarkerSubMenuWin(FrontEndDBase* db, FeOptEvent*)
{
    // With the window already gone there is nothing to deselect or recolour, and just the focus
    // passes to the marker menu.
    if (!shown(MarkerSubMenuWD)) {
        db->optEvent.dialogId = FE_DIALOG_MARKER_MENU;
        return KTX_SUCCESS;
    }
    // Taken before the next line clears both flags. The window stays open as the marker menu's
    // preview; it loses its selection, and the parent row gets its focus colours back.
    const int32_t focused = bglMarkerSubMenuTxFirst ? kFirst : kSecond;
    bglMarkerSubMenuTxFirst = bglMarkerSubMenuTxSecond = false;
    db->optEvent.dialogId = FE_DIALOG_MARKER_MENU;
    return fe_Chain([db] { return fe_CloseSubWinsOnMarkerSubMenuWin(db); },
                    [focused] { return select(&MarkerSubMenuWD, focused, false); },
                    [db] { return fe_ChageHilightOnMarkerMenuWin(db, FE_ROW_FOCUS_BACK, FE_ROW_FOCUS_TEXT); });
}

KtxStatus fe_CloseAllOnMarkerSubMenuWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseMarkerSubMenuWin(db); }, [db] { return fe_CloseMarkerCurrentListWin(db); },
                    [db] { return leaveToChart(db); });
}

// The route is drawn once with its old links and once after they are cleared. The backup comes
// last so that it stores the cleared links.
KtxStatus fe_RedrawRouteOnMarkerCurrentListWin(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_DrawRoute(db, 0); }, [] { return fe_route::write(clearMarkerLinks); },
                    [db] { return fe_DrawRoute(db, 0); }, [] { return fd_FlashBackup(kBackupRoute); });
}

KtxStatus fe_DeleteAllMarkersOnCurrentListWin(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    // A spot window open on a marker would outlive that marker, so it is closed first and the
    // search kind reset even if closing fails.
    if (db->spotSearchKind == FE_SPOT_MARKER) {
        result = fe_SUB_CloseSpotWindowOf(db, FE_SPOT_MARKER);
        db->spotSearchKind = FE_SPOT_NONE;
    }
    // The markers are drawn while the page still holds them; after emptyMarkerPage there would be
    // none to go through. The marker info is reset after the page, and the backup then stores both
    // in their new state.
    return fe_Chain([result] { return result; }, [db] { return drawMarkers(db); },
                    [] { return fe_MarkerPageWrite(emptyMarkerPage, nullptr); },
                    [db] {
                        fe_MarkerInfoInit(fe_markerinfo::of(db));
                        return fe_marker::backUpMarkersAndSettings();
                    });
}
