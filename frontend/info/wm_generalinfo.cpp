// The general information page opened, updated and closed: the update's
// steps in their order (date and time, coordinates, variation, the time
// reference, the texts, the tide curve, sun and moon).
#include "frontend/info/wm_generalinfo_internal.h"

#include "frontend/info/fe_navwin.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"
#include "frontend/tides/tca.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace wm_ginfo {
namespace {

// Runs the general information page through opening, updates and closing. Opening prepares and
// opens the window, sets Shown and makes the first update; later updates do nothing unless Shown
// is set. An update first settles the date and time into the shared feDateValue, feTimeValue,
// utDateValue and utTimeValue, because the texts, the tide curve and the sun and moon steps depend
// on them. FirstTime and BeginDate mark the first update after an opening, and closing resets the
// graph, the station records and the widgets drawn into.
constexpr int32_t kDialogSetDate = 43;
constexpr int32_t kSetDateOfThisPage = 1;
constexpr int32_t kMarkFont = 3;
constexpr const char* kNoTime = "--:--:--";
constexpr const char* kNoDate = "-------";

bool fatal(KtxStatus result) { return ktx_IsFatal(result); }
// A bad value's status from the toolkit is accepted.
KtxStatus accepted(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

KtxStatus showNumber(WD* window, int32_t field, double number)
{
    WinValue value{.number = number};
    return accepted(WN_UFUpdate(window, field, &value, &scrfull));
}

KtxStatus showBad(WD* window, int32_t field) { return accepted(WN_UFBadValue(window, field, &scrfull)); }

// Clears the old text first, then prints with transparency switched on for this one string and off
// again after it.
KtxStatus printText(WD* window, int32_t area, const char* text)
{
    FontSpec font{kTextFont, 1, 1, {0, 0}, 0};
    WinTransparency on{1, 0}, off{0, 0};
    return fe_Chain([&] { return WN_TAClearAll(window, area, &scrfull); },
                    [&] { return WN_TASetTransparency(window, area, &on); },
                    [&] { return WN_TAPrintString(window, area, &font, 0, 2, text, &scrfull); },
                    [&] { return WN_TASetTransparency(window, area, &off); });
}

// Step 2: the date and time, the set-date request; true when the date is
// one of the data's years.
bool dateAndTime(FrontEndDBase* db)
{
    double date = 0.0;
    wm_FETimeDate(db, &date, &feTimeValue);
    // The set-date window is asked for only when neither the receiver nor an earlier update has a
    // date. BeginDate is cleared at the end of an update, so the request is not repeated at each
    // refresh.
    if (date == 0.0 && feDateValue == 0.0 && BeginDate) {
        db->event = EV_ACTION;
        db->optEvent.dialogId = kDialogSetDate;
        db->optEvent.itemKind = kSetDateOfThisPage;
    } else if (date != 0.0) {
        // A missing date leaves the last known one in place, while feTimeValue has already been
        // overwritten above.
        feDateValue = date;
    }
    const int32_t year = YearOf(feDateValue);
    // The conversions also fill utDateValue and utTimeValue. They run left to right and stop at
    // the first failure, so both values can be relied on only when this returns true.
    return feDateValue != 0.0 && ut_ftodate(feDateValue, &utDateValue) == 1 &&
           ut_ftotime(feTimeValue, &utTimeValue) == 1 && year >= kFirstYear && year <= kLastDataYear;
}

// Step 6: the time and date texts, dashes without a date or receiver input.
KtxStatus texts(WD* window, FrontEndDBase* db)
{
    const int32_t year = YearOf(feDateValue);
    // Years 51 to 69 still get their texts here although dateAndTime returns false for them, which
    // leaves out the tide curve and the sun and moon.
    if (year < kFirstYear || year > kLastShownYear || db->inputStatus == FE_INPUT_LOST) {
        return fe_Chain([window] { return printText(window, kTimeArea, kNoTime); },
                        [window] { return printText(window, kDateArea, kNoDate); });
    }
    char text[16];
    KtxStatus result = KTX_SUCCESS;
    if (db->gpsTimeValid || feDateValue != 0.0) {
        TimeText(feTimeValue, text);
        result = printText(window, kTimeArea, text);
        db->gpsTimeValid = 0;
    }
    if (!fatal(result) && (db->gpsDateValid || feDateValue != 0.0)) {
        DateText(feDateValue, text);
        result = printText(window, kDateArea, text);
    }
    return result;
}

KtxStatus update(FrontEndDBase* db)
{
    WD* window = &GInfoWD;
    KtxStatus result = WN_WinRefresh(window, 0, &scrfull);
    if (fatal(result)) {
        return result;
    }
    const bool dateValid = dateAndTime(db);
    const bool local = pc_GetInt(db->settings, PC_TIME_REFERENCE) == PCONST_ON;
    // The window is refreshed last, after the steps that change its widgets.
    result = fe_Chain(
        [db] { return wm_RefreshLatLon(db); },
        [&] {
            return db->magVariation.valid == 1 ? showNumber(window, kVariationField, db->magVariation.value)
                                               : showBad(window, kVariationField);
        },
        [&] {
            return WN_LLSetLangCode(window, kTimeReferenceLabel, local ? kTextLocalTime : kTextGmt, &scrfull);
        },
        [&] { return texts(window, db); },
        [&] { return dateValid && TideStationCount(db) >= 1 ? TideCurve(db, window) : KTX_SUCCESS; },
        [&] { return dateValid ? SunAndMoon(db, window) : KTX_SUCCESS; },
        [window] { return WN_WinRefresh(window, WIN_REFRESH_AT_ONCE, &scrfull); });
    // Cleared after the chain because wm_RefreshLatLon reads FirstTime inside it.
    FirstTime = 0;
    BeginDate = 0;
    return result;
}

} // namespace
} // namespace wm_ginfo

using namespace wm_ginfo;

KtxStatus wm_RefreshLatLon(FrontEndDBase* db)
{
    const FeCoordinateRows rows{kLatitudeField, kLongitudeField, kLatitudeMark, kLongitudeMark, kMarkFont};
    // FirstTime is passed on so that the first drawing after an opening can be told from a later
    // refresh.
    return Shown ? fe_RefreshCoordinateRows(&GInfoWD, db, rows, FirstTime != 0) : KTX_SUCCESS;
}

KtxStatus wm_UpdateGeneralInfo(FrontEndDBase* db, int32_t) { return Shown ? update(db) : KTX_SUCCESS; }

KtxStatus wm_OpenGeneralInfo(FrontEndDBase* db)
{
    WD* window = &GInfoWD;
    db->currentWindowId = FE_WIN_GENERAL_INFO;
    BeginDate = 1;
    ClosestTide[0].state = ClosestTide[1].state = kNone;
    FirstTime = 1;
    // Showing the page draws its widgets afresh: what is drawn into them
    // comes after.
    KtxStatus result = fe_Chain([window] { return fe_PrepareNavPage(window); },
                                [window] { return fe_WD_OpenWin(window, 0, 0); },
                                [window] { return showBad(window, kVariationField); });
    // Must be set before update, whose coordinate step goes through wm_RefreshLatLon and would
    // draw nothing without it.
    Shown = !fatal(result);
    if (Shown) {
        result = update(db);
    }
    // With no station counted, update skips TideCurve, so the warning is raised here, once per
    // opening.
    if (!fatal(result) && TideStationCount(db) < 1) {
        result = fe_SetAlarmToShow(kWarningNoTide);
    }
    // Needed for the paths on which update was not called or returned before clearing it.
    FirstTime = 0;
    return result;
}

KtxStatus wm_CloseGeneralInfo(FrontEndDBase* db)
{
    // The graph and the station records are reset even when the page never opened; the widgets are
    // touched only if it was shown.
    KtxStatus result = wm_ResetValGraph();
    for (ClosestTideEntry& entry : ClosestTide) {
        entry.state = kNone;
        entry.portCode = 0;
        entry.x = entry.y = 0;
        entry.weight = 0.0;
    }
    db->previousWindowId = FE_WIN_GENERAL_INFO;
    db->currentWindowId = FE_WIN_NONE;
    if (!Shown) {
        return result;
    }
    Shown = false;
    // No curve is shown any more: a reopening without one shows no "Now".
    GraphPresent = 0;
    // The status of the graph reset heads the chain, so a failure there is not lost.
    return fe_Chain([&result] { return result; }, [] { return WN_DAClearAll(&GInfoWD, kCurveArea, &scrfull); },
                    [] { return WN_LLSetLangCode(&GInfoWD, kNowLabel, kTextBlank, &scrfull); },
                    [] { return fe_WD_CloseWin(&GInfoWD, -1, -1); });
}
