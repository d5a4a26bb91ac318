// The satellites page (navigation window 16): the fix-mode title, position,
// date and time, speed, course and GPS altitude, the column of the first
// twelve satellites with their signal-to-noise numbers and bars, and the
// sky plot.
#include "frontend/info/fe_navwin.h"

#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_dialog.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_status_calls.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/win_drawarea.h"
#include "ui/ui_status.h"
#include "ui/wn_api.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Draws the page from the shared record in a fixed order: position, speed and course, time and
// date, fix mode, altitude, satellites, and a window refresh last. Flags in the record decide
// which parts are drawn; those of the position and the satellite list are cleared once used, so
// old data is not drawn twice. Opening fills the page with placeholders, raises those flags itself
// and runs the same update, so the first view shows what the record already holds. A fatal status
// ends the work at once.
constexpr int32_t kLatitudeField = 0, kLongitudeField = 1, kDateField = 2, kAltitudeField = 5;
constexpr int32_t kAltitudeUnitLabel = 4;
constexpr int32_t kTimeArea = 0;
constexpr int32_t kTimeFont = 4;
constexpr int32_t kFields = 6;
constexpr int32_t kRowTop = 156, kRowStep = 14;
constexpr int32_t kIconX = 1, kFrameX = 19, kNumberX = 23;
constexpr int32_t kBarMaximum = 60;
constexpr double kDateEpsilon = 0.0005;
constexpr const char* kNoTime = "--:--:--";

bool fatal(KtxStatus result) { return ktx_IsFatal(result); }

// A bad value's status from the toolkit is accepted.
KtxStatus accepted(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

// The area is cleared first because the text is printed with transparency on and would otherwise
// lie over the old digits. Transparency is switched off again after the print.
KtxStatus timeText(WD* window, const char* text)
{
    FontSpec font{kTimeFont, 1, 1, {0, 0}, 0};
    WinTransparency on{1, 0}, off{0, 0};
    return fe_Chain([window] { return WN_TAClearAll(window, kTimeArea, &scrfull); },
                    [&] { return WN_TASetTransparency(window, kTimeArea, &on); },
                    [&] { return WN_TAPrintString(window, kTimeArea, &font, 0, 1, text, &scrfull); },
                    [&] { return WN_TASetTransparency(window, kTimeArea, &off); });
}

// A packed time of day whose hours, minutes and seconds are whole and in range.
bool convertible(double time)
{
    // NaN, infinities and out-of-range values are refused before the cast, which is undefined for
    // values an int32_t cannot hold.
    if (!std::isfinite(time) || time < 0.0 || time >= 240000.0) {
        return false;
    }
    const int32_t packed = static_cast<int32_t>(time);
    // 126000 fails on its minutes (1260 % 100 = 60) and 115960 on its seconds; a fraction of a
    // second is dropped, so 235959.9 passes.
    return packed / 100 % 100 < 60 && packed % 100 < 60;
}

// Each part in two places with "0" in place of the blank below 10.
void packedTimeText(double time, char text[16])
{
    // Callers check the time with convertible() first, so each part has at most two digits. 90507
    // splits into 9, 5 and 7, is padded to " 9", " 5" and " 7", and ends as "09:05:07".
    const int32_t packed = static_cast<int32_t>(time);
    char part[3][8];
    const int32_t values[3] = {packed / 10000, packed / 100 % 100, packed % 100};
    for (int i = 0; i < 3; ++i) {
        std::snprintf(part[i], sizeof part[i], "%2.0f", static_cast<double>(values[i]));
        if (part[i][0] == ' ') {
            part[i][0] = '0';
        }
    }
    std::snprintf(text, 16, "%.2s:%.2s:%.2s", part[0], part[1], part[2]);
}

// Without a fix both fields show a bad value and the valid flags stay as they are, so a flagged
// coordinate is still drawn once a fix returns. With a fix, a coordinate is drawn only if its flag
// is set, which then uses up the flag. After a fatal latitude status the longitude is skipped and
// keeps its flag.
KtxStatus showPosition(WD* window, FrontEndDBase* db)
{
    if (db->fixStatus == FE_FIX_NONE) {
        return fe_Chain([window] { return accepted(WN_UFBadValue(window, kLatitudeField, &scrfull)); },
                        [window] { return accepted(WN_UFBadValue(window, kLongitudeField, &scrfull)); });
    }
    KtxStatus result = KTX_SUCCESS;
    if (db->latitudeValid) {
        WinValue v{.number = db->latitude};
        result = accepted(WN_UFUpdate(window, kLatitudeField, &v, &scrfull));
        db->latitudeValid = 0;
    }
    if (!fatal(result) && db->longitudeValid) {
        WinValue v{.number = db->longitude};
        result = accepted(WN_UFUpdate(window, kLongitudeField, &v, &scrfull));
        db->longitudeValid = 0;
    }
    return result;
}

// A date that is not finite, or whose magnitude is ten million or more, becomes 0; this keeps the
// cast within int32_t.
int32_t packedDate(double date)
{
    return std::isfinite(date) && std::fabs(date) < 1e7 ? static_cast<int32_t>(date) : 0;
}

// The time step: its own status, 0x140000A8 for a time that does not convert.
KtxStatus showTimeAndDate(WD* window, FrontEndDBase* db)
{
    if (db->fixStatus == FE_FIX_NONE) {
        return fe_Chain([&] { return timeText(window, kNoTime); },
                        [window] { return accepted(WN_UFBadValue(window, kDateField, &scrfull)); });
    }
    // With a fix but no valid time, neither time nor date is touched and the page keeps what it
    // last showed.
    if (db->gpsTimeValid != 1) {
        return KTX_SUCCESS;
    }
    if (!convertible(db->gpsTime)) {
        return FE_SAT_TIME_UNCONVERTED;
    }
    double date = db->gpsDate, time = db->gpsTime;
    // The shift to local time can change the day as well as the time, so both come back, and the
    // new time is checked again before it is split into parts.
    if (pc_GetInt(db->settings, PC_TIME_REFERENCE) == PCONST_ON) {
        fe_TD_CalcLocalTimeAndDate(db->gpsDate, db->gpsTime, pc_GetDouble(db->settings, PC_TIME_OFFSET), &date,
                                   &time);
        if (!convertible(time)) {
            return FE_SAT_TIME_UNCONVERTED;
        }
        // When the shift moves the date to another day, the date field has to be redrawn even if
        // no new GPS date was flagged, so the flag is raised here. A stored date of zero does not
        // count as a date and raises nothing.
        if (date != db->gpsDate && std::fabs(db->gpsDate) > kDateEpsilon) {
            db->gpsDateValid = 1;
        }
    }
    char text[16];
    packedTimeText(time, text);
    KtxStatus result = timeText(window, text);
    if (!fatal(result) && db->gpsDateValid == 1) {
        WinValue v{.integer = packedDate(date)};
        result = accepted(WN_UFUpdate(window, kDateField, &v, &scrfull));
    }
    return result;
}

// The altitude is shown as bad without a fix, without a valid altitude, or when the fix mode is
// neither the character '3' nor the number 0. The character '0' is not the same as 0 and also
// gives a bad value.
KtxStatus showAltitude(WD* window, FrontEndDBase* db)
{
    const bool bad = db->fixStatus == FE_FIX_NONE || db->altitudeValid != 1 || (db->fixMode != '3' && db->fixMode != 0);
    return accepted(wu_UpdateHeight(window, fe_GetCurrentDistUnit(db), kAltitudeField, kAltitudeUnitLabel,
                                    db->altitude, WK_TEXT_LABEL, bad ? 1 : 0));
}

// Row 0 lies at y 156 and each further row 14 lower in value, so row 11 is at 156 - 154 = 2.
int32_t rowY(int32_t row) { return kRowTop - kRowStep * row; }

// A null satellite draws an empty row: number 0 prints as "--", ratio -1 prints as blanks and the
// bar is 0. For a real one the ratio is passed on unclamped, while the bar is held to 0..60, so a
// ratio of 75 gives a bar of 60.
KtxStatus drawRow(WD* window, int32_t row, const FeSatellite* satellite)
{
    const int32_t number = satellite ? satellite->prn : 0;
    const int32_t used = satellite && satellite->used ? 1 : 0;
    const int32_t ratio = satellite ? satellite->snr : -1;
    const int32_t bar = satellite ? std::clamp(satellite->snr, 0, kBarMaximum) : 0;
    return fe_Chain([&] { return fe_SUB_DrawSatellitesIcon(window, kIconX, rowY(row), number, used); },
                    [&] { return fe_SUB_DrawSnrValueContainer(window, kFrameX, rowY(row) - 1); },
                    [&] { return fe_SUB_PrintSnrValue(window, kNumberX, rowY(row), ratio, used); },
                    [&] {
                        // A clamped bar is still a drawn bar, so that status is turned into
                        // success and does not become the page's result.
                        const KtxStatus set = WN_PBSetValue(window, row, bar, &scrfull);
                        return set == WIN_CLAMPED ? KTX_SUCCESS : set;
                    });
}

// Draws only a list marked complete, and clears the mark only after the whole drawing went
// through. A fatal status on the way leaves the mark set, so the next update draws the list again.
KtxStatus showSatellites(WD* window, FrontEndDBase* db)
{
    FeSatelliteList& list = db->satellites[1];
    if (list.complete != 1) {
        return KTX_SUCCESS;
    }
    // The clamp keeps the index inside the rows: a negative count acts as 0, and satellites beyond
    // the last row get neither a row nor an icon in the sky plot.
    const int32_t count = std::clamp(list.entries, 0, FE_SAT_ROWS);
    WglRect column{21, 56, 16, 100};
    KtxStatus result = WN_DAClearArea(window, FE_SAT_AREA, &column, &scrfull);
    for (int32_t row = 0; row < FE_SAT_ROWS && !fatal(result); ++row) {
        result = drawRow(window, row, row < count ? &list.satellites[row] : nullptr);
    }
    if (!fatal(result)) {
        result = fe_SUB_DrawSatSnrLines(window);
    }
    // The plot is wiped before the circles and ticks so that icons at old positions vanish; the
    // new icons come last and lie on top.
    WglRect plot{97, 26, 126, 126};
    if (!fatal(result)) {
        result = fe_Chain([&] { return WN_DAClearArea(window, FE_SAT_AREA, &plot, &scrfull); },
                          [window] { return fe_SUB_DrawSatellitesCircles(window); },
                          [window] { return fe_SUB_DrawCardinalTicks(window); });
    }
    for (int32_t i = 0; i < count && !fatal(result); ++i) {
        const FeSatellite& s = list.satellites[i];
        int32_t x = 0, y = 0;
        fe_SUB_SkyPosition(s.elevation, s.azimuth, &x, &y);
        result = fe_SUB_DrawSatellitesIcon(window, x, y, s.prn, s.used ? 1 : 0);
    }
    if (!fatal(result)) {
        list.complete = 0;
    }
    return result;
}

} // namespace

// While the page is not shown nothing is drawn and no flag is used up, so pending data waits for a
// later call.
KtxStatus fe_UpdateSatellitesWindow(WD* window, FrontEndDBase* db, int32_t full)
{
    if (!window || !fe_NavPageShown(window)) {
        return KTX_SUCCESS;
    }
    KtxStatus result = showPosition(window, db);
    if (fatal(result)) {
        return result;
    }
    result = fe_Chain([db] { return fd_RefreshCalibId(db); }, [db, full] { return fd_UpdateSOG(db, full); },
                      [db, full] { return fe_UpdateCOG(db, full); });
    if (fatal(result)) {
        return result;
    }
    // Kept apart from result so that a nonfatal answer, such as a time that did not convert, does
    // not hold up the altitude and satellites. It is returned at the end in preference to their
    // nonfatal status.
    const KtxStatus timeStep = showTimeAndDate(window, db);
    if (fatal(timeStep)) {
        return timeStep;
    }
    result = fe_Chain([db] { return fd_RefreshFixMode(db); }, [window, db] { return showAltitude(window, db); },
                      [window, db] { return showSatellites(window, db); },
                      [window] { return fe_RefreshWindow(window); });
    if (fatal(result)) {
        return result;
    }
    return timeStep == KTX_SUCCESS ? result : timeStep;
}

KtxStatus fe_OpenSatellitesWindow(FrontEndDBase* db)
{
    WD* window = &SatellitesWD;
    db->currentWindowId = FE_WIN_SATELLITES;
    db->latitudeValid = db->longitudeValid = 1;
    // Showing the page draws its widgets afresh: what is drawn into them
    // comes after.
    KtxStatus result = fe_Chain([window] { return fe_PrepareNavPage(window); },
                                [window] { return fe_WD_OpenWin(window, 0, 0); },
                                [window] { return fe_SUB_DrawSatellitesCircles(window); },
                                [window] { return fe_SUB_DrawCardinalTicks(window); },
                                [window] { return fe_SUB_DrawSatSnrLines(window); });
    for (int32_t row = 0; row < FE_SAT_ROWS && !fatal(result); ++row) {
        result = fe_SUB_DrawSatellitesIcon(window, kIconX, rowY(row), 0, 0);
    }
    // Each field starts as a bad value, so one that the first update skips does not show a reading
    // from an earlier visit.
    for (int32_t field = 0; field < kFields && !fatal(result); ++field) {
        result = accepted(WN_UFBadValue(window, field, &scrfull));
    }
    if (!fatal(result)) {
        result = timeText(window, kNoTime);
    }
    if (fatal(result)) {
        return result;
    }
    // Without this mark the update would pass over the satellites until a new list arrived.
    db->satellites[1].complete = 1;
    result = fe_UpdateSatellitesWindow(window, db, 1);
    if (fatal(result)) {
        return result;
    }
    if (db->batteryIconShown) {
        result = Battery_Icons_WinClose(db);
        if (fatal(result)) {
            return result;
        }
    }
    return fe_SelectSatellitesData();
}

// The window ids change even if the page is not shown. The satellite data is unselected only after
// a window that was shown has closed without a fatal status.
KtxStatus fe_CloseSatellitesWindow(FrontEndDBase* db)
{
    db->currentWindowId = FE_WIN_NONE;
    db->previousWindowId = FE_WIN_SATELLITES;
    if (!fe_NavPageShown(&SatellitesWD)) {
        return KTX_SUCCESS;
    }
    const KtxStatus result = fe_WD_CloseWin(&SatellitesWD, -1, -1);
    if (fatal(result)) {
        return result;
    }
    return fe_UnSelectSatellitesData();
}
