// The ship position page (navigation window 18): latitude and longitude in
// large digits with their calibration marks, the calibration offsets,
// course and speed over ground and the magnetic variation.
#include "frontend/info/fe_navwin.h"
#include "frontend/info/wm_generalinfo.h"

#include "frontend/core/fe_calls.h"
#include "frontend/core/fe_dialog_calls.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_navplan_calls.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"

#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Draws a navigation page from the values in FrontEndDBase. wm_OpenLATInfo shows the window,
// raises FirstTime and runs wm_UpdateLATInfo, the same pass that serves later updates and returns
// at once while the page is hidden. Coordinates go through fe_RefreshCoordinateRows, which takes
// the window and the field and mark numbers from its caller and so is not tied to this page. The
// calibration offsets become text in wm_LatofsText and are redrawn on each pass.
constexpr int32_t kLatitudeField = 0, kLongitudeField = 1, kVariationField = 4;
constexpr int32_t kLatitudeMark = 0, kLongitudeMark = 1;
constexpr int32_t kMarkFont = 4, kOffsetFont = 4;
constexpr char kDegreeSign = 127;
constexpr size_t kOffsetDigits = 8;

// 1 while the page is being opened: both coordinates are drawn.
int32_t FirstTime = 0;

bool fatal(KtxStatus result) { return ktx_IsFatal(result); }
// A field showing its bad-value pattern is an ordinary outcome here, so that one result becomes
// success; all others pass unchanged.
KtxStatus accepted(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

// A coordinate's calibration mark: cleared, then "*" with the calibration on.
KtxStatus mark(WD* window, int32_t area, int32_t fontIndex, bool star)
{
    KtxStatus result = WN_DAClearAll(window, area, &scrfull);
    // The area is already cleared at this point, so switching the calibration off removes an old
    // star.
    if (fatal(result) || !star) {
        return result;
    }
    FontSpec font{fontIndex, 1, 1, {0, 0}, 0};
    WinTransparency on{1, 0}, off{0, 0};
    return fe_Chain([&] { return WN_DASetTransparency(window, area, &on); },
                    [&] { return WN_DAPrintString(window, area, &font, 0, 0, "*", &scrfull); },
                    [&] { return WN_DASetTransparency(window, area, &off); });
}

KtxStatus coordinates(WD* window, FrontEndDBase* db)
{
    const FeCoordinateRows rows{kLatitudeField, kLongitudeField, kLatitudeMark, kLongitudeMark, kMarkFont};
    return fe_RefreshCoordinateRows(window, db, rows, FirstTime != 0);
}

KtxStatus variation(WD* window, FrontEndDBase* db)
{
    // Anything but 1 shows the bad-value pattern. The flag is only read, so the field is redrawn
    // on each pass.
    if (db->magVariation.valid != 1) {
        return accepted(WN_UFBadValue(window, kVariationField, &scrfull));
    }
    WinValue v{.number = db->magVariation.value};
    return accepted(WN_UFUpdate(window, kVariationField, &v, &scrfull));
}

KtxStatus offsetText(WD* window, int32_t area, const char* text)
{
    FontSpec font{kOffsetFont, 1, 1, {0, 0}, 0};
    WinTransparency on{1, 0}, off{0, 0};
    return fe_Chain([&] { return WN_TAClearAll(window, area, &scrfull); },
                    [&] { return WN_TASetTransparency(window, area, &on); },
                    [&] { return WN_TAPrintString(window, area, &font, 0, -2, text, &scrfull); },
                    [&] { return WN_TASetTransparency(window, area, &off); });
}

} // namespace

KtxStatus fe_RefreshCoordinateRows(WD* window, FrontEndDBase* db, const FeCoordinateRows& rows, bool first)
{
    // Without a fix both marks go as well, even with the calibration on. The valid flags stay as
    // they are, so a value still flagged is drawn once a fix returns.
    if (db->fixStatus == FE_FIX_NONE) {
        return fe_Chain([&] { return accepted(WN_UFBadValue(window, rows.latitudeField, &scrfull)); },
                        [&] { return accepted(WN_UFBadValue(window, rows.longitudeField, &scrfull)); },
                        [&] { return WN_DAClearAll(window, rows.latitudeMark, &scrfull); },
                        [&] { return WN_DAClearAll(window, rows.longitudeMark, &scrfull); });
    }
    const bool calibrated = pc_GetInt(db->settings, PC_CALIBRATION) == PCONST_ON;
    KtxStatus result = KTX_SUCCESS;
    // latitudeValid marks a value waiting to be drawn: it is cleared after the attempt, and later
    // passes leave the field alone until it is set again or `first` forces the drawing.
    if (db->latitudeValid || first) {
        WinValue v{.number = db->latitude};
        result = fe_Chain([&] { return accepted(WN_UFUpdate(window, rows.latitudeField, &v, &scrfull)); },
                          [&] { return mark(window, rows.latitudeMark, rows.markFont, calibrated); });
        db->latitudeValid = 0;
    }
    if (!fatal(result) && (db->longitudeValid || first)) {
        WinValue v{.number = db->longitude};
        result = fe_Chain([&] { return accepted(WN_UFUpdate(window, rows.longitudeField, &v, &scrfull)); },
                          [&] { return mark(window, rows.longitudeMark, rows.markFont, calibrated); });
    }
    return result;
}

// Splits an offset in degrees into whole degrees and minutes, with a hemisphere letter in place of
// a sign. An offset of -0.5 with kind 0 gives whole -0 and minutes -30, so the text is a blank, 0,
// the degree sign, 30.000 and S.
void wm_LatofsText(double offset, int32_t kind, char text[24])
{
    double whole = 0.0;
    // modf gives both parts the sign of the offset. NaN and infinity count as 0, which prints as N
    // or E.
    const double minutes = std::modf(std::isfinite(offset) ? offset : 0.0, &whole) * 60.0;
    char degrees[64];
    std::snprintf(degrees, sizeof degrees, "% 1.0f", std::fabs(whole));
    char out[64] = {};
    std::memcpy(out, degrees, 2);
    out[2] = kDegreeSign;
    std::snprintf(out + 3, sizeof out - 3, "%06.3f", std::fabs(minutes));
    while (std::strlen(out) < kOffsetDigits) {
        std::strcat(out, "0");
    }
    // Both parts are tested because an offset between -1 and 0 has a whole part of -0.0, which
    // does not compare below zero; only the minutes show its sign.
    const bool negative = whole < 0.0 || minutes < 0.0;
    const char hemisphere = kind == 0 ? (negative ? 'S' : 'N') : (negative ? 'W' : 'E');
    std::snprintf(text, 24, "%.21s%c", out, hemisphere);
}

KtxStatus wm_RefreshLatofs(WD* window, FrontEndDBase* db)
{
    // The dashes remain when the calibration is off. A hex digit right after \x7F would be read as
    // part of the escape.
    char latitude[24] = "-\x7F--.----";
    char longitude[24] = "-\x7F--.----";
    if (pc_GetInt(db->settings, PC_CALIBRATION) == PCONST_ON) {
        wm_LatofsText(pc_GetDouble(db->settings, PC_CALIB_LATITUDE), 0, latitude);
        wm_LatofsText(pc_GetDouble(db->settings, PC_CALIB_LONGITUDE), 1, longitude);
    }
    return fe_Chain([&] { return offsetText(window, 0, latitude); },
                    [&] { return offsetText(window, 1, longitude); });
}

KtxStatus wm_UpdateLATInfo(FrontEndDBase* db, int32_t)
{
    WD* window = &LATInfoWD;
    if (!fe_NavPageShown(window) && !FirstTime) {
        return KTX_SUCCESS;
    }
    return fe_Chain([window] { return WN_WinRefresh(window, 0, &scrfull); },
                    [window, db] { return coordinates(window, db); }, [window, db] { return variation(window, db); },
                    [window, db] { return wm_RefreshLatofs(window, db); },
                    [db] { return accepted(fd_UpdateSOG(db, 1)); }, [db] { return accepted(fe_UpdateCOG(db, 1)); },
                    [window] { return fe_RefreshWindow(window); });
}

KtxStatus wm_OpenLATInfo(FrontEndDBase* db)
{
    WD* window = &LATInfoWD;
    db->currentWindowId = FE_WIN_LATLON;
    FirstTime = 1;
    // Showing the page draws its widgets afresh: what is drawn into them
    // comes after.
    KtxStatus result = fe_Chain([window] { return fe_PrepareNavPage(window); },
                                [window] { return fe_WD_OpenWin(window, 0, 0); },
                                [window] { return accepted(WN_UFBadValue(window, kVariationField, &scrfull)); },
                                [window, db] { return wm_RefreshLatofs(window, db); },
                                [db] { return wm_UpdateLATInfo(db, 1); });
    // Lowered whatever the result: left at 1, it would let later updates draw to a hidden page.
    FirstTime = 0;
    if (!fatal(result) && db->batteryIconShown) {
        result = Battery_Icons_WinClose(db);
    }
    return result;
}

KtxStatus wm_CloseLATInfo(FrontEndDBase* db)
{
    // The window ids change before the shown test, so the page counts as left even when there is
    // no window to close.
    db->currentWindowId = FE_WIN_NONE;
    db->previousWindowId = FE_WIN_LATLON;
    if (!fe_NavPageShown(&LATInfoWD)) {
        return KTX_SUCCESS;
    }
    return fe_WD_CloseWin(&LATInfoWD, -1, -1);
}

// On this page the values disappear only through the no-fix branch of fe_RefreshCoordinateRows, so
// fixStatus must be FE_FIX_NONE before the call; with any other status, pending coordinates are
// drawn as usual.
KtxStatus fe_BlankPositionFields(FrontEndDBase* db)
{
    if (db->currentWindowId == FE_WIN_GENERAL_INFO) {
        return fe_Chain([db] { return wm_RefreshLatLon(db); }, [] { return fe_RefreshWindow(&GInfoWD); });
    }
    if (db->currentWindowId != FE_WIN_LATLON || !fe_NavPageShown(&LATInfoWD)) {
        return KTX_SUCCESS;
    }
    return fe_Chain([db] { return coordinates(&LATInfoWD, db); }, [] { return fe_RefreshWindow(&LATInfoWD); });
}
