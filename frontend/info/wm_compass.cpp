// The compass page (navigation window 28): the rose turned to the heading
// of the sensor board's compass, the bearing with its reference, the time,
// and the first box (wm_compass_firstbox.cpp).
#include "frontend/info/wm_instruments.h"
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/info/fe_info_status.h"
#include "frontend/info/wu_fields.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"
#include "frontend/features/fe_tripdata.h"

#include "platform/ktx_task.h"
#include "platform/nv.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>

namespace {

constexpr int32_t kBearingField = 1, kReferenceLabel = 1;
constexpr int32_t kTimeTitle = 2, kTimeArea = 0;
constexpr int32_t kTimeFont = 4;
constexpr uint16_t kTimeColour = 0x0010;
constexpr int32_t kCodeMagnetic = 25, kCodeTrue = 26;
constexpr int32_t kTextLocalTime = 430, kTextGmt = 431;
constexpr int32_t kLocalTimeReference = 2;
constexpr int32_t kMagneticReference = 1, kTrueReference = 2;
constexpr uint32_t kStepSleep = 10;

// Turns the status that marks a field showing its bad-value text into success, so that showBearing
// reports a missing bearing as an ordinary outcome and not as something for the caller to handle.
KtxStatus shown(KtxStatus result) { return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result; }

// The title follows the time reference setting, while fe_CalcLocalTimeAndDate is called the same
// way for both references. It fills the date as well, which is not shown on this page.
KtxStatus showTime(FrontEndDBase* db)
{
    const bool local = pc_GetInt(db->settings, PC_TIME_REFERENCE) == kLocalTimeReference;
    char time[13] = {};
    char date[11] = {};
    const WuFont font{kTimeFont, 0, kTimeColour};
    return fe_Chain(
        [&] { return WN_LLSetLangCode(&CompassWD, kTimeTitle, local ? kTextLocalTime : kTextGmt, &scrfull); },
        [&] { return fe_CalcLocalTimeAndDate(db, time, date); },
        [&] { return wu_UpdateTime(&CompassWD, kTimeArea, time, &font, 1); });
}

// Takes the dial angle and not the heading, so that the number can run along with the rose during
// a turn. An invalid compass value puts the bad-value text in the field, but the rose is still
// drawn by the caller.
KtxStatus showBearing(double angle, bool valid)
{
    if (!valid) {
        return shown(WN_UFBadValue(&CompassWD, kBearingField, &scrfull));
    }
    WinValue value{};
    // Undoes the 360 - heading of showHeading: dial angle 270 gives bearing 90. The fmod makes
    // dial angle 0 read 0 and not 360.
    value.number = std::fmod(360.0 - angle, 360.0);
    return shown(WN_UFUpdate(&CompassWD, kBearingField, &value, &scrfull));
}

// The heading shown: the compass's magnetic one, or the true one from it
// and the variation. Without a fix, the magnetic.
KtxStatus showHeading(FrontEndDBase* db)
{
    const FeDataValue& compass = db->sensorData.heading;
    const bool magnetic =
        pc_GetInt(db->settings, PC_MAGVAR) == kMagneticReference || db->fixStatus == FE_FIX_NONE;
    double heading = magnetic ? compass.value : nv_TrueHead(compass.value, db->magVariation.value);
    // fmod keeps the sign of its argument, so a true heading of -10 stays -10 here and needs the
    // added 360 to become 350; 370 becomes 10.
    heading = std::fmod(heading, 360.0);
    if (heading < 0.0) {
        heading += 360.0;
    }
    // The rose turns against the heading: at heading 90 it stands at 270, which brings E to the
    // top. Heading 0 gives 360 and not 0, which turnSteps and showBearing both accept.
    const double angle = 360.0 - heading;
    const bool valid = compass.valid == 1;
    KtxStatus result =
        WN_TLSetTextCode(&CompassWD, kReferenceLabel, magnetic ? kCodeMagnetic : kCodeTrue, &scrfull);
    // Intermediate angles make a large change look like a turn. Each pass redraws the rose and the
    // bearing, pushes them out at once and goes back to refresh mode 0 for the next pass. The list
    // is empty for small changes and for the first drawing after opening.
    for (double step : wm_compass::turnSteps(DrawnAngle, angle)) {
        result = fe_Chain([&] { return result; }, [&] { return fe_UpdateCompassDial(step); },
                          [&] { return showBearing(step, valid); },
                          [] { return WN_WinRefresh(&CompassWD, WIN_REFRESH_AT_ONCE, &scrfull); },
                          [] { return WN_WinRefresh(&CompassWD, 0, &scrfull); });
        if (ktx_IsFatal(result)) {
            return result;
        }
        // Paces the turn, and holds up the caller meanwhile; a half turn has 17 such pauses.
        KTX_Sleep(kStepSleep);
    }
    // The steps stop short of the target, so the exact angle is drawn here. No refresh follows,
    // because wm_UpdateCompassWindow ends with one.
    result = fe_Chain([&] { return result; }, [&] { return fe_UpdateCompassDial(angle); },
                      [&] { return showBearing(angle, valid); });
    // Stored after a successful drawing, so after a fatal error the next turn still starts from
    // the last angle that was completed.
    if (!ktx_IsFatal(result)) {
        DrawnAngle = angle;
    }
    return result;
}

} // namespace

KtxStatus wm_OpenCompassWindow(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (db->currentWindowId == FE_WIN_COMPASS) {
        return KTX_SUCCESS;
    }
    db->previousWindowId = db->currentWindowId;
    db->currentWindowId = FE_WIN_COMPASS;
    // Without a known angle turnSteps returns no steps, so a reopened page shows its heading
    // directly instead of turning from the angle of the last visit.
    DrawnAngle = wm_compass::kNoAngle;
    for (GrPolygon& triangle : CompassPolygons) {
        gr_PolygonReset(&triangle);
    }
    // The first fe_UpdateCompassDial begins by erasing at the stored positions, so these must hold
    // a real rose before it runs.
    fe_CompassCalcPositions(0.0);
    // The forced update comes before the opening, so that the window appears with its contents
    // already drawn.
    KtxStatus result = fe_Chain([db] { return wm_UpdateCompassWindow(db, 1); },
                                [] { return fe_WD_OpenWin(&CompassWD, 0, 0); });
    // The user asked for true headings, but showHeading falls back to magnetic without a fix; the
    // warning tells them so. Closing the page resets the alarm to FE_ALARM_NONE.
    if (!ktx_IsFatal(result) && db->fixStatus == FE_FIX_NONE &&
        pc_GetInt(db->settings, PC_MAGVAR) == kTrueReference) {
        result = fe_SetAlarmToShow(FE_WARNING_COMPASS_MAGNETIC);
    }
    return result;
}

KtxStatus wm_UpdateCompassWindow(FrontEndDBase* db, int32_t force)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // A new position counts as well as a new sensor value, because showHeading also reads the fix
    // status and the variation.
    const bool heading = force || db->sensorChanged || db->positionChanged;
    KtxStatus result = fe_Chain([] { return WN_WinRefresh(&CompassWD, 0, &scrfull); },
                                [&] { return wm_compass::updateFirstBox(db, force); },
                                [&] { return force || db->gpsTimeValid == 1 ? showTime(db) : KTX_SUCCESS; },
                                [&] { return heading ? showHeading(db) : KTX_SUCCESS; },
                                [] { return WN_WinRefresh(&CompassWD, WIN_REFRESH_AT_ONCE, &scrfull); });
    // The flag stays set after a fatal error, so the next update tries the heading again.
    if (!ktx_IsFatal(result)) {
        db->sensorChanged = 0;
    }
    return result;
}

KtxStatus wm_CloseCompassWindow(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->previousWindowId = FE_WIN_COMPASS;
    db->currentWindowId = FE_WIN_NONE;
    // The rose is erased at its stored positions while the window is still there, and the window
    // is hidden last.
    return fe_Chain([] { return fe_SetAlarmToShow(FE_ALARM_NONE); }, [] { return wm_compass::clearRose(); },
                    [] { return wm_instruments::hide(&CompassWD); });
}
