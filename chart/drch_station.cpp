// The tide and current stations of the view: the ports of the view from
// the chart's port database, each with its prediction at the quarter hour
// of the request and its trend, published in the public tables. A newer
// request stops the reading; a list stopped by a zoom request is resumed
// with its stations not yet computed.
#include "chart/drch_state.h"

#include "chart/chart_neighbours.h"
#include "platform/ktx_sync.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr KtxStatus kMorePorts = 0x10010010u;
constexpr KtxStatus kNoPortsE = 0x1001000Eu;
constexpr KtxStatus kNoPortsF = 0x1001000Fu;
constexpr KtxStatus kNoPrediction = 0x10010017u;
// The port database's code for a list that overruns its room.
constexpr KtxStatus kListOverrun = 0x0001000Cu;
constexpr int32_t kTideQualifier = 5;
constexpr int32_t kCurrentQualifier = 6;
constexpr int32_t kAreaCodes = 512;
constexpr int kQuarterHours = 96;
constexpr int32_t kDayHours = 24;
constexpr uint16_t kQuarterStep = 5;
constexpr int kTideEvents = 5;
constexpr int kCurrentEvents = 11;
constexpr uint16_t kLevelBits = 0x1F;
constexpr double kVisibleMargin = 0.0005;
constexpr int32_t kDayMinutes = 24 * 60;
constexpr int32_t kQuarterMinutes = 15;

// One kind of station: its private table's entries as port codes and trends.
struct StationKind {
    int kind;
    int32_t qualifier;
    int32_t* count;
    int32_t (*code)(int index);
    int32_t (*trend)(int index);
    void (*clear)(int index, int32_t code);
    // Computes entry index; a fatal code comes from the chart.
    KtxStatus (*compute)(int index, double range, PackedDate date, PackedTime time);
};

int32_t tideCode(int i) { return PrivateTideStations.stations[i].portCode; }
int32_t tideTrend(int i) { return PrivateTideStations.stations[i].trend; }
void tideClear(int i, int32_t code) { PrivateTideStations.stations[i] = TcTideStation{code, 0, 0, 0, 0, 0, 0}; }
int32_t currentCode(int i) { return PrivateCurrentStations.stations[i].portCode; }
int32_t currentTrend(int i) { return PrivateCurrentStations.stations[i].trend; }
void currentClear(int i, int32_t code) { PrivateCurrentStations.stations[i] = TcCurrentStation{code, 0, 0, 0, 0, 0}; }

// The display level, visibility and icon pixel of a port (*shown 1 when it
// is shown), or a fatal code from the chart. A port shown gets the
// prediction's qualifier, the one before kept in *saved.
KtxStatus placePort(int32_t port, double range, int32_t qualifier, GrPoint* icon, int32_t* shown, int32_t* saved)
{
    *shown = 0;
    uint16_t flags = 0;
    KtxStatus result = bp_GetPortFlag(&bluepageCtx, port, &flags);
    if (ktx_IsFatal(result)) {
        return result;
    }
    if (!drch_SUB_IsPortVisible(flags, range)) {
        return KTX_SUCCESS;
    }
    NvMeterPos position{};
    result = bp_GetPortIconCoord(&bluepageCtx, port, &position);
    if (ktx_IsFatal(result)) {
        return result;
    }
    int32_t inside = 0;
    result = drch_ConvMeterToRelPixel(&position, icon, &FastZoom, 1, &inside);
    if (ktx_IsFatal(result)) {
        return result;
    }
    *shown = inside;
    if (inside) {
        *saved = bluepageCtx.filter;
        bp_SetFilterQualifier(&bluepageCtx, qualifier);
    }
    return KTX_SUCCESS;
}

// The sample of the quarter hour of a time.
int quarterOf(PackedTime time) { return drch_FETimeMins(time) / kQuarterMinutes; }

KtxStatus computeTide(int index, double range, PackedDate date, PackedTime time)
{
    TcTideStation& station = PrivateTideStations.stations[index];
    GrPoint icon{};
    int32_t shown = 0, qualifier = 0;
    KtxStatus result = placePort(station.portCode, range, kTideQualifier, &icon, &shown, &qualifier);
    if (ktx_IsFatal(result) || !shown) {
        return result;
    }
    TCSample samples[kQuarterHours] = {};
    result = tc_GetTidesByPortCode(&bluepageCtx, station.portCode, date, 0, kDayHours, kQuarterStep, samples);
    const double height = samples[quarterOf(time)].height;
    double highest = height;
    double lowest = height;
    int32_t trend = DRCH_TREND_NONE;
    if (result != kNoPrediction && !ktx_IsFatal(result)) {
        TCSample events[kTideEvents];
        for (TCSample& event : events) {
            event = TCSample{TC_KIND_NO_TIDE_EVENT, 0, 0.0};
        }
        result = tc_DailyTidesByPortCode(&bluepageCtx, station.portCode, date, events);
        const TCSample* before = nullptr;
        const TCSample* after = nullptr;
        for (const TCSample& event : events) {
            if (ktx_IsFatal(result) || event.kind == TC_KIND_NO_TIDE_EVENT) {
                continue;
            }
            const bool water = event.kind == TC_KIND_HIGH_WATER || event.kind == TC_KIND_LOW_WATER;
            if (static_cast<uint32_t>(event.time) < time) {
                before = water ? &event : before;
            } else if (!after && water) {
                after = &event;
            }
            if (event.kind == TC_KIND_HIGH_WATER && event.height > highest) {
                highest = event.height;
            }
            if (event.kind == TC_KIND_LOW_WATER && event.height < lowest) {
                lowest = event.height;
            }
        }
        if ((after && after->kind == TC_KIND_HIGH_WATER) || (before && before->kind == TC_KIND_LOW_WATER)) {
            trend = DRCH_TREND_RISING;
        } else if ((after && after->kind == TC_KIND_LOW_WATER) || (before && before->kind == TC_KIND_HIGH_WATER)) {
            trend = DRCH_TREND_FALLING;
        }
    }
    bp_SetFilterQualifier(&bluepageCtx, qualifier);
    if (ktx_IsFatal(result)) {
        return result;
    }
    station = TcTideStation{station.portCode, trend, height, highest, lowest, icon.x, icon.y};
    return KTX_SUCCESS;
}

KtxStatus computeCurrent(int index, double range, PackedDate date, PackedTime time)
{
    TcCurrentStation& station = PrivateCurrentStations.stations[index];
    GrPoint icon{};
    int32_t shown = 0, qualifier = 0;
    KtxStatus result = placePort(station.portCode, range, kCurrentQualifier, &icon, &shown, &qualifier);
    if (ktx_IsFatal(result) || !shown) {
        return result;
    }
    TCCurrentSample samples[kQuarterHours] = {};
    result = tc_GetCurrentsByPortCode(&bluepageCtx, station.portCode, date, 0, kDayHours, kQuarterStep, samples);
    const int quarter = quarterOf(time);
    const double direction = samples[quarter].direction;
    const double speed = samples[quarter].speed;
    int32_t trend = DRCH_TREND_NONE;
    if (result != kNoPrediction && !ktx_IsFatal(result)) {
        TCCurrentSample events[kCurrentEvents];
        for (TCCurrentSample& event : events) {
            event = TCCurrentSample{TC_KIND_NO_CURRENT, 0, 0.0, 0.0};
        }
        result = tc_DailyCurrentsByPortCode(&bluepageCtx, station.portCode, date, events);
        const TCCurrentSample* before = nullptr;
        const TCCurrentSample* after = nullptr;
        for (const TCCurrentSample& event : events) {
            if (ktx_IsFatal(result) || event.kind == TC_KIND_NO_CURRENT) {
                continue;
            }
            if (static_cast<uint32_t>(event.time) < time) {
                before = &event;
            } else if (!after) {
                after = &event;
            }
        }
        const auto slack = [](const TCCurrentSample* e) {
            return e->kind == TC_KIND_SLACK_BEFORE_FLOOD || e->kind == TC_KIND_SLACK_BEFORE_EBB;
        };
        const auto maximum = [](const TCCurrentSample* e) {
            return e->kind == TC_KIND_MAX_FLOOD || e->kind == TC_KIND_MAX_EBB;
        };
        // Other kinds (flood, ebb) leave no trend.
        if (before) {
            if (slack(before)) {
                trend = DRCH_TREND_RISING;
            } else if (maximum(before)) {
                trend = before->speed >= speed ? DRCH_TREND_FALLING : DRCH_TREND_RISING;
            }
        } else if (after) {
            if (slack(after)) {
                trend = DRCH_TREND_FALLING;
            } else if (maximum(after)) {
                trend = after->speed < speed ? DRCH_TREND_FALLING : DRCH_TREND_RISING;
            }
        }
    }
    bp_SetFilterQualifier(&bluepageCtx, qualifier);
    if (ktx_IsFatal(result)) {
        return result;
    }
    station = TcCurrentStation{station.portCode, trend, direction, speed, icon.x, icon.y};
    return KTX_SUCCESS;
}

const StationKind kTides = {DRCH_TIDES,  kTideQualifier, &PrivateTideStations.count, tideCode, tideTrend,
                            tideClear,   computeTide};
const StationKind kCurrents = {DRCH_CURRENTS, kCurrentQualifier, &PrivateCurrentStations.count,
                               currentCode,   currentTrend,      currentClear,
                               computeCurrent};

// A chart-content code ends the kind's list: reported, the kind complete.
void endByChart(const StationKind& kind, KtxStatus code)
{
    int32_t reported = 0;
    drch_CheckContent(code, "the station list", &reported);
    TcDataAvailable[kind.kind] = 1;
    drch_TcInterruption[kind.kind] = DRCH_TC_DONE;
}

// Collects the ports of the view into the kind's private table, at most
// 100. A call that says it delivered more codes than the list holds comes
// from a damaged directory: the codes the list holds are taken and the
// listing ends there.
KtxStatus collect(const StationKind& kind)
{
    BPRect rect{};
    drch_SetViewArea(&rect);
    BPRange range{};
    static int32_t list[kAreaCodes + 1];
    for (int32_t first = 1;; first = 0) {
        const KtxStatus result = bp_GetPortCodesByArea(&bluepageCtx, &rect, first, &range, list, kAreaCodes);
        if (ktx_IsFatal(result)) {
            return result;
        }
        if (result == kNoPortsE || result == kNoPortsF) {
            return KTX_SUCCESS;
        }
        const bool overrun = list[0] > kAreaCodes;
        const int32_t delivered = std::min(std::max(list[0], 0), kAreaCodes);
        for (int32_t i = 0; i < delivered && *kind.count < DRCH_STATIONS; ++i) {
            kind.clear((*kind.count)++, list[1 + i]);
        }
        if (overrun) {
            int32_t reported = 0;
            drch_CheckContent(kListOverrun, "the station list", &reported);
            return KTX_SUCCESS;
        }
        if (result != kMorePorts || *kind.count >= DRCH_STATIONS) {
            return KTX_SUCCESS;
        }
    }
}

bool stops(char command) { return command == DRCH_DRAW_ALL || command == DRCH_STOP || command == DRCH_ZOOM; }

// Reads one kind of station for the view: nothing when a drawing request
// or a stop is pending or above range 8.0, none when the chart's port
// database cannot be bound. The list is collected afresh unless a zoom
// request stopped the last reading; then only its entries still without a
// trend are computed. drch.stationsStoppedBy gets the command that stopped
// it. A code the chart's data caused ends the list (reported, the list
// complete with what it holds), never the task.
KtxStatus readKind(const StationKind& kind, double range, PackedDate date, PackedTime time)
{
    drch.stationsStoppedBy = DRCH_NOTHING;
    if (stops(drch_RequestCommand(&pDrwData)) || range > DRCH_STATION_RANGE) {
        return KTX_SUCCESS;
    }
    const int32_t slot = CurrentMapContext2[CHA_FAMILY_CHART].header.slot;
    if (bluepageCtx.slot != slot && drch_initTCBpageCtx(&bluepageCtx, slot) != KTX_SUCCESS) {
        return KTX_SUCCESS;
    }
    tc_SetLocalTimeOffset(&bluepageCtx, drch.timeOffset);
    const int32_t qualifier = bluepageCtx.filter;
    bp_SetFilterQualifier(&bluepageCtx, kind.qualifier);
    const bool fresh = drch_TcInterruption[kind.kind] != DRCH_TC_INTERRUPTED;
    if (fresh) {
        // A list interrupted before is kept: only its entries without a
        // trend are computed again.
        *kind.count = 0;
        const KtxStatus collected = collect(kind);
        if (ktx_IsFatal(collected)) {
            bp_SetFilterQualifier(&bluepageCtx, qualifier);
            endByChart(kind, collected);
            return KTX_SUCCESS;
        }
    }
    for (int i = 0; i < *kind.count; ++i) {
        if (!fresh && kind.trend(i) != DRCH_TREND_NOT_COMPUTED) {
            continue;
        }
        const char command = drch_PollRequest();
        if (command != DRCH_NOTHING) {
            drch.stationsStoppedBy = command;
            if (command == DRCH_ZOOM) {
                drch_TcInterruption[kind.kind] = DRCH_TC_INTERRUPTED;
            }
            bp_SetFilterQualifier(&bluepageCtx, qualifier);
            return KTX_SUCCESS;
        }
        const KtxStatus computed = kind.compute(i, range, date, time);
        if (ktx_IsFatal(computed)) {
            bp_SetFilterQualifier(&bluepageCtx, qualifier);
            endByChart(kind, computed);
            return KTX_SUCCESS;
        }
    }
    TcDataAvailable[kind.kind] = 1;
    bp_SetFilterQualifier(&bluepageCtx, qualifier);
    drch_TcInterruption[kind.kind] = DRCH_TC_DONE;
    return KTX_SUCCESS;
}

} // namespace

bool drch_SUB_IsPortVisible(uint16_t flags, double range)
{
    const int level = flags & kLevelBits;
    const double limit = level == 0 ? kVisibleMargin : std::ldexp(1.0, level - 4) + kVisibleMargin;
    return fe_RoundActualRange(range) < limit;
}

int32_t drch_FETimeMins(PackedTime time)
{
    const int32_t hours = static_cast<int32_t>(time / 10000);
    const int32_t minutes = static_cast<int32_t>(time / 100 % 100);
    // A time out of the day is held to its minutes.
    return std::min(std::max(hours * 60 + minutes, 0), kDayMinutes - 1);
}

KtxStatus drch_ReadTideInformation(double range, PackedDate date, PackedTime time)
{
    return readKind(kTides, range, date, time);
}

KtxStatus drch_ReadCurrentInformation(double range, PackedDate date, PackedTime time)
{
    if (TcDataAvailable[DRCH_CURRENTS]) {
        drch.stationsStoppedBy = DRCH_NOTHING;
        return KTX_SUCCESS;
    }
    return readKind(kCurrents, range, date, time);
}

bool drch_StationsStopped()
{
    return drch.stationsStoppedBy != DRCH_NOTHING || drch_RequestCommand(&pDrwData) != DRCH_NOTHING;
}

KtxStatus drch_UpdateDTCFromPrivateToPublic(int32_t)
{
    drch_Obtain(KTX_SEM_TCL_SEM);
    PublicTideStations.count = PrivateTideStations.count;
    std::copy_n(PrivateTideStations.stations, PrivateTideStations.count, PublicTideStations.stations);
    PublicCurrStations.count = PrivateCurrentStations.count;
    std::copy_n(PrivateCurrentStations.stations, PrivateCurrentStations.count, PublicCurrStations.stations);
    drch_Release(KTX_SEM_TCL_SEM);
    return KTX_SUCCESS;
}

KtxStatus drch_ReadStations(double range)
{
    drch.stationsStoppedBy = DRCH_NOTHING;
    if (!TcDataAvailable[DRCH_TIDES]) {
        drch_ReadTideInformation(range, drch.date, drch.time);
    }
    if (!drch_StationsStopped()) {
        drch_ReadCurrentInformation(range, drch.date, drch.time);
    }
    if (!drch_StationsStopped()) {
        drch_UpdateDTCFromPrivateToPublic(0);
        return drch_MergeAndSendtoFE(drch.level, DRCH_MERGE_DONE);
    }
    // The command is dispatched next; the picture counts as partly drawn,
    // so that the next 'Z' goes on with the stations instead of redrawing.
    // (A refresh is recorded already and leaves nothing pending.)
    drch.drawAgain = 1;
    drch_Obtain(KTX_SEM_FZ_STR);
    FastZoom.valid = DRCH_ENTRY_PARTIAL;
    drch_Release(KTX_SEM_FZ_STR);
    return KTX_SUCCESS;
}
