// What the tide and current windows' modules share: the dialog ids, the
// units of the settings, the port-services context and its site filter,
// and the field writers.
#pragma once

#include "frontend/tides/tca.h"

#include "frontend/core/fe_navplan.h"

#include "chart/bp_context.h"

#include <cstdint>

namespace tca {

constexpr int32_t kDialogTide = 41;
constexpr int32_t kDialogCurrent = 42;
constexpr int32_t kDialogSetDate = 43;
constexpr int32_t kDialogNone = 1;
// Warning 37: "No Data" / "Present!".
constexpr int kWarningNoData = 37;
// Years of tide, current and sun and moon data (2001-2050).
constexpr int32_t kFirstYear = 1;
constexpr int32_t kLastYear = 50;

// The day's curve: 24 hours of quarter-hour samples (5 steps of 3 minutes).
constexpr int32_t kDayHours = 24;
constexpr uint16_t kQuarterStep = 5;

// The draw areas and text areas of both windows.
constexpr int32_t kMoonArea = 3;
constexpr int32_t kCurveArea = 0;
constexpr int32_t kNameArea = 0;

// A unit setting's label code and graph unit code.
struct Unit {
    int32_t label;
    int32_t code;
};
// Heights by the depth unit, rates by the speed unit; TCA_ERR_UNIT for
// another setting.
KtxStatus HeightUnit(const FrontEndDBase* db, Unit* unit);
KtxStatus RateUnit(const FrontEndDBase* db, Unit* unit);

// The context the tide and current stations of the chart are read through.
BPContext* Context(FrontEndDBase* db);

// Runs a query with the context's site filter set to the station's
// qualifier, and puts the filter in force back.
template <class Query>
KtxStatus UnderStationFilter(FrontEndDBase* db, Query query);

// A value, or the field's bad value.
KtxStatus ShowValue(WD* window, int32_t field, double value);
KtxStatus ShowDate(WD* window, int32_t field, int32_t date);
KtxStatus ShowBad(WD* window, int32_t field);
// An event's time when it converts; the field keeps its bad value else.
KtxStatus ShowTime(WD* window, int32_t field, int32_t time);
KtxStatus SetLabel(WD* window, int32_t label, int32_t code);

// Year of a DDMMYY date, and whether it lies in the data's years.
inline int32_t YearOf(int32_t date) { return date % 100; }
inline bool DataYear(int32_t date) { return YearOf(date) >= kFirstYear && YearOf(date) <= kLastYear; }

// The local date as DDMMYY (0 when none is known).
int32_t LocalDate(FrontEndDBase* db);

// Whether a prediction answered with values: streams also answer so with
// offsets that are not distinct or equal spring rates.
bool Answered(KtxStatus status);

// The day's curve drawn once its values are in the graph: the cursor and,
// today, the now line; the cursor fields; the window refreshed.
KtxStatus ShowDay(FrontEndDBase* db, WD* window, GraphImage* graph, int32_t unit,
                  KtxStatus (*cursorFields)(FrontEndDBase*));

} // namespace tca

// A day without a curve: warning 37, no cursor and no now line, the scales
// cleared, the window refreshed.
KtxStatus tca_SUB_NoCurve(WD* window, GraphImage* graph);

// ---- Implementation of the template ----

#include "marine/bp.h"

template <class Query>
KtxStatus tca::UnderStationFilter(FrontEndDBase* db, Query query)
{
    BPContext* ctx = Context(db);
    const int32_t saved = ctx->filter;
    bp_SetFilterQualifier(ctx, tca_STATION_GetSiteQual());
    const KtxStatus result = query(ctx);
    bp_SetFilterQualifier(ctx, saved);
    return result;
}
