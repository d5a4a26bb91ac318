// The tide window's day: the high and low waters and the curve of 96
// quarter-hour heights with its cursor and now line.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_alarms.h"
#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "marine/tc_predict.h"
#include "ui/wgl_screen.h"
#include "ui/wn_api.h"

namespace {

using namespace tca;

// The rows of the first and second high and low waters: time field, height
// field, unit label.
struct Row {
    // The numbers are positions in the window's tables in tca_windesc.cpp. The first high water,
    // {2, 3, 1}, has its time and height in entries 2 and 3 of TideUFi and its unit in entry 1 of
    // TideLLi, all at y 125.
    int32_t time;
    int32_t height;
    int32_t label;
};
constexpr Row kHighWaters[2] = {{2, 3, 1}, {4, 5, 2}};
constexpr Row kLowWaters[2] = {{6, 7, 3}, {8, 9, 4}};

// Sorts the day's events into rows by kind, in the order they arrive. Without an answer the fields
// stay as they are and the update goes on, so missing waters do not stop the curve.
KtxStatus showWaters(FrontEndDBase* db, WD* window, const Unit& unit)
{
    TCSample events[TC_DAILY_TIDE_EVENTS] = {};
    const int32_t code = tca_STATION_GetSiteCode();
    const auto date = static_cast<PackedDate>(tca_STATION_GetDate());
    const KtxStatus status =
        UnderStationFilter(db, [&](BPContext* ctx) { return tc_DailyTidesByPortCode(ctx, code, date, events); });
    if (!Answered(status)) {
        return KTX_SUCCESS;
    }
    int highs = 0, lows = 0;
    KtxStatus result = KTX_SUCCESS;
    for (const TCSample& event : events) {
        const bool high = event.kind == TC_KIND_HIGH_WATER;
        // After a fatal result the remaining events are passed over and that result is returned.
        if ((!high && event.kind != TC_KIND_LOW_WATER) || ktx_IsFatal(result)) {
            continue;
        }
        int& count = high ? highs : lows;
        // There are two rows of each kind; a third event of one kind is dropped.
        if (count >= 2) {
            continue;
        }
        const Row& row = (high ? kHighWaters : kLowWaters)[count++];
        double shown = 0.0;
        result = fe_Chain([&] { return tca_SUB_DisplayValue(TCA_KIND_HEIGHTS, unit.code, event.height, &shown); },
                          [&] { return ShowTime(window, row.time, event.time); },
                          [&] { return ShowValue(window, row.height, shown); },
                          [&] { return SetLabel(window, row.label, unit.label); });
    }
    return result;
}

} // namespace

// The texts and fields come first, then the curve. The unit is fetched at the start because both
// the waters and the graph need it.
KtxStatus tca_UpdateTideFields(FrontEndDBase* db)
{
    WD* window = &TideWD;
    GraphImage* graph = &TideGraph;
    Unit unit{};
    KtxStatus result = fe_Chain([&] { return HeightUnit(db, &unit); }, [&] { return tca_NoValidWindow(db); },
                                [&] { return tca_UpdatePortName(db); }, [] { return tca_UpdateDate(); },
                                [&] { return tca_UpdateSunMoonFields(db, window); },
                                [&] { return showWaters(db, window, unit); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // Four samples an hour over 24 hours from hour 0 make the 96 points.
    TCSample samples[TCA_DAY_POINTS] = {};
    const int32_t code = tca_STATION_GetSiteCode();
    const int32_t date = tca_STATION_GetDate();
    const KtxStatus status = UnderStationFilter(db, [&](BPContext* ctx) {
        return tc_GetTidesByPortCode(ctx, code, static_cast<PackedDate>(date), 0, kDayHours, kQuarterStep, samples);
    });
    if (!Answered(status)) {
        return tca_SUB_NoCurve(window, graph);
    }
    // Emptied before the new heights are added in time order; ShowDay needs the full graph.
    tca_ResetValGraph(graph);
    for (const TCSample& sample : samples) {
        tca_AddValGraph(db, sample.height, graph);
    }
    return ShowDay(db, window, graph, unit.code, tca_UpdateTimeHeight);
}
