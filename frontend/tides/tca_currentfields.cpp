// The current window's day: the maxima of flood and ebb with their slacks,
// and the curve of 96 quarter-hour rates, signed flood positive by the
// day's events.
#include "frontend/tides/tca_internal.h"

#include "frontend/core/fe_navplan.h"
#include "frontend/core/fe_windows.h"

#include "marine/tc_predict.h"
#include "platform/ut_date.h"
#include "ui/wgl_screen.h"

#include <cmath>

namespace {

using namespace tca;


// A maximum's row: time, rate and direction fields; and the slack field of
// the row.
struct Row {
    int32_t time;
    int32_t rate;
    int32_t direction;
    int32_t slack;
};
// Field numbers run flood, ebb, flood, ebb down the window: 3 to 6, 7 to 10, 11 to 14, 15 to 18.
// They must match the fields of CurrentWD.
constexpr Row kFloodRows[2] = {{3, 4, 5, 6}, {11, 12, 13, 14}};
constexpr Row kEbbRows[2] = {{7, 8, 9, 10}, {15, 16, 17, 18}};

// The list means something only when answered is true; otherwise neither the rows nor the signs of
// the curve may use it.
struct Events {
    TCCurrentSample list[TC_DAILY_CURRENT_EVENTS];
    bool answered;
};

// Times are compared as seconds of the day rather than in their packed form.
int32_t seconds(int32_t time) { return ut_timeofstosecs(time); }

// The rate is shown without its sign, since the row itself tells flood from ebb. The direction is
// cut to whole degrees: 87.9 shows as 87.
KtxStatus showMaximum(WD* window, const Row& row, const TCCurrentSample& event, const Unit& unit)
{
    double rate = 0.0;
    return fe_Chain([&] { return tca_SUB_DisplayValue(TCA_KIND_RATES, unit.code, event.speed, &rate); },
                    [&] { return ShowTime(window, row.time, event.time); },
                    [&] { return ShowValue(window, row.rate, std::fabs(rate)); },
                    [&] { return ShowValue(window, row.direction, std::floor(event.direction)); });
}

// Fills the rows in list order, at most two maxima of each kind; a third is dropped. Rows without
// an event are not written here.
KtxStatus showEvents(WD* window, const Events& events, const Unit& unit)
{
    if (!events.answered) {
        return KTX_SUCCESS;
    }
    int floods = 0, ebbs = 0, floodSlacks = 0, ebbSlacks = 0;
    KtxStatus result = KTX_SUCCESS;
    for (const TCCurrentSample& event : events.list) {
        if (ktx_IsFatal(result)) {
            break;
        }
        switch (event.kind) {
        case TC_KIND_MAX_FLOOD:
            if (floods < 2) {
                result = showMaximum(window, kFloodRows[floods++], event, unit);
            }
            break;
        case TC_KIND_MAX_EBB:
            if (ebbs < 2) {
                result = showMaximum(window, kEbbRows[ebbs++], event, unit);
            }
            break;
        case TC_KIND_SLACK_BEFORE_FLOOD:
            if (floodSlacks++ < 2) {
                // A slack belongs to the maximum that follows it, so the row depends on the floods
                // already met. With slack, flood, slack, the first goes to field 6 (no flood yet)
                // and the second to field 14. A day that starts with the flood maximum leaves
                // field 6 unwritten.
                result = ShowTime(window, kFloodRows[floods == 0 ? 0 : 1].slack, event.time);
            }
            break;
        case TC_KIND_SLACK_BEFORE_EBB:
            if (ebbSlacks++ < 2) {
                result = ShowTime(window, kEbbRows[ebbs == 0 ? 0 : 1].slack, event.time);
            }
            break;
        default: break;
        }
    }
    return result;
}

} // namespace

// Takes the sign from the last listed event before the sample, or, when there is none, from the
// first one at or after it. The list is expected in time order, as the last match wins. *rate is
// set only when true is returned.
bool tca_SUB_SignedRate(const TCCurrentSample* events, int32_t count, const TCCurrentSample& sample, double* rate)
{
    const TCCurrentSample* before = nullptr;
    const TCCurrentSample* after = nullptr;
    const int32_t at = seconds(sample.time);
    for (int32_t i = 0; i < count; ++i) {
        const TCCurrentSample& event = events[i];
        if (event.kind == TC_KIND_NO_CURRENT) {
            continue;
        }
        // An event at the very second of the sample counts as after it.
        if (seconds(event.time) < at) {
            before = &event;
        } else if (!after) {
            after = &event;
        }
    }
    const TCCurrentSample* e = before ? before : after;
    if (!e) {
        return false;
    }
    const double speed = sample.speed;
    switch (e->kind) {
    // Past this slack the flood runs, so the rate is positive; ahead of it the ebb still runs, so
    // it is negative. The ebb slack below mirrors this.
    case TC_KIND_SLACK_BEFORE_FLOOD: *rate = before ? speed : -speed; return true;
    case TC_KIND_SLACK_BEFORE_EBB: *rate = before ? -speed : speed; return true;
    // A sample faster than the flood maximum is taken as ebb: with a maximum of 2.0, a speed of
    // 1.5 gives 1.5 but 2.3 gives -2.3. The ebb case is the reverse.
    case TC_KIND_MAX_FLOOD: *rate = e->speed < speed ? -speed : speed; return true;
    case TC_KIND_MAX_EBB: *rate = e->speed < speed ? speed : -speed; return true;
    default: return false;
    }
}

KtxStatus tca_UpdateCurrentFields(FrontEndDBase* db)
{
    if (!db) {
        return TCA_ERR_NO_RECORD;
    }
    WD* window = &CurrentWD;
    GraphImage* graph = &CurrentGraph;
    Unit unit{};
    Events events{};
    for (TCCurrentSample& event : events.list) {
        // Marks every entry as no event beforehand, so that entries the query does not fill are
        // skipped rather than read as kind 0.
        event.kind = TC_KIND_NO_CURRENT;
    }
    const int32_t code = tca_STATION_GetSiteCode();
    const int32_t date = tca_STATION_GetDate();
    KtxStatus result = fe_Chain([&] { return RateUnit(db, &unit); }, [&] { return tca_NoValidWindow(db); },
                                [&] { return tca_UpdatePortName(db); }, [] { return tca_UpdateDate(); },
                                [&] { return tca_UpdateSunMoonFields(db, window); });
    if (ktx_IsFatal(result)) {
        return result;
    }
    // A failed events query does not end the update: the rows stay unwritten and the curve gets no
    // points, as its signs come from these events.
    events.answered = Answered(UnderStationFilter(db, [&](BPContext* ctx) {
        return tc_DailyCurrentsByPortCode(ctx, code, static_cast<PackedDate>(date), events.list);
    }));
    result = showEvents(window, events, unit);
    if (ktx_IsFatal(result)) {
        return result;
    }
    TCCurrentSample samples[TCA_DAY_POINTS] = {};
    const KtxStatus status = UnderStationFilter(db, [&](BPContext* ctx) {
        return tc_GetCurrentsByPortCode(ctx, code, static_cast<PackedDate>(date), 0, kDayHours, kQuarterStep,
                                        samples);
    });
    // Without samples the maxima already written stay, and only the graph goes to its no-data
    // state.
    if (!Answered(status)) {
        return tca_SUB_NoCurve(window, graph);
    }
    // Must come before the loop, which appends to the graph; otherwise the new day would follow
    // the old one's points.
    tca_ResetValGraph(graph);
    for (const TCCurrentSample& sample : samples) {
        double rate = 0.0;
        if (events.answered && tca_SUB_SignedRate(events.list, TC_DAILY_CURRENT_EVENTS, sample, &rate)) {
            // Rate and direction are added as a pair, so a sample without a sign adds neither and
            // the two series stay in step.
            tca_AddValGraph(db, rate, graph);
            tca_AddExtraValGraph(sample.direction, graph);
        }
    }
    return ShowDay(db, window, graph, unit.code, tca_UpdateTimeSpeedAngle);
}
