// Opening and closing the daily-log window, and stepping into it from the
// log sub-menu and back.
#include "frontend/info/fe_info_status.h"
#include "frontend/info/wm_dailylog.h"

#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

using namespace wm_dailylog;

constexpr int32_t kUp = 1;
constexpr int32_t kCodeMiles = 18, kCodeMph = 21, kCodeFeet = 69;
constexpr int32_t kCodeKilometres = 17, kCodeKmh = 20, kCodeMetres = 15;

// The average and top speed columns share the same speed unit.
KtxStatus unitLabels(int32_t distance, int32_t speed, int32_t height)
{
    return fe_Chain([&] { return WN_TLSetTextCode(&DailyLogWD, kDistanceLabel, distance, &scrfull); },
                    [&] { return WN_TLSetTextCode(&DailyLogWD, kAverageLabel, speed, &scrfull); },
                    [&] { return WN_TLSetTextCode(&DailyLogWD, kTopLabel, speed, &scrfull); },
                    [&] { return WN_TLSetTextCode(&DailyLogWD, kElevationLabel, height, &scrfull); });
}

} // namespace

KtxStatus wm_OpenDailyLogWindow(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    const int32_t unit = fe_GetCurrentDistUnit(db);
    KtxStatus result = KTX_SUCCESS;
    // Odd units select miles, mph and feet, even ones kilometres, km/h and metres. Any other value
    // leaves the labels as they are.
    if (unit == 1 || unit == 3) {
        result = unitLabels(kCodeMiles, kCodeMph, kCodeFeet);
    } else if (unit == 2 || unit == 4) {
        result = unitLabels(kCodeKilometres, kCodeKmh, kCodeMetres);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    // The title's texts over its panel.
    WinTransparency transparent{1, 0};
    // Transparency is set before anything is drawn in the title area. The forced update fills the
    // fields whether or not the record has changed, and the window opens last, already complete.
    return fe_Chain([&] { return WN_DASetTransparency(&DailyLogWD, kTitleArea, &transparent); },
                    [] { return wm_DrawDailyLogIcons(); }, [db] { return wm_UpdateDailyLogWindow(db, 1); },
                    [] { return fe_WD_OpenWin(&DailyLogWD, DailyLogInfo.windowInit->x, DailyLogInfo.windowInit->y); });
}

// Closes at the same descriptor position that was used for opening. The database argument is not
// read, so null does no harm here.
KtxStatus wm_CloseDailyLogWindow(FrontEndDBase*)
{
    return fe_WD_CloseWin(&DailyLogWD, DailyLogInfo.windowInit->x, DailyLogInfo.windowInit->y);
}

KtxStatus fe_GetIntoDailyLogDialog(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Set before the forced redraw, since the title's highlight depends on the current dialog. It
    // stays changed even if hiding a menu fails.
    db->optEvent.dialogId = FE_DIALOG_DAILY_LOG;
    return fe_Chain([] { return WN_WinHide(&LogSubMenuWD, &scrfull); },
                    [] { return WN_WinHide(&LogMenuWD, &scrfull); },
                    [db] { return wm_UpdateDailyLogWindow(db, 1); });
}

// Reverses fe_GetIntoDailyLogDialog: the main log menu is shown before its sub-menu, the opposite
// of the hiding order, and the forced redraw then takes the highlight off the title. The option
// argument is not used.
KtxStatus fe_LeaveOptOnDailyLogDialog(FrontEndDBase* db, FeOptEvent*)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->optEvent.dialogId = FE_DIALOG_LOG_SUB_MENU;
    return fe_Chain([] { return WN_WinShow(&LogMenuWD, &scrfull); },
                    [] { return WN_WinShow(&LogSubMenuWD, &scrfull); },
                    [db] { return wm_UpdateDailyLogWindow(db, 1); });
}

KtxStatus fe_MoveOptOnDailyLogDialog(FrontEndDBase* db, FeOptEvent* option)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // Without an option event, the direction comes from the one stored in the database.
    const int32_t direction = option ? option->direction : db->optEvent.direction;
    return direction == kUp ? fe_LeaveOptOnDailyLogDialog(db, option) : KTX_SUCCESS;
}
