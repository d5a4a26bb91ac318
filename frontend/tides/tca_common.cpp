// The units, the context and the field writers of the tide and current
// windows.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_settings.h"
#include "frontend/core/fe_statusbar.h"
#include "frontend/core/fe_windows.h"

#include "marine/tc_status.h"

#include "platform/ut_date.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

#include <cmath>

namespace tca {

namespace {

// The order is that of the depth setting, which unitOf counts from 1: setting 2 gives
// TCA_UNIT_FEET. Reordering the rows would change what a stored setting means.
constexpr Unit kHeightUnits[] = {{49, TCA_UNIT_METRES}, {50, TCA_UNIT_FEET}, {51, TCA_UNIT_FATHOMS}};
// Again in setting order, here the speed setting's; the first numbers do not ascend, so the rows
// must not be sorted by them.
constexpr Unit kRateUnits[] = {{64, TCA_UNIT_KNOTS}, {67, TCA_UNIT_MPH}, {66, TCA_UNIT_KMH}};

// A setting outside 1 to 3 leaves *unit untouched, so callers must check the status before using
// it.
KtxStatus unitOf(int32_t setting, const Unit (&units)[3], Unit* unit)
{
    if (setting < 1 || setting > 3) {
        return TCA_ERR_UNIT;
    }
    *unit = units[setting - 1];
    return KTX_SUCCESS;
}

} // namespace

KtxStatus HeightUnit(const FrontEndDBase* db, Unit* unit)
{
    return unitOf(pc_GetInt(db->settings, PC_DEPTH_UNIT), kHeightUnits, unit);
}

KtxStatus RateUnit(const FrontEndDBase* db, Unit* unit)
{
    return unitOf(pc_GetInt(db->settings, PC_SPEED_UNIT), kRateUnits, unit);
}

BPContext* Context(FrontEndDBase* db) { return &db->tideCurrentContext; }

KtxStatus ShowValue(WD* window, int32_t field, double value)
{
    WinValue v{.number = value};
    return WN_UFUpdate(window, field, &v, &scrfull);
}

KtxStatus ShowDate(WD* window, int32_t field, int32_t date)
{
    WinValue v{.integer = date};
    return WN_UFUpdate(window, field, &v, &scrfull);
}

KtxStatus ShowBad(WD* window, int32_t field) { return WN_UFBadValue(window, field, &scrfull); }

// A time that does not convert counts as success and leaves the field as it was, so an event
// without a time does not fail the whole window.
KtxStatus ShowTime(WD* window, int32_t field, int32_t time)
{
    double shown = 0.0;
    if (tca_ConversionTime(time, &shown) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    return ShowValue(window, field, shown);
}

KtxStatus SetLabel(WD* window, int32_t label, int32_t code) { return WN_LLSetLangCode(window, label, code, &scrfull); }

// Returns 0 when the local time cannot be had. The date is DDMMYY held in a double, cut to an
// integer so that it compares with the station's date.
int32_t LocalDate(FrontEndDBase* db)
{
    double date = 0.0, time = 0.0;
    if (ktx_IsFatal(fe_LocalDateTime(db, &date, &time))) {
        return 0;
    }
    return static_cast<int32_t>(std::trunc(date));
}

// Two stream statuses besides success still come with usable predictions; any other status is
// taken as no data.
bool Answered(KtxStatus status)
{
    return status == KTX_SUCCESS || status == TC_STREAM_OFFSETS_SHARED || status == TC_STREAM_RATES_EQUAL;
}

KtxStatus ShowDay(FrontEndDBase* db, WD* window, GraphImage* graph, int32_t unit,
                  KtxStatus (*cursorFields)(FrontEndDBase*))
{
    // The local date is asked for only when there is a fix; without one the day is never treated
    // as today.
    const bool today = db->fixStatus != FE_FIX_NONE && LocalDate(db) == tca_STATION_GetDate();
    return fe_Chain([&] { return tca_UpdateWinGraph(unit, window, &scrfull, graph); },
                    [&] { return tca_UpdateCursorNow(db, window, &scrfull, graph, today ? 1 : 0); },
                    [&] { return cursorFields(db); }, [&] { return fe_RefreshWindow(window); });
}

} // namespace tca

KtxStatus tca_SUB_NoCurve(WD* window, GraphImage* graph)
{
    graph->cursorShown = graph->nowShown = 0;
    const KtxStatus result =
        fe_Chain([&] { return WN_DAClearAll(window, graph->hourArea, &scrfull); },
                 [&] { return WN_DAClearAll(window, graph->valueArea, &scrfull); },
                 [] { return fe_SetAlarmToShow(tca::kWarningNoData); }, [&] { return fe_RefreshWindow(window); });
    return result;
}

// Zero and negative times are refused before the conversion and leave *shown untouched, so a
// stored time of 0 is never displayed, not even as midnight.
KtxStatus tca_ConversionTime(int32_t time, double* shown)
{
    if (time <= 0 || ut_timetof(static_cast<PackedTime>(time), shown) != 1) {
        return TCA_TIME_UNCONVERTED;
    }
    return KTX_SUCCESS;
}
