// Requests by port: the station's data entry found in the directory, the
// method chosen by the type word, the station loaded and predicted.
#include "marine/tc_predict.h"

#include "marine/tc_ba_stream.h"
#include "marine/tc_ba_tide.h"
#include "marine/tc_noaa.h"
#include "marine/tc_station.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int32_t kTideFilter = 5;
constexpr int32_t kCurrentFilter = 6;
// Two-digit years past the tide engine's tables (2051-2069).
constexpr uint32_t kFirstYearPast = 51;
// Both ends are refused, so years 50 and 70 pass this test.
constexpr uint32_t kLastYearPast = 69;
constexpr int32_t kMeridianBytes = 4;
constexpr int32_t kFirstMatch = 1;

// Decides which station of a request is loaded and which family of prediction calls may then be
// used on it.
enum class Method { Harmonic, Admiralty };

// A station's data entry in the directory.
struct Entry {
    // Filled by findEntry from the directory and left unchanged by the loads, which work on copies
    // of the length and type.
    int32_t item = 0;
    uint32_t offset = 0;
    uint16_t type = 0;
    uint16_t length = 0;
    uint16_t referenceId = 0;
    uint32_t reference = 0;
    // A zero reference means that the port stands on its own data; otherwise its values are
    // corrections to a reference station.
    bool primary() const { return reference == 0; }
};

KtxStatus checkDate(PackedDate date, PackedTime time)
{
    // The year is the last two decimal digits of the packed date, so 150655 has year 55 and is
    // refused.
    const uint32_t year = date % 100;
    if (year >= kFirstYearPast && year <= kLastYearPast) {
        return TC_DATE_OUT_OF_RANGE;
    }
    uint32_t seconds = 0;
    // The converted seconds are thrown away; the call is made for its status, so that a bad date
    // or time fails before the directory is searched.
    return tc_CallerSeconds(date, time, &seconds);
}

// The port's entry of data id 13 or 14 under site filter 5 or 6.
KtxStatus findEntry(BPContext* ctx, PortCode port, PackedDate date, PackedTime time, bool current,
                    KtxStatus notListed, Entry* entry)
{
    KtxStatus status = checkDate(date, time);
    if (status != KTX_SUCCESS) {
        return status;
    }
    status = bp_GetItemId(ctx, current ? BP_DATA_CURRENTS : BP_DATA_TIDES, &entry->item);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The qualifier has to be in place before the port is checked, since tides and currents are
    // looked up under different filters.
    status = bp_SetFilterQualifier(ctx, current ? kCurrentFilter : kTideFilter);
    if (status != KTX_SUCCESS) {
        return status;
    }
    status = bp_CheckPortDataService(ctx, port, entry->item, &entry->offset);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // A successful check with offset 0 means that the port has no such entry. The caller chooses
    // the status for this, and the daily currents use one of their own.
    if (entry->offset == 0) {
        return notListed;
    }
    return bp_GetPortServiceDataInfo(ctx, entry->item, entry->offset, &entry->type, &entry->length,
                                     &entry->referenceId, &entry->reference);
}

KtxStatus methodOf(uint16_t type, bool current, Method* method)
{
    const uint16_t nibble = tc_Method(type);
    // The two standard forms count as admiralty for tides only; a current entry with either of
    // them ends in TC_UNSUPPORTED_TYPE.
    if (nibble == TC_METHOD_ADMIRALTY ||
        (!current && (nibble == TC_METHOD_STANDARD_COMPACT || nibble == TC_METHOD_STANDARD_SECTIONED))) {
        *method = Method::Admiralty;
        return KTX_SUCCESS;
    }
    if (nibble == TC_METHOD_HARMONIC || nibble == TC_METHOD_HARMONIC_ALT) {
        *method = Method::Harmonic;
        return KTX_SUCCESS;
    }
    return TC_UNSUPPORTED_TYPE;
}

// The stations of one request, loaded by the entry's method.
struct TideRequest {
    Entry entry;
    Method method = Method::Harmonic;
    // Only the station that matches method is loaded; the other stays zero-initialised and must
    // not be predicted from.
    TideStation harmonic{};
    AdmiraltyTideStation admiralty{};
    // The admiralty station keeps a pointer to this member, so the request must stay in place
    // until the prediction is done. A copied request would still point into the first one.
    AdmiraltyTideParams params{};
};

KtxStatus loadTide(BPContext* ctx, TideRequest* r)
{
    KtxStatus status = methodOf(r->entry.type, false, &r->method);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The load takes length and type by pointer, so it gets local copies and the entry stays as
    // the directory gave it.
    int32_t length = r->entry.length;
    uint16_t type = r->entry.type;
    if (r->method == Method::Harmonic) {
        tc_InitGlobalsStruct(&r->harmonic, ctx);
        std::fill(std::begin(r->harmonic.raw), std::end(r->harmonic.raw), 0.0);
        return tc_NOAATideDataLoad(&r->harmonic, r->entry.item, r->entry.offset, r->entry.reference, &length, &type);
    }
    // The parameters are not known yet. The pointer stays null until tc_GetTideParamByDate or the
    // series request sets it, which has to happen before the prediction.
    r->admiralty.ctx = ctx;
    r->admiralty.params = nullptr;
    return tc_BATideDataLoad(&r->admiralty, r->entry.item, r->entry.offset, r->entry.reference, &length, &type);
}

struct CurrentRequest {
    Entry entry;
    Method method = Method::Harmonic;
    uint16_t type = 0;  // the type word the load gives (the reference's)
    // The harmonic method needs this one station, while the admiralty method loads and predicts
    // from the tide and stream stations together.
    CurrentStation harmonic{};
    AdmiraltyTideStation tide{};
    AdmiraltyStreamStation stream{};
};

KtxStatus loadCurrent(BPContext* ctx, CurrentRequest* r)
{
    // The method comes from the port's own type word. Later calls use r->type instead, which the
    // load may have replaced.
    KtxStatus status = methodOf(r->entry.type, true, &r->method);
    if (status != KTX_SUCCESS) {
        return status;
    }
    int32_t length = r->entry.length;
    r->type = r->entry.type;
    if (r->method == Method::Harmonic) {
        tc_InitGlobalsStruct(&r->harmonic, ctx);
        std::fill(std::begin(r->harmonic.raw), std::end(r->harmonic.raw), 0.0);
        return tc_NOAACurrentDataLoad(&r->harmonic, r->entry.item, r->entry.offset, r->entry.referenceId,
                                      r->entry.reference, &length, &r->type);
    }
    r->tide.ctx = ctx;
    r->tide.params = nullptr;
    r->stream.ctx = ctx;
    // Both stations are filled by one call, so each needs its context set beforehand.
    return tc_BACurrentDataLoad(&r->tide, &r->stream, r->entry.item, r->entry.offset, r->entry.referenceId,
                                r->entry.reference, &length, &r->type);
}

// Directions by the magnetic variation, into [0, 360); speeds as
// magnitudes when asked.
void adjust(const BPContext* ctx, TCCurrentSample* samples, int32_t count, bool magnitudes)
{
    const double variation = ctx->tide.magneticVariation;
    for (int32_t i = 0; i < count; ++i) {
        TCCurrentSample& s = samples[i];
        // The sign of the speed is lost here, so in series and daily results flood and ebb are
        // told apart by kind alone.
        if (magnitudes) {
            s.speed = std::fabs(s.speed);
        }
        if (s.kind != TC_KIND_NO_CURRENT && s.direction > 0.0 && variation != 0.0) {
            // fmod keeps the sign of its first operand, hence the second step: 350 with variation
            // 15 gives 365 and then 5, while 5 with variation -12 gives -7 and then 353.
            const double d = std::fmod(s.direction + variation, 360.0);
            s.direction = d < 0.0 ? d + 360.0 : d;
        }
    }
}

// Statuses with values computed: success, and the stream's equal rates or
// shared offsets.
bool computed(KtxStatus status)
{
    // The two stream statuses work as warnings: the samples are still adjusted, and the status
    // itself is passed on to the caller.
    return status == KTX_SUCCESS || status == TC_STREAM_RATES_EQUAL || status == TC_STREAM_OFFSETS_SHARED;
}

// A zero step would put all samples at the same instant. Zero hours is accepted.
KtxStatus checkArray(int32_t hours, uint16_t step) { return step == 0 || hours < 0 ? TC_BAD_STEP : KTX_SUCCESS; }

// The first port of the name under the filter.
KtxStatus portOfName(BPContext* ctx, const char* name, bool current, PortCode* port)
{
    // The filter is set before the search, so a port of that name without the wanted kind of data
    // is not meant to be picked.
    KtxStatus status = bp_SetFilterQualifier(ctx, current ? kCurrentFilter : kTideFilter);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The count, then the codes; mode 1 collects the first only.
    BPRange range{};
    // The first element receives the count and the second the port code, so one match needs two
    // elements.
    int32_t list[2] = {0, 0};
    status = bp_GetPortCodesByName(ctx, name, kFirstMatch, &range, 1, list, 1);
    if (status != KTX_SUCCESS) {
        return status;
    }
    *port = static_cast<PortCode>(list[1]);
    return KTX_SUCCESS;
}

}  // namespace

// The value stays in the context and is added to the directions of later current requests by port;
// 0 leaves directions unchanged.
void tc_SetMagneticVariation(BPContext* ctx, double variation) { ctx->tide.magneticVariation = variation; }

// The steps are chained on status, so the first failure skips the rest. On failure *offset is left
// unwritten.
KtxStatus tc_GetTimeMeridian(BPContext* ctx, PortCode port, int32_t current, int32_t* offset)
{
    KtxStatus status = bp_SetFilterQualifier(ctx, BP_FILTER_ALL);
    int32_t item = 0;
    if (status == KTX_SUCCESS) {
        status = bp_GetItemId(ctx, current != 0 ? BP_DATA_CURRENTS : BP_DATA_TIDES, &item);
    }
    uint32_t entry = 0;
    if (status == KTX_SUCCESS) {
        status = bp_CheckPortDataService(ctx, port, item, &entry);
    }
    // A filtered port is let through, because its entry may still have been found; the test for a
    // zero entry below decides.
    if (status != KTX_SUCCESS && status != BP_FILTERED) {
        return status;
    }
    if (entry == 0) {
        return TC_MISSING_VALUE;
    }
    int32_t length = 0;
    status = bp_GetPortServiceData(ctx, item, entry, &length, &ctx->tide.serviceData, kMeridianBytes);
    if (status != KTX_SUCCESS) {
        return status;
    }
    *offset = ctx->tide.localOffset;
    return KTX_SUCCESS;
}

KtxStatus tc_GetTideByPortCode(BPContext* ctx, PortCode port, PackedDate date, PackedTime time, TCSample* out)
{
    auto r = std::make_unique<TideRequest>();
    KtxStatus status = findEntry(ctx, port, date, time, false, TC_MISSING_VALUE, &r->entry);
    if (status == KTX_SUCCESS) {
        status = loadTide(ctx, r.get());
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (r->method == Method::Harmonic) {
        return tc_NOAATide(&r->harmonic, date, time, out, r->entry.primary());
    }
    // This call also attaches the parameters to the station, so it must succeed before tc_BATide
    // is called.
    status = tc_GetTideParamByDate(&r->admiralty, date, time, &r->params);
    return status == KTX_SUCCESS ? tc_BATide(&r->admiralty, r->entry.primary(), date, time, out) : status;
}

KtxStatus tc_GetTidesByPortCode(BPContext* ctx, PortCode port, PackedDate date, PackedTime time, int32_t hours,
                                uint16_t step, TCSample* out)
{
    // Checked before any directory work, so a bad step or negative hours costs nothing and leaves
    // out unwritten.
    KtxStatus status = checkArray(hours, step);
    if (status != KTX_SUCCESS) {
        return status;
    }
    auto r = std::make_unique<TideRequest>();
    status = findEntry(ctx, port, date, time, false, TC_MISSING_VALUE, &r->entry);
    if (status == KTX_SUCCESS) {
        status = loadTide(ctx, r.get());
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (r->method == Method::Harmonic) {
        // The harmonic series takes a number of samples, the admiralty one takes hours and step.
        // The caller's array must have room for tc_SampleCount(hours, step) samples.
        return tc_NOAATides(&r->harmonic, date, time, tc_SampleCount(hours, step), step, out, r->entry.primary());
    }
    // Only the storage is attached here; unlike the single and daily requests, nothing has yet
    // filled it for a date.
    r->admiralty.params = &r->params;
    return tc_BATides(&r->admiralty, r->entry.primary(), date, time, hours, step, out);
}

KtxStatus tc_DailyTidesByPortCode(BPContext* ctx, PortCode port, PackedDate date, TCSample* out)
{
    auto r = std::make_unique<TideRequest>();
    KtxStatus status = findEntry(ctx, port, date, 0, false, TC_MISSING_VALUE, &r->entry);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The slots are emptied only once the port's entry is found. A failed lookup leaves out as it
    // was, while a failed load leaves a list without events.
    std::fill(out, out + TC_DAILY_TIDE_EVENTS, TCSample{TC_KIND_NO_TIDE_EVENT, 0, 0.0});
    status = loadTide(ctx, r.get());
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (r->method == Method::Harmonic) {
        return tc_NOAADailyTides(&r->harmonic, date, out, r->entry.primary());
    }
    // The parameters are taken for midnight, the start of the requested day.
    status = tc_GetTideParamByDate(&r->admiralty, date, 0, &r->params);
    return status == KTX_SUCCESS ? tc_BADailyTides(&r->admiralty, r->entry.primary(), date, out) : status;
}

KtxStatus tc_GetCurrentByPortCode(BPContext* ctx, PortCode port, PackedDate date, PackedTime time,
                                  TCCurrentSample* out)
{
    auto r = std::make_unique<CurrentRequest>();
    KtxStatus status = findEntry(ctx, port, date, time, true, TC_MISSING_VALUE, &r->entry);
    if (status == KTX_SUCCESS) {
        status = loadCurrent(ctx, r.get());
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    status = r->method == Method::Harmonic
                 ? tc_NOAACurrent(&r->harmonic, r->type, date, time, out, r->entry.primary())
                 : tc_BACurrent(&r->tide, &r->stream, date, time, out);
    if (computed(status)) {
        // A single reading keeps its signed speed, so an ebb from the harmonic method stays
        // negative; the series and daily requests ask for magnitudes.
        adjust(ctx, out, 1, false);
    }
    return status;
}

KtxStatus tc_GetCurrentsByPortCode(BPContext* ctx, PortCode port, PackedDate date, PackedTime time, int32_t hours,
                                   uint16_t step, TCCurrentSample* out)
{
    KtxStatus status = checkArray(hours, step);
    if (status != KTX_SUCCESS) {
        return status;
    }
    auto r = std::make_unique<CurrentRequest>();
    status = findEntry(ctx, port, date, time, true, TC_MISSING_VALUE, &r->entry);
    if (status == KTX_SUCCESS) {
        status = loadCurrent(ctx, r.get());
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The count also bounds the adjustment after tc_BACurrents, which gets hours and step instead,
    // so both methods must fill this same number of samples.
    const int32_t count = tc_SampleCount(hours, step);
    status = r->method == Method::Harmonic
                 ? tc_NOAACurrents(&r->harmonic, r->type, date, time, count, step, out, r->entry.primary())
                 : tc_BACurrents(&r->tide, &r->stream, date, time, hours, step, out);
    if (computed(status)) {
        adjust(ctx, out, count, true);
    }
    return status;
}

KtxStatus tc_DailyCurrentsByPortCode(BPContext* ctx, PortCode port, PackedDate date, TCCurrentSample* out)
{
    // Emptied before the lookup, unlike the daily tides, so a port without currents also leaves a
    // list with no events.
    std::fill(out, out + TC_DAILY_CURRENT_EVENTS, TCCurrentSample{TC_KIND_NO_CURRENT, 0, 0.0, 0.0});
    auto r = std::make_unique<CurrentRequest>();
    KtxStatus status = findEntry(ctx, port, date, 0, true, TC_NO_CURRENT_SERVICE, &r->entry);
    if (status == KTX_SUCCESS) {
        status = loadCurrent(ctx, r.get());
    }
    if (status != KTX_SUCCESS) {
        return status;
    }
    status = r->method == Method::Harmonic ? tc_NOAADailyCurrents(&r->harmonic, r->type, date, out, r->entry.primary())
                                           : tc_BADailyCurrents(&r->tide, &r->stream, date, out);
    if (computed(status)) {
        // The full list is passed, empty slots included; adjust leaves the direction of those
        // alone.
        adjust(ctx, out, TC_DAILY_CURRENT_EVENTS, true);
    }
    return status;
}

KtxStatus tc_GetTideByPortName(BPContext* ctx, const char* name, PackedDate date, PackedTime time, TCSample* out)
{
    PortCode port = 0;
    // The flag must match the request that follows: false searches under the tide filter, true
    // under the current filter. When several ports share the name, the first one found is used.
    const KtxStatus status = portOfName(ctx, name, false, &port);
    return status == KTX_SUCCESS ? tc_GetTideByPortCode(ctx, port, date, time, out) : status;
}

KtxStatus tc_GetTidesByPortName(BPContext* ctx, const char* name, PackedDate date, PackedTime time, int32_t hours,
                                uint16_t step, TCSample* out)
{
    PortCode port = 0;
    const KtxStatus status = portOfName(ctx, name, false, &port);
    return status == KTX_SUCCESS ? tc_GetTidesByPortCode(ctx, port, date, time, hours, step, out) : status;
}

KtxStatus tc_DailyTidesByPortName(BPContext* ctx, const char* name, PackedDate date, TCSample* out)
{
    PortCode port = 0;
    // A name that is not resolved returns here, before the slots are emptied.
    const KtxStatus status = portOfName(ctx, name, false, &port);
    return status == KTX_SUCCESS ? tc_DailyTidesByPortCode(ctx, port, date, out) : status;
}

KtxStatus tc_GetCurrentByPortName(BPContext* ctx, const char* name, PackedDate date, PackedTime time,
                                  TCCurrentSample* out)
{
    PortCode port = 0;
    // The code found is looked up again by the request below, which sets the same filter itself
    // and also checks the date.
    const KtxStatus status = portOfName(ctx, name, true, &port);
    return status == KTX_SUCCESS ? tc_GetCurrentByPortCode(ctx, port, date, time, out) : status;
}

KtxStatus tc_GetCurrentsByPortName(BPContext* ctx, const char* name, PackedDate date, PackedTime time,
                                   int32_t hours, uint16_t step, TCCurrentSample* out)
{
    PortCode port = 0;
    const KtxStatus status = portOfName(ctx, name, true, &port);
    return status == KTX_SUCCESS ? tc_GetCurrentsByPortCode(ctx, port, date, time, hours, step, out) : status;
}

KtxStatus tc_DailyCurrentsByPortName(BPContext* ctx, const char* name, PackedDate date, TCCurrentSample* out)
{
    PortCode port = 0;
    // If the name fails, out is not touched; the emptying of the slots happens only inside the
    // request by code.
    const KtxStatus status = portOfName(ctx, name, true, &port);
    return status == KTX_SUCCESS ? tc_DailyCurrentsByPortCode(ctx, port, date, out) : status;
}
