// The saved marker groups (dialog 79): the ".mrk" files of the card's
// markers directory by name, twelve a page; recall of a group in place of
// the current markers and deletion of a group's file.
#include "frontend/features/fe_markermenu.h"
#include "frontend/features/fe_markermenu_internal.h"

#include "frontend/features/fe_marker.h"
#include "frontend/features/fe_marker_internal.h"
#include "frontend/features/fe_route.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_hardware.h"
#include "frontend/info/fe_gotoconfirm.h"

#include "backend/bkm.h"
#include "chart/cfa.h"

#include <cstring>
#include <string>

namespace {

using namespace fe_menuwin;

// Shows one page of saved group names and carries out what is chosen there. Opening reads the
// first page and draws it without focus; getting into the window then sends the option events here
// and highlights a row. Moves change the row within the page or fetch a neighbouring page, and a
// selection opens the confirmation window. The recall and delete functions work on the highlighted
// row, so they take its name before they close the windows. The loaded page, the row and the
// highlight mode are shared by all these functions.
constexpr int32_t kArea = 0;
constexpr int32_t kFont = 3;
// Row r lies at y 199 - 18 * r. Row 0 ends at 199 + 18 = 217, the height of the area, and row 11
// lies at y 1, so twelve rows just fit.
constexpr int32_t kRowWidth = 226, kRowHeight = 18, kTopRowY = 199;
constexpr int32_t kInkSlot = 10;
constexpr const char* kExtension = ".mrk";

// Open while its frame is shown.
bool bglMarkerOldListWinOpen() { return shown(MarkerOldListWD); }
int32_t iglCurrMarkerOldLisItem = 0;
int32_t highlighted = 0;   // as the current list: 0 none, 1 focused, 2 confirmation open
// Only the current page is held; walk keeps the place in the directory from which the next or
// previous page is read. Both are filled by the same calls and belong together.
CFViewFileInfoArray names{};
FileListCursor walk{};

// Sets the one colour slot that serves both the row's box and its text. The colour therefore has
// to be set again before each of the two is drawn.
KtxStatus ink(uint16_t colour)
{
    WinColorInput input{kInkSlot, colour};
    return WN_DASetColor(&MarkerOldListWD, kArea, &input, &scrfull);
}

// Draws one row in memory without refreshing the window, so that a caller can change several rows
// and show them at once. A row past the end of the page is skipped, which makes the call harmless
// on an empty page.
KtxStatus printRow(int32_t r, int32_t mode)
{
    if (r >= names.count) {
        return KTX_SUCCESS;
    }
    const uint16_t back = mode == 1 ? FE_ROW_FOCUS_BACK : mode == 2 ? FE_ROW_PARENT_BACK : FE_ROW_BACK;
    const uint16_t text = mode == 1 ? FE_ROW_FOCUS_TEXT : mode == 2 ? FE_ROW_PARENT_TEXT : FE_ROW_TEXT;
    char name[CFA_NAME_CHARS + 1] = {};
    // Pads a short name to eight characters so that the dates start in the same column: "AB" gets
    // six blanks, then the separating one.
    std::snprintf(name, sizeof name, "%-8s", names.entries[r].name);
    char when[FE_DATE_TIME_TEXT_BYTES] = {};
    fe_SUB_FileDateTimeText(names.entries[r].time, when);
    const std::string line = std::string(name) + " " + when;
    const int32_t y = kTopRowY - kRowHeight * r;
    WglRect box{0, y, kRowWidth, kRowHeight};
    FontSpec font{kFont, 1, 1, {0, 0}, 0};
    WinTransparency transparency{1, 0};
    return fe_Chain([&] { return ink(back); },
                    [&] { return WN_DADrawRectangle(&MarkerOldListWD, kArea, &box, &scrfull); },
                    [&] { return WN_DASetTransparency(&MarkerOldListWD, kArea, &transparency); },
                    [&] { return ink(text); },
                    [&] {
                        return WN_DAPrintString(&MarkerOldListWD, kArea, &font, 2, y + 1, line.c_str(), &scrfull);
                    });
}

// Clears the whole area first, since a page with fewer names would otherwise leave rows of the
// previous one below it. The refresh comes once, after all rows.
KtxStatus printPage()
{
    KtxStatus result = WN_DAClearAll(&MarkerOldListWD, kArea, &scrfull);
    for (int32_t r = 0; r < names.count && !ktx_IsFatal(result); ++r) {
        result = printRow(r, r == iglCurrMarkerOldLisItem ? highlighted : 0);
    }
    return fe_Chain([result] { return result; }, [] { return WN_WinRefresh(&MarkerOldListWD, 1, &scrfull); });
}

// The mode is stored even when the window is closed, because printPage uses it for the current
// row. After a page turn the new row thus keeps the focus colours.
KtxStatus redrawItem(int32_t mode)
{
    highlighted = mode;
    if (!bglMarkerOldListWinOpen()) {
        return KTX_SUCCESS;
    }
    return fe_Chain([mode] { return printRow(iglCurrMarkerOldLisItem, mode); },
                    [] { return WN_WinRefresh(&MarkerOldListWD, 1, &scrfull); });
}

// Loads the neighbouring page and puts the row at its end or its start. With twelve names,
// lastItem gives row 11; with no names the row is 0. The row changes only after the read, so a
// fatal result leaves it as it was.
KtxStatus turnPage(int32_t direction, bool lastItem)
{
    const KtxStatus result = cfa_GetSeqObjects(&names, &walk, direction);
    if (ktx_IsFatal(result)) {
        return result;
    }
    iglCurrMarkerOldLisItem = lastItem && names.count > 0 ? names.count - 1 : 0;
    return printPage();
}

std::string fileOf(const char* group) { return std::string(group) + kExtension; }

KtxStatus markersDirectory(char* path) { return cfa_GetPath(CFA_DIR_MARKERS, path); }

// Closes the confirmation, the list, the current list and the main menu and
// leaves the menu.
KtxStatus closeAll(FrontEndDBase* db)
{
    return fe_Chain([db] { return fe_CloseGotoConfirmWin(db); }, [db] { return fe_CloseMarkerOldListWin(db); },
                    [db] { return fe_CloseMarkerCurrentListWin(db); }, [db] { return leaveToChart(db); });
}

// The warning of a failed file operation; fatal results come back.
KtxStatus warnOf(KtxStatus failure)
{
    int32_t warning = 0, flag = 0;
    const KtxStatus mapped = fe_StoreRecallWarningManager(failure, &warning, &flag);
    const KtxStatus raised = fe_SetAlarmToShow(warning);
    return ktx_IsFatal(mapped) ? mapped : raised;
}

} // namespace

// The pointer leads into the loaded page and its text changes when another page is read. A caller
// that needs the name for longer has to copy it.
const char* fe_SelectedMarkerGroup()
{
    return iglCurrMarkerOldLisItem < names.count ? names.entries[iglCurrMarkerOldLisItem].name : "";
}

// Without a card or without any group it opens nothing and still returns success; the warning is
// left to fe_GetIntoMarkerOldListWin. The directory is read before the screen is touched, so a
// fatal read changes no window.
KtxStatus fe_OpenMarkerOldListWin(FrontEndDBase* db)
{
    if (bglMarkerOldListWinOpen() || !cardPresent()) {
        return KTX_SUCCESS;
    }
    const KtxStatus listed = cfa_GetIniObjects(&names, &walk, CFA_FORWARD, 0, CFA_KIND_MARKERS, 1, 1);
    if (ktx_IsFatal(listed)) {
        return listed;
    }
    if (names.count == 0) {
        return KTX_SUCCESS;
    }
    iglCurrMarkerOldLisItem = highlighted = 0;
    // The list covers the place of the marker menu, so the menu is hidden first and shown again
    // after the list is open, which puts it on top.
    const KtxStatus result = fe_Chain(
        [db] { return fe_HideMarkerMenuWin(db); },
        [] { return openAtItsPlace(&MarkerOldListWD, MarkerOldListInfo); },
        [] { return openAtItsPlace(&RTMOldListHelpWD, RTMOldListHelpInfo); }, [db] { return fe_ShowMarkerMenuWin(db); },
        [] { return printPage(); });
    return result;
}

// The names and the row stay loaded after closing; only the highlight is reset, so the next
// opening starts without focus.
KtxStatus fe_CloseMarkerOldListWin(FrontEndDBase*)
{
    if (!bglMarkerOldListWinOpen()) {
        return KTX_SUCCESS;
    }
    highlighted = 0;
    return fe_Chain([] { return closeIfShown(&RTMOldListHelpWD); }, [] { return closeIfShown(&MarkerOldListWD); });
}

// The card is tested first, so that a missing card gets its own warning instead of the one for no
// groups. The focus starts at row 0 of whichever page is loaded, which need not be the first.
KtxStatus fe_GetIntoMarkerOldListWin(FrontEndDBase* db)
{
    if (!cardPresent()) {
        return fe_SetAlarmToShow(FE_WARNING_NO_CARD);
    }
    if (!bglMarkerOldListWinOpen() || names.count == 0) {
        return fe_SetAlarmToShow(FE_WARNING_NO_GROUPS);
    }
    db->optEvent.dialogId = FE_DIALOG_MARKER_OLD;
    iglCurrMarkerOldLisItem = 0;
    return fe_Chain([db] { return fe_HideMarkerMenuWin(db); }, [] { return redrawItem(1); });
}

// Up from row 0 goes to the last row of the previous page, and down from the last row to the first
// of the next. The zoom keys turn a page from any row and land on row 0.
KtxStatus fe_MoveOptOnMarkerOldListWin(FrontEndDBase*, FeOptEvent* option)
{
    switch (option->direction) {
    case kUp:
        if (iglCurrMarkerOldLisItem == 0) {
            return turnPage(CFA_BACKWARD, true);
        }
        break;
    case kDown:
        if (iglCurrMarkerOldLisItem >= names.count - 1) {
            return turnPage(CFA_FORWARD, false);
        }
        break;
    case kZoomIn: return turnPage(CFA_FORWARD, false);
    case kZoomOut: return turnPage(CFA_BACKWARD, false);
    default: return KTX_SUCCESS;
    }
    // Only moves that stay on the page get here. The old row is drawn plain without a refresh, and
    // redrawItem then shows both rows in one step.
    const int32_t old = iglCurrMarkerOldLisItem;
    iglCurrMarkerOldLisItem += option->direction == kUp ? -1 : 1;
    return fe_Chain([old] { return printRow(old, 0); }, [] { return redrawItem(1); });
}

// The row takes the parent colours to show that the focus has passed to the confirmation window
// while this row remains the chosen one.
KtxStatus fe_SelectOptOnMarkerOldListWin(FrontEndDBase* db, FeOptEvent*)
{
    return fe_Chain([] { return redrawItem(2); },
                    [db] { return fe_OpenGotoConfirmWin(db, FE_CONFIRM_MARKER_GROUPS); });
}

// The dialog goes back to the marker menu before the window test, so control returns there even
// when the list is already closed.
KtxStatus fe_LeaveOptOnMarkerOldListWin(FrontEndDBase* db, FeOptEvent*)
{
    db->optEvent.dialogId = FE_DIALOG_MARKER_MENU;
    if (!bglMarkerOldListWinOpen()) {
        return KTX_SUCCESS;
    }
    return fe_Chain([] { return redrawItem(0); }, [db] { return fe_ShowMarkerMenuWin(db); });
}

// Deletes nothing itself: it raises the question, and the file is removed by
// fe_DeleteOnMarkerOldListWin.
KtxStatus fe_ClearOptOnMarkerOldListWin(FrontEndDBase*)
{
    return fe_SetAlarmToShow(cardPresent() ? FE_QUESTION_DELETE_GROUP : FE_WARNING_NO_CARD);
}

// Asks first only when there are current markers to lose; with none the recall starts at once.
KtxStatus fe_RecallSelectedMarkerGroup(FrontEndDBase* db)
{
    return markerCount() > 0 ? fe_SetAlarmToShow(FE_QUESTION_REPLACE_MARKERS) : fe_RecallOnMarkerOldListWin(db);
}

KtxStatus fe_RecallOnMarkerOldListWin(FrontEndDBase* db)
{
    // Copied before the windows close, so the name no longer depends on the list's state.
    const std::string file = fileOf(fe_SelectedMarkerGroup());
    char directory[CFA_PATH_CHARS] = {};
    // Markers are drawn by exclusive or, so this drawing erases the old ones. It has to come
    // before the recall replaces them, or their pictures would stay on the chart.
    KtxStatus result = fe_Chain([db] { return closeAll(db); }, [db] { return drawMarkers(db); },
                                [&] { return markersDirectory(directory); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus recalled = bkm_Recall(BKM_ITEM_MARKERS, directory, file.c_str());
    if (recalled == KTX_SUCCESS) {
        // The marker info holds the home marker's handle, which belongs to the replaced group. The
        // route's links to old markers are dropped next for the same reason, before the settings
        // are backed up.
        fe_MarkerInfoInit(fe_markerinfo::of(db));
        result = fe_Chain([db] { return fe_RedrawRouteOnMarkerCurrentListWin(db); },
                          [] { return fd_FlashBackup(fe_marker::kBackupSettings); });
    } else {
        result = ktx_IsFatal(recalled) ? recalled : warnOf(recalled);
    }
    // Draws what the store now holds. This also follows a recall that failed without a fatal
    // result, since the markers were erased above.
    return fe_Chain([result] { return result; }, [db] { return drawMarkers(db); });
}

// Only the file goes; the current markers are not touched, so nothing is erased or drawn again on
// the chart. A failure that is not fatal becomes a warning, and the alarm manager then runs in
// either case.
KtxStatus fe_DeleteOnMarkerOldListWin(FrontEndDBase* db)
{
    const std::string file = fileOf(fe_SelectedMarkerGroup());
    char directory[CFA_PATH_CHARS] = {};
    KtxStatus result = fe_Chain([db] { return closeAll(db); }, [&] { return markersDirectory(directory); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    const KtxStatus deleted = bkm_Delete(0, directory, file.c_str());
    if (ktx_IsFatal(deleted)) {
        return deleted;
    }
    return fe_Chain([deleted] { return deleted == KTX_SUCCESS ? KTX_SUCCESS : warnOf(deleted); },
                    [] { return fe_AlarmManager(); });
}
