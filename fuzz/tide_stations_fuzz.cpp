// The tide and current stations of a port-services directory: the input is
// a companion directory (".bp3"); every record of its tide and current
// tables is loaded by its method (harmonic primary or secondary, admiralty
// port or tidal stream), the loaded harmonic sets are checked against the
// constituent tables, and the first stations of either method predict a
// value and a day's events (the admiralty ones a day's series too).
#include "chart/cfa.h"
#include "fuzz/chart_card.h"
#include "fuzz/fuzz_support.h"
#include "marine/bp.h"
#include "marine/tc_ba_stream.h"
#include "marine/tc_ba_tide.h"
#include "marine/tc_noaa.h"
#include "marine/tc_station.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Walks the companion's tide table and then its current table, both through one shared context,
// with a fresh station object for each record. The type in a record's header chooses the method,
// and the table chooses between the tide and the current loaders. Predictions run only on a
// station whose load succeeded, because they work on what the load filled in. The walk over a
// table ends at the first header that does not read.
constexpr ChartSlot kCompanion = 153;
constexpr int32_t kRecordsRead = 32;
// Stations of each table that also predict (a day of a damaged rotary
// station with 150 constituents takes a while).
constexpr int32_t kRecordsPredicted = 3;
constexpr PackedDate kDate = 150627;  // 15 June 2027
constexpr PackedTime kTime = 134500;

// Looks at the whole array, so callers pass it only after the daily call succeeded; the arrays are
// declared without initial values.
void checkKinds(const TCSample* events)
{
    for (int i = 0; i < TC_DAILY_TIDE_EVENTS; ++i) {
        fuzz_Require(events[i].kind <= TC_KIND_LOW_WATER || events[i].kind == TC_KIND_NO_TIDE_EVENT,
                     "a daily tide event of another kind");
    }
}

// The count is judged before the loop uses it as its bound for indexing the table. The caller
// names the table the set must point to, as a current station's second set belongs to a different
// one.
void checkSet(const BPContext* ctx, const HarmonicSet& set, const ConstituentRecord* table)
{
    fuzz_Require(set.count >= 0 && set.count <= BP_CONSTITUENTS && set.count <= ctx->tide.pairCount,
                 "a station holds more constituents than its record");
    fuzz_Require(set.table == table, "a set points outside the context's tables");
    for (int32_t i = 0; i < set.count; ++i) {
        fuzz_Require(table[i].constituent < ctx->tide.pairCount, "a constituent row lies beyond the record");
    }
}

// The admiralty method on a loaded port or stream: a value, a day's series
// and its events.
void predictAdmiraltyTide(AdmiraltyTideStation* port, bool primary)
{
    AdmiraltyTideParams params{};
    // A date without parameters ends the prediction here, before any value is asked for.
    if (tc_GetTideParamByDate(port, kDate, kTime, &params) != KTX_SUCCESS) {
        return;
    }
    TCSample one{};
    TCSample events[TC_DAILY_TIDE_EVENTS];
    // The buffer is sized from the same span and step that tc_BATides gets below (24 and 10);
    // change both together, or the series may outgrow it.
    std::vector<TCSample> series(tc_SampleCount(24, 10));
    tc_BATide(port, primary, kDate, kTime, &one);
    if (tc_BADailyTides(port, primary, kDate, events) == KTX_SUCCESS) {
        checkKinds(events);
    }
    tc_BATides(port, primary, kDate, 0, 24, 10, series.data());
}

// No result is looked at here: running the three calls over the loaded pair is the whole test. The
// 24 and 5 that size the series must match those given to tc_BACurrents.
void predictAdmiraltyStream(AdmiraltyTideStation* port, AdmiraltyStreamStation* stream)
{
    TCCurrentSample one{};
    TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
    std::vector<TCCurrentSample> series(tc_SampleCount(24, 5));
    tc_BACurrent(port, stream, kDate, kTime, &one);
    tc_BADailyCurrents(port, stream, kDate, events);
    tc_BACurrents(port, stream, kDate, 0, 24, 5, series.data());
}

void loadStations(BPContext* ctx, int32_t dataId)
{
    for (int32_t i = 0; i < kRecordsRead; ++i) {
        // Headers start at byte 12 and lie 6 bytes apart: record 0 at 12, record 1 at 18, the last
        // one tried (31) at 198.
        const uint32_t entry = 12u + 6u * static_cast<uint32_t>(i);
        uint16_t type = 0;
        uint16_t length = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        if (bp_GetPortServiceDataInfo(ctx, dataId, entry, &type, &length, &first, &second) != KTX_SUCCESS) {
            return;
        }
        // The loaders take the length through an int32_t pointer, so the 16-bit header field is
        // widened into a variable of its own.
        int32_t len = length;
        const uint16_t method = tc_Method(type);
        const bool harmonic = method == TC_METHOD_HARMONIC || method == TC_METHOD_HARMONIC_ALT;
        if (!harmonic) {
            auto port = std::make_unique<AdmiraltyTideStation>();
            port->ctx = ctx;
            if (dataId == BP_DATA_TIDES) {
                // The load stands before the index test so that every record is loaded while only
                // records 0 to 2 go on to predict; swapped, the later records would never be
                // loaded.
                if (tc_BATideDataLoad(port.get(), dataId, entry, second, &len, &type) == KTX_SUCCESS &&
                    i < kRecordsPredicted) {
                    // A zero second header field marks the station as primary; the harmonic calls
                    // below get the same test.
                    predictAdmiraltyTide(port.get(), second == 0);
                }
            } else {
                auto stream = std::make_unique<AdmiraltyStreamStation>();
                if (tc_BACurrentDataLoad(port.get(), stream.get(), dataId, entry, first, second, &len, &type) ==
                        KTX_SUCCESS &&
                    i < kRecordsPredicted) {
                    predictAdmiraltyStream(port.get(), stream.get());
                }
            }
            // Holds after a refused load too: no bit at or above TC_SECTIONS may be set.
            fuzz_Require(port->sectionFlags < (1u << TC_SECTIONS), "a section flag beyond the sections");
        } else if (dataId == BP_DATA_TIDES) {
            auto station = std::make_unique<TideStation>();
            tc_InitGlobalsStruct(station.get(), ctx);
            if (tc_NOAATideDataLoad(station.get(), dataId, entry, second, &len, &type) == KTX_SUCCESS) {
                checkSet(ctx, station->set, ctx->tide.constituents);
                if (i < kRecordsPredicted) {
                    TCSample one{};
                    TCSample events[TC_DAILY_TIDE_EVENTS];
                    tc_NOAATide(station.get(), kDate, kTime, &one, second == 0);
                    if (tc_NOAADailyTides(station.get(), kDate, events, second == 0) == KTX_SUCCESS) {
                        checkKinds(events);
                    }
                }
            }
        } else {
            auto station = std::make_unique<CurrentStation>();
            tc_InitGlobalsStruct(station.get(), ctx);
            if (tc_NOAACurrentDataLoad(station.get(), dataId, entry, first, second, &len, &type) == KTX_SUCCESS) {
                checkSet(ctx, station->sets[0].set, ctx->tide.constituents);
                // The load received the type by pointer, so this tests the value it left there. A
                // reversing current has its second set left unchecked; the other kinds need both,
                // each against its own table.
                if (tc_CurrentKind(type) != TC_CURRENT_REVERSING) {
                    checkSet(ctx, station->sets[1].set, ctx->tide.secondConstituents);
                }
                if (i < kRecordsPredicted) {
                    TCCurrentSample one{};
                    TCCurrentSample events[TC_DAILY_CURRENT_EVENTS];
                    tc_NOAACurrent(station.get(), type, kDate, kTime, &one, second == 0);
                    tc_NOAADailyCurrents(station.get(), type, kDate, events, second == 0);
                }
            }
        }
        // Checked after every record, whichever method it used and whether or not it loaded, since
        // all of them share the context's buffer.
        fuzz_Require(ctx->tide.serviceData.count >= 0 && ctx->tide.serviceData.count <= BP_SERVICE_DATA_BYTES,
                     "a station record overruns its buffer");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput guard;
    auto ctx = std::make_unique<BPContext>();
    std::memset(ctx.get(), 0, sizeof(BPContext));
    bp_ResetBPTable(ctx.get());
    fuzz_OpenCardFile(CFA_DIR_CHARTS, "PORTS.bp3", data, size, {kCompanion});
    // The companion format is set before the table addresses are read, and the stations are loaded
    // only if that reading succeeds. The charts are closed on either path.
    bp_SetBluePagesStatus(ctx.get(), BP_FORMAT_COMPANION, 0);
    if (bp_ReadBPTableAddr(ctx.get(), kCompanion) == KTX_SUCCESS) {
        ctx->tide.localOffset = 36000;
        loadStations(ctx.get(), BP_DATA_TIDES);
        loadStations(ctx.get(), BP_DATA_CURRENTS);
    }
    fuzz_CloseCharts();
    return 0;
}
