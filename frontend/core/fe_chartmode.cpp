// The chart mode: fitted to the first chart when the charts change, or
// chosen by the user in the chart-mode window when the chart holds both
// kinds; the new-chart event, which closes what the change makes stale and
// finds a view that fits the loaded charts.
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_lcdset.h"
#include "frontend/core/fe_dialog_calls.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_redraw.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_tables.h"
#include "frontend/core/fe_utils.h"
#include "frontend/core/fe_windows.h"
#include "frontend/core/fe_status_edition.h"

#include "chart/ch2_choose.h"
#include "chart/ch2_record.h"
#include "chart/cha.h"
#include "chart/chart_neighbours.h"
#include "chart/drch.h"
#include "chart/plot/pl_marks.h"
#include "chart/popup/chart_popups.h"
#include "chart/popup/obj_info.h"
#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/wn_api.h"

#include <cmath>

// Keeps db->chartMode in step with the loaded charts and clears away what a change of charts makes
// stale. fe_ProcessNewChartEvent has the first chart classed as fitting, misfitting or open to
// choice, fe_ApplyNewChartModeStatus runs the matching handler, and fe_ChooseCorrectView then
// looks for a view and draws it. The handlers steer by db->status, db->previousStatus and
// db->optEvent, so the order in which these are saved, changed and restored matters. Steps are
// chained on ktx_IsFatal: a fatal result ends the sequence, while other results let it go on.
int32_t ChartModeWinCreated = 0;

namespace {

// The first kind goes with sea mode and the second with land mode; a chart of both kinds leaves
// the choice to the user.
constexpr int32_t kTypeFirstKind = 1;
constexpr int32_t kTypeSecondKind = 2;
constexpr int32_t kTypeBothKinds = 3;
constexpr int32_t kTypeUnread = 0;
// The mode is judged from this one slot, the first of its family; charts in later slots have no
// say.
constexpr int32_t kFirstChartSlot = CHA_FAMILY_CHART * CHA_CHARTS;

constexpr int32_t kWindowX = 30;
constexpr int32_t kWindowY = 120;
// The chart-mode icon: image (mode - 1) of bitmap table 10 in a 32 x 48
// frame.
constexpr uint8_t kIconTable = 10;
constexpr int32_t kIconWidth = 32;
constexpr int32_t kIconHeight = 48;
constexpr int32_t kCalibModeLabel = 1;
constexpr int32_t kTextCar = 191;

constexpr int32_t kRangeMode = 4;
constexpr int32_t kPan = 2;
constexpr double kRangeTolerance = 0.001;
constexpr int32_t kWinGeneralInfo = 17;
constexpr int32_t kWinNone = 1;
constexpr int32_t kPopupFirst = 0;
constexpr int32_t kPopupLast = 15;
constexpr int32_t kReturnToPhotoList = 1;
// Item words of dialog 14 after a chart-mode flip.
constexpr int32_t kDialog14 = 14;
constexpr int32_t kDialogGuideDetails = 99;

// Goes back one level only. Afterwards previousStatus is itself the dialog status, so a second
// call without a new save in between would put the dialog status back.
void restorePreviousStatus(FrontEndDBase* db)
{
    db->status = db->previousStatus;
    db->previousStatus = FE_ST_DIALOG;
}

void setItems(FrontEndDBase* db, int32_t kind, int32_t index, int32_t count)
{
    db->optEvent.itemKind = kind;
    db->optEvent.itemIndex = index;
    db->optEvent.itemCount = count;
}

// The leaves of the dialogs that a chart change closes besides the goto
// set: markers, the port guide and pilot book, the other services.
KtxStatus leaveServiceDialog(FrontEndDBase* db, int32_t id)
{
    switch (id) {
    case FE_DIALOG_NEW_MARKER:
    case FE_DIALOG_EDIT_MARKER:
        return fe_ProcessMarkerLeaveEvent(db);
    case 88:
    case 89:
    case 91:
    case 98:
        return psg_CloseRIDUDAMenu(db);
    case 90:
    case 92:
        return psg_ProcessLeaveRIDUDAMenu(db);
    case 93:
        return psg_ProcLeaveEvOnPhoto(db);
    case 95:
    case 97:
        return psg_PilotSubDlgProcessLeave(db);
    case 100:
        return fe_OtherServNoCFEvent(db, &db->optEvent);
    // Ids with nothing to leave here count as success, so callers may pass whatever dialog id is
    // current.
    default:
        return KTX_SUCCESS;
    }
}

// The port guide's details go with the guide under them: the chart gets
// its whole area back and the status the guide was opened from.
KtxStatus leaveGuideDetails(FrontEndDBase* db)
{
    // The detail goes first because the guide lies under it; if that close is fatal, the guide is
    // not touched.
    const KtxStatus result = psg_CloseDetail(db, 0);
    return ktx_IsFatal(result) ? result : psg_CloseRIDUDAMenu(db);
}

// A new chart set that fits the mode: the dialogs that show chart data are
// left.
KtxStatus leaveDialogForFittingCharts(FrontEndDBase* db)
{
    const int32_t id = db->optEvent.dialogId;
    switch (id) {
    case 9:
        return fe_GNProcessLeaveEvent(db);
    case 40:
        return fe_ProcessLeavePortServEvent(db);
    case 43: {
        const KtxStatus result = tca_ProcessLeaveSetDateEvent(db);
        // Dialog 43 normally takes two leaves, its own and then the tide and current one. The
        // second is skipped when previousId is kReturnToPhotoList.
        if (ktx_IsFatal(result) || db->optEvent.previousId == kReturnToPhotoList) {
            return result;
        }
        return tca_ProcessLeaveTideCurrentEvent(db);
    }
    case 41:
    case 42:
        return tca_ProcessLeaveTideCurrentEvent(db);
    case kDialogGuideDetails:
        return leaveGuideDetails(db);
    default:
        return leaveServiceDialog(db, id);
    }
}

// Flips the mode, leaves the dialogs tied to the old one and then draws the new icon. Outside
// dialog status only the flip and the icon are needed.
KtxStatus modeMisfits(FrontEndDBase* db)
{
    KtxStatus result = fe_ChangeChartModeFlag(db);
    if (ktx_IsFatal(result) || db->status != FE_ST_DIALOG) {
        return ktx_IsFatal(result) ? result : fe_SetChartModeStatus(db);
    }
    // Kept in a local because the tests after the leave calls need the dialog that was open on
    // entry, whatever those calls do to optEvent.
    const int32_t id = db->optEvent.dialogId;
    result = fe_DisableItemSelection(db);
    if (!ktx_IsFatal(result)) {
        if (id == 6 || id == 8) {
            result = fe_GotoProcessLeaveEvent(db, &db->optEvent, 1);
        } else if (id == FE_DIALOG_NEW_MARKER || id == FE_DIALOG_EDIT_MARKER) {
            result = fe_ProcessMarkerLeaveEvent(db);
        } else if (id == FE_DIALOG_LOAD_CHART) {
            result = wm_LDCHA_Close(db);
        }
    }
    if (!ktx_IsFatal(result)) {
        result = fe_SetChartModeStatus(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (id == 6 || id == 8) {
        // The goto menu opens again over the status the leave gave back.
        if (db->status != FE_ST_DIALOG) {
            // If the leave gave back navigation status, for example, that becomes previousStatus
            // again, so leaving the reopened menu can return to it.
            db->previousStatus = db->status;
            db->status = FE_ST_DIALOG;
        }
        db->optEvent.dialogId = FE_DIALOG_GOTO_MENU;
        setItems(db, FE_ITEMS_LIST, 0, 2);
        return fe_OpenDialogGotoMenu(db);
    }
    if (id == kDialog14) {
        setItems(db, 1, 0, 0);
    }
    return result;
}

// Clears the contrast submenu and any open dialog away before the mode window takes over the
// dialog status.
KtxStatus askMode(FrontEndDBase* db)
{
    int32_t closed = 0;
    KtxStatus result = fd_CloseContrastNotSubMenu(db, &closed);
    if (!ktx_IsFatal(result) && db->status == FE_ST_DIALOG) {
        result = fe_CloseDialogForChartEvent(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The old dialog has to be left before this save. fe_ProcessLeaveSetChartModeEvent restores
    // the value stored here and accepts only plan or navigation status; a saved dialog status
    // would end in FE_ERR_DIALOG_ID.
    db->previousStatus = db->status;
    db->status = FE_ST_DIALOG;
    return fe_OpenSetChartModeWindow(db);
}

KtxStatus modeFits(FrontEndDBase* db)
{
    const int32_t id = db->optEvent.dialogId;
    KtxStatus result = KTX_SUCCESS;
    // Once the charts fit there is nothing left to ask, so the mode window is closed, the icon
    // redrawn and the status from before the question restored. None of the later closing steps
    // apply then.
    if (id == FE_DIALOG_CHART_MODE || db->optEvent.previousId == FE_DIALOG_CHART_MODE) {
        result = fe_CloseSetChartModeWindow(db);
        if (!ktx_IsFatal(result)) {
            result = fe_SetChartModeStatus(db);
        }
        if (!ktx_IsFatal(result)) {
            restorePreviousStatus(db);
        }
        return result;
    }
    if (id == FE_DIALOG_LOAD_CONFIRM) {
        result = fe_LodiChartAbort(db);
    } else if (id == FE_DIALOG_LOAD_CHART) {
        result = wm_LDCHA_Close(db);
        if (!ktx_IsFatal(result)) {
            restorePreviousStatus(db);
        }
    } else if (db->currentWindowId == kWinGeneralInfo) {
        result = wm_CloseGeneralInfo(db);
        // Cleared even when the close fails, whereas the earlier navigation window is opened again
        // only after a close that was not fatal.
        db->currentWindowId = kWinNone;
        if (!ktx_IsFatal(result)) {
            result = fe_OpenCurrentNavWindow(db, db->previousWindowId);
        }
    }
    // The load-chart branch may already have restored a status other than dialog, in which case no
    // dialog remains to be left.
    if (ktx_IsFatal(result) || db->status != FE_ST_DIALOG) {
        return result;
    }
    int32_t contrastWasOpen = 0;
    // The contrast submenu is closed before the dialog under it is left, and contrastWasOpen
    // remembers to open it again at the end.
    result = fd_CloseContrastNotSubMenu(db, &contrastWasOpen);
    if (!ktx_IsFatal(result)) {
        result = leaveDialogForFittingCharts(db);
    }
    if (!ktx_IsFatal(result) && contrastWasOpen) {
        result = fe_LCDSET_Open();
    }
    return result;
}

} // namespace

// Follows db->chartRange: fe_ChooseCorrectView recomputes it whenever it takes over a new range.
int32_t fe_ChartZoomLevel = 0;

// ---- The mode and its fit ----

KtxStatus fe_ReadFirstChartType(int32_t* type)
{
    // With no chart loaded the first kind is reported, so fe_CheckChartType settles on sea mode
    // and asks nothing.
    if (fe_GetNumLoadedCharts() <= 0) {
        *type = kTypeFirstKind;
        return KTX_SUCCESS;
    }
    int32_t kind = kTypeUnread;
    // A chart whose type cannot be read (an unknown type byte included)
    // counts as unread: a card file never halts the device.
    *type = ch2_GetChartType(kFirstChartSlot, &kind) == KTX_SUCCESS ? kind : kTypeUnread;
    return KTX_SUCCESS;
}

// Returns 0 when the type alone cannot settle the mode. Anything but the first kind or both kinds
// gives land, so an unread type does too.
int32_t fe_ChartModeForType(int32_t type)
{
    if (type == kTypeBothKinds) {
        return 0;
    }
    return type == kTypeFirstKind ? FE_CHART_MODE_SEA : FE_CHART_MODE_LAND;
}

int32_t fe_ChartModeStatusFor(int32_t mode, int32_t type)
{
    if (type == kTypeBothKinds) {
        return FE_CHART_MODE_ASK;
    }
    // Only a clear contradiction misfits: sea mode with type 2, or land mode with type 1. An
    // unread type (0) fits either mode, so an unreadable chart never flips the mode or closes
    // dialogs as a misfit.
    const bool misfits = (mode == FE_CHART_MODE_SEA && type == kTypeSecondKind) ||
                         (mode == FE_CHART_MODE_LAND && type == kTypeFirstKind);
    return misfits ? FE_CHART_MODE_MISFITS : FE_CHART_MODE_FITS;
}

// Sets the mode when the first chart settles it. For a chart of both kinds it sets ask to 1 and
// leaves db->chartMode as it was.
KtxStatus fe_CheckChartType(FrontEndDBase* db, int32_t* ask)
{
    int32_t type = kTypeFirstKind;
    const KtxStatus result = fe_ReadFirstChartType(&type);
    if (ktx_IsFatal(result)) {
        return result;
    }
    const int32_t mode = fe_ChartModeForType(type);
    *ask = mode == 0 ? 1 : 0;
    if (mode != 0) {
        db->chartMode = mode;
    }
    return result;
}

KtxStatus fe_GetChartModeStatus(FrontEndDBase* db, int32_t* status)
{
    // This exit must come before the type is read: with no charts fe_ReadFirstChartType reports
    // the first kind, and land mode would then count as a misfit and be flipped.
    if (fe_GetNumLoadedCharts() <= 0) {
        *status = FE_CHART_MODE_FITS;
        return KTX_SUCCESS;
    }
    int32_t type = kTypeFirstKind;
    const KtxStatus result = fe_ReadFirstChartType(&type);
    if (!ktx_IsFatal(result)) {
        *status = fe_ChartModeStatusFor(db->chartMode, type);
    }
    return result;
}

// A two-way flip in which any value other than sea becomes sea, so the result is one of the two
// modes even if the old value was neither.
KtxStatus fe_ChangeChartModeFlag(FrontEndDBase* db)
{
    db->chartMode = db->chartMode == FE_CHART_MODE_SEA ? FE_CHART_MODE_LAND : FE_CHART_MODE_SEA;
    return KTX_SUCCESS;
}

KtxStatus fe_SetChartModeStatus(FrontEndDBase* db)
{
    const bool sea = db->chartMode == FE_CHART_MODE_SEA;
    KtxStatus result = fd_SetupConfiguration(db);
    // A mode without an image of its own is refused, never read past the
    // table.
    const int64_t image = int64_t{db->chartMode} - FE_CHART_MODE_SEA;
    // Sea mode gives image 0. The subtraction runs in 64 bits so that no chartMode value can
    // overflow it, and a refused mode skips the icon and the label because both test result.
    if (!ktx_IsFatal(result) && (image < 0 || image >= FE_CHART_MODE_IMAGES)) {
        result = FE_ERR_CHART_MODE;
    }
    // The icon's place is filled first: a filled rectangle drawn after the
    // bitmap would hide it.
    if (!ktx_IsFatal(result)) {
        WglRect place{0, 0, kIconWidth, kIconHeight};
        result = WN_DADrawRectangle(&NavaidRoadWD, 0, &place, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        DaBitmap icon{kIconTable, static_cast<uint8_t>(image), 1, 1};
        result = WN_DADrawBitmap(&NavaidRoadWD, 0, 0, 0, &icon, &scrfull);
    }
    if (!ktx_IsFatal(result)) {
        result = WN_LLSetLangCode(&CalibDataWD, kCalibModeLabel, sea ? fe_CalibLabelChartMode1 : kTextCar, &scrfull);
    }
    return result;
}

// ---- The chart-mode window (dialog 49) ----

KtxStatus fe_OpenSetChartModeWindow(FrontEndDBase* db)
{
    // The dialog id and item words are set before the window opens, so they stay set even if
    // opening fails.
    db->optEvent.dialogId = FE_DIALOG_CHART_MODE;
    setItems(db, FE_ITEMS_CHART_MODE, 0, 1);
    KtxStatus result = fe_WD_OpenWin(&SetChartModeWD, kWindowX, kWindowY);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Set only once the window is open, so that fe_CloseSetChartModeWindow does not try to close
    // one that never appeared.
    ChartModeWinCreated = 1;
    // Element 1 stands for land and element 0 for sea. The highlighted element and db->chartMode
    // must start in agreement, because the move handler derives the mode from the element.
    result = WN_CLSetElem(&SetChartModeWD, 0, 1, &scrfull);
    db->chartMode = FE_CHART_MODE_LAND;
    return result;
}

// May be called with the window not open; it then only clears the dialog id. After a fatal close
// the created flag stays set, so a later call tries again.
KtxStatus fe_CloseSetChartModeWindow(FrontEndDBase* db)
{
    KtxStatus result = KTX_SUCCESS;
    if (ChartModeWinCreated) {
        result = fe_WD_CloseWin(&SetChartModeWD, -1, -1);
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    ChartModeWinCreated = 0;
    db->optEvent.dialogId = FE_DIALOG_NONE;
    return result;
}

KtxStatus fe_ProcessSetChartModeMovOptEvent(FrontEndDBase* db)
{
    db->event = EV_NONE;
    int32_t element = 0;
    KtxStatus result = WN_CLGetElem(&SetChartModeWD, 0, &element, &scrfull);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Steps round the two entries: from 1 (land) to 0 (sea), and from 0 back to 1. The mode
    // changes with each move, so leaving the window needs no separate confirmation.
    element = (element + 1) % 2;
    result = WN_CLSetElem(&SetChartModeWD, 0, element, &scrfull);
    db->chartMode = element == 1 ? FE_CHART_MODE_LAND : FE_CHART_MODE_SEA;
    return result;
}

KtxStatus fe_ProcessLeaveSetChartModeEvent(FrontEndDBase* db)
{
    db->event = EV_NONE;
    // The window is closed first and the icon drawn after it, from the mode that the last move
    // left in db->chartMode.
    KtxStatus result = fe_CloseSetChartModeWindow(db);
    if (!ktx_IsFatal(result)) {
        result = fe_SetChartModeStatus(db);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    restorePreviousStatus(db);
    // The view can only be chosen over plan or navigation status; anything else restored here
    // means the window was opened from a state it does not support.
    if (db->status != FE_ST_PLAN && db->status != FE_ST_NAV) {
        return FE_ERR_DIALOG_ID;
    }
    return fe_ChooseCorrectView(db, 1);
}

// ---- New charts ----

// A view taken is drawn whatever the flag says: the map context then holds
// the new view, and the ship, the cursor and the cursor's coordinates are
// read through it, so the chart under them must be that view's too.
KtxStatus fe_ChooseCorrectView(FrontEndDBase* db, int32_t)
{
    KtxStatus result = fe_CloseAlarmWindow(db);
    if (ktx_IsFatal(result)) {
        return result;
    }
    char command = 'N';
    const KtxStatus found = fe_FindNewView(db, kRangeMode, db->chartRange, kPan, 0, &command);
    if (ktx_IsFatal(found)) {
        return found;
    }
    // These three results mean that a view was taken. Any other non-fatal result skips the range
    // update and the redraw and only refreshes the overzoom status.
    if (found == FE_VIEW_OTHER_MAP || found == FE_VIEW_OTHER_ZOOM || found == KTX_SUCCESS) {
        MapContext* context = nullptr;
        fe_GetMapContext(&context, CHA_FAMILY_CHART);
        float viewRange = 0.0f;
        result = ctk2r_GetViewRange(context, &viewRange);
        if (ktx_IsFatal(result)) {
            return result;
        }
        const double range = fe_RoundActualRange(viewRange);
        // Compared with a tolerance because both are floating-point ranges: 2.0004 against 2.0
        // counts as the same, 2.5 does not. On a real change the database, the view context and
        // the zoom level must all move together.
        if (std::fabs(range - db->chartRange) > kRangeTolerance) {
            db->rangeChanged = 1;
            db->chartRange = range;
            wkCdtViewCtx.range = range;
            fe_ChartZoomLevel = drch_ConvertZoomRangeToZoomLevel(range);
        }
        result = fe_Redraw(db, kRangeMode, command, 1);
        // A first pass that returns exactly KTX_SUCCESS is repeated with the same arguments; any
        // other non-fatal result is not.
        if (result == KTX_SUCCESS) {
            result = fe_Redraw(db, kRangeMode, command, 1);
        }
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    return fd_SetOverZoomStatus();
}

KtxStatus fe_CloseDialogForChartEvent(FrontEndDBase* db)
{
    const FeDialogEntry* entry = fe_DialogEntryOf(db->optEvent.dialogId);
    // The id may have no table entry, hence the null test. An entry marked gotoSet takes
    // precedence over the switch in leaveServiceDialog.
    if (entry && entry->gotoSet) {
        return fe_GotoProcessLeaveEvent(db, &db->optEvent, 1);
    }
    if (db->optEvent.dialogId == kDialogGuideDetails) {
        return leaveGuideDetails(db);
    }
    return leaveServiceDialog(db, db->optEvent.dialogId);
}

KtxStatus fe_ApplyNewChartModeStatus(FrontEndDBase* db, int32_t status)
{
    switch (status) {
    case FE_CHART_MODE_MISFITS:
        return modeMisfits(db);
    case FE_CHART_MODE_ASK:
        return askMode(db);
    // Takes the fitting status and also any value that is not one of the other two.
    default:
        return modeFits(db);
    }
}

KtxStatus fe_ProcessNewChartEvent(FrontEndDBase* db)
{
    // The popups are closed before the arrays of entries 0 to 15 behind them are initialised
    // again.
    KtxStatus result = fe_CloseAbbrvAndPortPopups(db);
    if (!ktx_IsFatal(result)) {
        result = pl_InitializeNavaidAbbrvInfoArray(kPopupFirst, kPopupLast);
    }
    if (!ktx_IsFatal(result)) {
        result = pl_InitializePhotoInfoArray(kPopupFirst, kPopupLast);
    }
    if (!ktx_IsFatal(result) && db->batteryIconShown) {
        result = Battery_Icons_WinClose(db);
    }
    if (!ktx_IsFatal(result)) {
        result = OperationInProgress_OpenInCenter();
    }
    int32_t status = FE_CHART_MODE_FITS;
    if (!ktx_IsFatal(result)) {
        result = fe_GetChartModeStatus(db, &status);
    }
    if (!ktx_IsFatal(result)) {
        // The mode is settled before the view is chosen, because the handler may change
        // db->chartMode, the status and the open dialogs.
        result = fe_ApplyNewChartModeStatus(db, status);
    }
    if (!ktx_IsFatal(result)) {
        result = fe_ChooseCorrectView(db, REDRAW_IsPending() ? 0 : 1);
    }
    if (!ktx_IsFatal(result)) {
        result = OperationInProgress_Close();
    }
    if (!ktx_IsFatal(result)) {
        result = Details_Close();
    }
    if (!ktx_IsFatal(result)) {
        result = ObjInfo_Close();
    }
    if (!ktx_IsFatal(result)) {
        // Comes last because fe_ChooseCorrectView closed the alarm window on its way.
        result = fe_RefreshAlarmWindow();
    }
    return result;
}
