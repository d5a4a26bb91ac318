// The barometer page (navigation window 29): the pressure, the forecast
// picture and the graph of the pressure log, whose image the front end
// fills from every log the sensor board sends; the log is asked for again
// every five minutes while the page is shown.
#include "frontend/info/wm_instruments.h"
#include "frontend/info/wm_instruments_internal.h"

#include "frontend/info/fe_info_status.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_status.h"
#include "frontend/core/fe_windows.h"

#include "platform/ktx_task.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>

// Runs a page that shows the latest pressure, a forecast picture and a graph of the logged
// pressures. Opening draws the contents before the window is put up, then asks the sensor board
// for its log and notes the time; later updates redraw what changed and repeat the request when
// the period is over. The graph image is a single shared object: its status tells whether a new
// log has come or is still awaited, and its drawn flag keeps an unchanged log from being drawn
// twice. Closing takes back the page's warning along with the window.
uint32_t wm_barometer::LastUpdatedTime = 0;

namespace {

constexpr int32_t kPressureField = 0;
constexpr int32_t kForecastArea = 0, kGraphArea = 1;
constexpr int32_t kForecastX = 40, kForecastY = 3;
constexpr uint8_t kForecastTable = 38;
constexpr int32_t kFirstWeather = 1, kLastWeather = 5;
constexpr int32_t kNewLogData = 2, kImageRequested = 1, kDrawn = 1;

PressureGraphImage PressureGraphImage_;

KtxStatus showPressure(const FrontEndDBase* db)
{
    const FeDataValue& pressure = db->sensorData.pressure;
    KtxStatus result = KTX_SUCCESS;
    if (pressure.valid == 1 && std::isfinite(pressure.value)) {
        WinValue value{};
        // Rounds to the nearest whole number, so 1013.5 gives 1014 and 1012.4 gives 1012. The
        // finite test above has to come first, since converting a NaN or an infinity to an integer
        // is undefined.
        value.integer = static_cast<int32_t>(std::floor(pressure.value + 0.5));
        result = WN_UFUpdate(&BarometerWD, kPressureField, &value, &scrfull);
    } else {
        result = WN_UFBadValue(&BarometerWD, kPressureField, &scrfull);
    }
    if (ktx_IsFatal(result)) {
        return result;
    }
    const FeDataValue& weather = db->sensorData.weather;
    const auto code = static_cast<int32_t>(weather.value);
    const bool known = weather.valid == 1 && code >= kFirstWeather && code <= kLastWeather;
    // The pictures run in the opposite order to the codes: code 1 takes picture 5 and code 5
    // picture 1. An invalid or out-of-range code takes picture 0.
    DaBitmap picture{kForecastTable, static_cast<uint8_t>(known ? kLastWeather + 1 - code : 0), 1, 1};
    return WN_DADrawBitmap(&BarometerWD, kForecastArea, kForecastX, kForecastY, &picture, &scrfull);
}

// The settings' local offset (signed hhmmss).
int32_t timeOffset(const FrontEndDBase* db)
{
    const double offset = std::trunc(pc_GetDouble(db->settings, PC_TIME_OFFSET));
    // The limit keeps the conversion within 32 bits. A NaN fails the comparison too and gives an
    // offset of 0.
    return std::fabs(offset) <= 99995959.0 ? static_cast<int32_t>(offset) : 0;
}

KtxStatus showGraph(const FrontEndDBase* db)
{
    PressureGraphImage* image = fe_GetPressureGraphImage();
    const int32_t offset = timeOffset(db);
    // A log already drawn is left alone unless the local offset has changed since, because the
    // hour labels and dates depend on it.
    if (image->imageStatus != kNewLogData ||
        (image->drawnFlag == kDrawn && image->timeZoneOffset == static_cast<double>(offset))) {
        return KTX_SUCCESS;
    }
    image->timeZoneOffset = offset;
    bool drawn = false;
    KtxStatus result = wm_barometer::drawGraph(image, offset, &drawn);
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A log without a usable sample is no error: the old graph is wiped and the warning raised.
    // The drawn flag is not set on this path.
    if (!drawn) {
        return fe_Chain([] { return WN_DAClearAll(&BarometerWD, kGraphArea, &scrfull); },
                        [] { return fe_SetAlarmToShow(FE_WARNING_NO_PRESSURE_DATA); });
    }
    image->drawnFlag = kDrawn;
    return fe_RemAlarm(FE_WARNING_NO_PRESSURE_DATA);
}

// Asks for the barometer data again once more than five minutes passed;
// the difference of the ticks, not their order, so that the clock's wrap
// does not stop it.
KtxStatus requestAgain()
{
    const uint32_t now = KTX_Retrieve_Clock();
    // Unsigned subtraction gives the true distance across the wrap: with the last request at
    // 0xFFFFFFFB and the clock now at 5, the difference is 10.
    if (now - wm_barometer::LastUpdatedTime <= wm_barometer::kRequestPeriod) {
        return KTX_SUCCESS;
    }
    // Noted before the request goes out, so a request that fails is not repeated at every update
    // but waits for the next period.
    wm_barometer::LastUpdatedTime = now;
    return fe_SUB_ActivateBarometer();
}

} // namespace

PressureGraphImage* fe_GetPressureGraphImage() { return &PressureGraphImage_; }

void fe_ResetPressureGraphImage(PressureGraphImage* graph)
{
    *graph = PressureGraphImage{};
    // The graph code takes a negative last index as an empty log, whereas 0 would mean a log of
    // one sample.
    graph->lastIndex = -1;
    for (int32_t& flag : graph->flags) {
        flag = FE_PRESSURE_NO_DATA;
    }
}

KtxStatus wm_OpenBarometerWindow(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    if (db->currentWindowId != FE_WIN_BAROMETER) {
        // The previous id has to be saved before the current one is overwritten. If the page is
        // already current, both ids stay and only the log is asked for.
        db->previousWindowId = db->currentWindowId;
        db->currentWindowId = FE_WIN_BAROMETER;
        const KtxStatus result = fe_Chain([db] { return wm_UpdateBarometerWindow(db, 1); },
                                          [] { return fe_WD_OpenWin(&BarometerWD, 0, 0); });
        if (ktx_IsFatal(result)) {
            return result;
        }
    }
    KtxStatus result = KTX_SUCCESS;
    // While an earlier request is still unanswered, no second one is sent.
    if (fe_GetPressureGraphImage()->imageStatus != kImageRequested) {
        result = fe_SUB_ActivateBarometer();
    }
    wm_barometer::LastUpdatedTime = KTX_Retrieve_Clock();
    return result;
}

KtxStatus wm_UpdateBarometerWindow(FrontEndDBase* db, int32_t force)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    // The drawing stands between two refresh calls, the first with 0 and the last with
    // WIN_REFRESH_AT_ONCE. The graph and the repeated request are looked at even without new
    // sensor values, as they have conditions of their own.
    const KtxStatus result =
        fe_Chain([] { return WN_WinRefresh(&BarometerWD, 0, &scrfull); },
                 [&] { return force || db->sensorChanged ? showPressure(db) : KTX_SUCCESS; },
                 [db] { return showGraph(db); }, [] { return requestAgain(); },
                 [] { return WN_WinRefresh(&BarometerWD, WIN_REFRESH_AT_ONCE, &scrfull); });
    // After a fatal error the flag stays up, so the pressure is drawn at the next update.
    if (!ktx_IsFatal(result)) {
        db->sensorChanged = 0;
    }
    return result == FE_BAD_VALUE_SHOWN ? KTX_SUCCESS : result;
}

KtxStatus wm_CloseBarometerWindow(FrontEndDBase* db)
{
    if (!db) {
        return FE_INFO_NO_DATABASE;
    }
    db->currentWindowId = FE_WIN_NONE;
    db->previousWindowId = FE_WIN_BAROMETER;
    return fe_Chain([] { return fe_RemAlarm(FE_WARNING_NO_PRESSURE_DATA); },
                    [] { return wm_instruments::hide(&BarometerWD); });
}
