// The keys of the tide and current windows: up and down step the day, left
// and right move the cursor, select opens the set-date window.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"

#include "platform/ut_date.h"
#include "ui/wgl_screen.h"

namespace {

using namespace tca;

constexpr int32_t kUp = 1, kDown = 2, kLeft = 3, kRight = 4;
constexpr int32_t kSetDateItem = 2;

// The station's date moved by a day, from 1 January 2000 to 31 December
// 2050; past either end it stays and the window is left as it is.
KtxStatus stepDay(FrontEndDBase* db, int32_t days)
{
    const int32_t date = tca_STATION_GetDate();
    PackedDate valid = 0;
    if (ut_ftodate(static_cast<double>(date), &valid) != 1) {
        return TCA_ERR_VALUE;
    }
    double next = date;
    fe_ApplyDaysToDate(&next, days);
    // Before 1 January 2000 (31 December 1999) or after 31 December 2050.
    if (YearOf(static_cast<int32_t>(next)) > kLastYear) {
        return KTX_SUCCESS;
    }
    tca_STATION_SetDate(static_cast<int32_t>(next));
    return tca_UpdateTideOrCurrent(db);
}

} // namespace

KtxStatus tca_NextDayTideCurrentEvent(FrontEndDBase* db) { return stepDay(db, 1); }

KtxStatus tca_PrevDayTideCurrentEvent(FrontEndDBase* db) { return stepDay(db, -1); }

KtxStatus tca_OperateOnTidePrediction(FrontEndDBase* db)
{
    WD* window = nullptr;
    GraphImage* graph = nullptr;
    switch (db->optEvent.direction) {
    case kUp: return tca_NextDayTideCurrentEvent(db);
    case kDown: return tca_PrevDayTideCurrentEvent(db);
    case kLeft:
    case kRight: {
        const KtxStatus found = tca_GetCurrGraphStructs(&window, &graph);
        if (ktx_IsFatal(found)) {
            return found;
        }
        const int32_t move = db->optEvent.direction == kLeft ? TCA_CURSOR_LEFT : TCA_CURSOR_RIGHT;
        return fe_Chain([&] { return tca_MoveCursor(db, window, &scrfull, graph, move); },
                        [&] { return fe_RefreshWindow(window); });
    }
    default:
        // The paging keys have no use here.
        return KTX_SUCCESS;
    }
}

KtxStatus tca_ProcessDialogEvent(FrontEndDBase* db)
{
    db->optEvent.previousId = db->optEvent.dialogId;
    db->optEvent.dialogId = kDialogSetDate;
    db->optEvent.itemKind = kSetDateItem;
    db->optEvent.itemIndex = 0;
    db->optEvent.itemCount = 0;
    return tca_OpenSetDateWindow(db, 0);
}
