// Harmonic tide and current stations from the port-services directory.
#include "marine/tc_station.h"

#include "chart/ch2_math.h"
#include "chart/cha_read.h"
#include "marine/bp.h"
#include "marine/tc_record_read.h"
#include "marine/tc_status.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Turns harmonic station records into the scaled integer sets and corrections that the prediction
// works on. A load for a secondary station first reads the station's own record, then checks the
// reference's directory entry and goes on with the reference's record, so primary and secondary
// stations share the code for the constants. The records pass one after the other through the
// context's service buffer, and the sets point into the context's constituent tables, so a station
// is valid until the next load there. The init function has to run first, because the loads take
// the context from the station.
constexpr double kFeetScale = 304.8;
constexpr double kMetreScale = 1000.0;
constexpr double kHydraulicScale = 100.0;

double recordFloat(const BPServiceBuffer& buffer, int32_t offset)
{
    return tc_RecordFloat(buffer, offset);
}

int16_t recordShort(const BPServiceBuffer& buffer, int32_t offset)
{
    return tc_RecordShort(buffer, offset);
}

int32_t clampTrunc(double value, int32_t low, int32_t high)
{
    return std::clamp(ch2_Trunc(value), low, high);
}

int16_t toShort(double value)
{
    // Clamping before the cast keeps a large value from wrapping: 40000.0 gives 32767.
    return static_cast<int16_t>(clampTrunc(value, INT16_MIN, INT16_MAX));
}

// A missing value stays missing through a scale.
double scaled(double value, double scale)
{
    // The marker is a NaN recognised by its bytes, and arithmetic is not relied on to keep them.
    return IsNaF(&value) ? value : value * scale;
}

// Degrees to rounded arc-minutes, reduced into one turn (damaged records
// hold any value); missing gives 0.
uint16_t arcMinutes(double degrees)
{
    if (IsNaF(&degrees)) {
        return 0;
    }
    constexpr int32_t kTurn = 21600;
    const int32_t minutes = ch2_Trunc(std::fmod(degrees, 360.0) * 60.0 + 0.5);
    // Rounding can reach a full turn: 359.995 degrees gives 21600, which wraps to 0. Adding a turn
    // lifts a negative remainder into range.
    return static_cast<uint16_t>(((minutes % kTurn) + kTurn) % kTurn);
}

// Minutes to truncated seconds; missing gives 0.
int32_t minuteSeconds(double minutes)
{
    return IsNaF(&minutes) ? 0 : ch2_Trunc(minutes * 60.0);
}

int32_t fixedOrZero(double value)
{
    return IsNaF(&value) ? 0 : tc_ToFixed(value);
}

// Reads the constituent pairs from the record offset into the table; pairs
// whose amplitude is 0 or missing (or whose phase is missing) are skipped
// and keep their row numbers. Returns the count stored.
int32_t readPairs(const BPServiceBuffer& buffer, int32_t offset, int32_t pairs, double scale,
                  ConstituentRecord* table)
{
    // The table has no limit check here, so a caller has to bound the pairs first, as both loads
    // do. Kept pairs are packed: if the middle one of three is skipped, table[0] carries
    // constituent 0, table[1] carries constituent 2 and the count is 2.
    int32_t count = 0;
    for (int32_t k = 0; k < pairs; ++k) {
        double amplitude = recordFloat(buffer, offset + 8 * k);
        double phase = recordFloat(buffer, offset + 8 * k + 4);
        if (IsNaF(&amplitude) || IsNaF(&phase) || amplitude == 0.0) {
            continue;
        }
        ConstituentRecord& record = table[count++];
        // Degrees become turns in 16.16: 90 is a quarter turn, 16384.
        record.phase = tc_ToFixed(phase / 360.0);
        // The cast needs 0 to 65535, so a negative amplitude becomes 0 and a larger one 65535.
        // With the metre scale, 0.5 is stored as 500.
        record.amplitude = static_cast<uint16_t>(clampTrunc(amplitude * scale, 0, UINT16_MAX));
        record.constituent = static_cast<uint16_t>(k);
    }
    return count;
}

// The table is kept by pointer, not copied, so it has to outlive the set. The offset is that of
// the station whose constants these are, which for a secondary is the reference's.
void fillSet(HarmonicSet* set, double mean, int32_t count, const ConstituentRecord* table, int32_t offset,
             int32_t localOffset)
{
    set->mean = IsNaF(&mean) ? 0 : toShort(mean);
    set->count = count;
    set->table = table;
    set->stationOffset = offset;
    set->localMinusStation = localOffset - offset;
}

// Reads into the context's one service buffer, so the values of an earlier record have to be taken
// out before the next call. The capacity is clamped to the size of that buffer.
KtxStatus readRecord(BPContext* ctx, int32_t dataId, uint32_t entry, int32_t capacity)
{
    int32_t length = 0;
    return bp_GetPortServiceData(ctx, dataId, entry, &length, &ctx->tide.serviceData,
                                 std::clamp<int32_t>(capacity, 0, BP_SERVICE_DATA_BYTES));
}

}  // namespace

// Moves half a step away from zero and then truncates, so 1.5 gives 98304 and -1.5 gives -98304.
// Zero takes the second branch, where -0.5 truncates to 0.
int32_t tc_ToFixed(double x)
{
    return x > 0 ? ch2_Trunc(x * 65536.0 + 0.5) : ch2_Trunc(x * 65536.0 - 0.5);
}

double tc_ToFLOAT(int32_t x)
{
    return x / 65536.0;
}

// Compares bytes because a NaN equals nothing, itself included. A NaN with another pattern counts
// as a value. The pointer needs eight readable bytes.
int IsNaF(const void* value)
{
    const auto* bytes = static_cast<const uint8_t*>(value);
    for (int i = 0; i < 8; ++i) {
        if (bytes[i] != 0xFF) {
            return 0;
        }
    }
    return 1;
}

int IsNaN(const uint8_t** cursor, double* value)
{
    *value = ch_ReadFloatCache(cursor);
    return IsNaF(value);
}

void tc_InitGlobalsStruct(TideStation* station, BPContext* ctx)
{
    std::fill(std::begin(station->raw), std::end(station->raw), 0.0);
    station->ctx = ctx;
    station->localMinusStation = 0;
}

void tc_InitGlobalsStruct(CurrentStation* station, BPContext* ctx)
{
    std::fill(std::begin(station->raw), std::end(station->raw), 0.0);
    station->ctx = ctx;
    station->localMinusStation = 0;
}

// A status other than success can leave the station partly filled, with earlier constants still in
// its set, so it must not be used for a prediction then.
KtxStatus tc_NOAATideDataLoad(TideStation* station, int32_t dataId, uint32_t entry, uint32_t referenceEntry,
                              int32_t* length, uint16_t* type)
{
    BPContext* ctx = station->ctx;
    const BPServiceBuffer& buffer = ctx->tide.serviceData;
    const int32_t local = ctx->tide.localOffset;
    std::fill(std::begin(station->raw), std::end(station->raw), 0.0);
    // A null reference marks a primary, so corrections left by an earlier secondary must go.
    station->secondary = SecondaryTideCorrections{};
    bool secondary = false;
    if (referenceEntry != 0) {
        secondary = true;
        KtxStatus status = readRecord(ctx, dataId, entry, TC_SECONDARY_TIDE_BYTES);
        if (status != KTX_SUCCESS) {
            return status;
        }
        station->stationOffset = recordShort(buffer, 2) * 60;
        for (int i = 0; i < TC_RAW_VALUES; ++i) {
            station->raw[i] = recordFloat(buffer, 4 + 4 * i);
        }
        uint16_t kind = 0;
        uint16_t referenceLength = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        status = bp_GetPortServiceDataInfo(ctx, dataId, referenceEntry, &kind, &referenceLength, &first, &second);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // The alternative harmonic method, nibble 4, is refused here as well.
        if (tc_Method(kind) != TC_METHOD_HARMONIC) {
            return TC_WRONG_REFERENCE;
        }
        // The height differences take their unit from the reference's type word, not from the
        // station's own.
        const double scale = tc_InFeet(kind) ? kFeetScale : kMetreScale;
        station->raw[TC_RAW_HIGH_HEIGHT] = scaled(station->raw[TC_RAW_HIGH_HEIGHT], scale);
        station->raw[TC_RAW_LOW_HEIGHT] = scaled(station->raw[TC_RAW_LOW_HEIGHT], scale);
        // The corrections turn a missing value into 0, while raw keeps the marker for a caller who
        // must tell the two apart.
        SecondaryTideCorrections& c = station->secondary;
        // Points into the station itself, so a copy of the station would still refer to the
        // original's set. That set is filled at the end of the load.
        c.reference = &station->set;
        c.highTime = minuteSeconds(station->raw[TC_RAW_HIGH_TIME]);
        c.highRatio = fixedOrZero(station->raw[TC_RAW_HIGH_RATIO]);
        c.highHeight = IsNaF(&station->raw[TC_RAW_HIGH_HEIGHT]) ? 0 : toShort(station->raw[TC_RAW_HIGH_HEIGHT] + 0.5);
        c.lowTime = minuteSeconds(station->raw[TC_RAW_LOW_TIME]);
        c.lowRatio = fixedOrZero(station->raw[TC_RAW_LOW_RATIO]);
        c.lowHeight = IsNaF(&station->raw[TC_RAW_LOW_HEIGHT]) ? 0 : toShort(station->raw[TC_RAW_LOW_HEIGHT] + 0.5);
        c.stationOffset = station->stationOffset;
        c.localMinusStation = local - station->stationOffset;
        entry = referenceEntry;
        *type = kind;
        *length = referenceLength;
    }
    // A length of 332 gives (332 - 36) / 8 = 37 pairs; a record shorter than its head gives 0.
    const int32_t pairs = std::max<int32_t>(0, (*length - TC_TIDE_HEAD) / 8);
    ctx->tide.pairCount = pairs;
    if (pairs > BP_CONSTITUENTS) {
        return TC_TOO_MANY_CONSTITUENTS;
    }
    const KtxStatus status = readRecord(ctx, dataId, entry, TC_TIDE_HEAD + 8 * pairs);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const double scale = tc_InFeet(*type) ? kFeetScale : kMetreScale;
    station->harmonicOffset = recordShort(buffer, 2) * 60;
    if (!secondary) {
        station->stationOffset = station->harmonicOffset;
    }
    station->localMinusStation = local - station->stationOffset;
    for (int i = 0; i < 4; ++i) {
        station->heights[i] = scaled(recordFloat(buffer, 16 + 4 * i), scale);
    }
    station->meanLevel = scaled(recordFloat(buffer, 32), scale);
    const int32_t count = readPairs(buffer, TC_TIDE_HEAD, pairs, scale, ctx->tide.constituents);
    fillSet(&station->set, station->meanLevel, count, ctx->tide.constituents, station->harmonicOffset, local);
    return KTX_SUCCESS;
}

KtxStatus tc_SecondaryCurrentDataLoad(CurrentStation* station, int32_t dataId, uint32_t entry,
                                      BPServiceBuffer* buffer)
{
    int32_t length = 0;
    const KtxStatus status =
        bp_GetPortServiceData(station->ctx, dataId, entry, &length, buffer, TC_SECONDARY_CURRENT_BYTES);
    if (status != KTX_SUCCESS) {
        return status;
    }
    station->stationOffset = recordShort(*buffer, 2) * 60;
    for (int i = 0; i < 4; ++i) {
        const double minutes = recordFloat(*buffer, 4 + 4 * i);
        // Raw times are kept in seconds here, while the tide load keeps them in minutes, so the
        // corrections below need no further factor.
        station->raw[i] = scaled(minutes, 60.0);
    }
    station->raw[TC_RAW_FLOOD_RATIO] = recordFloat(*buffer, 20);
    station->raw[TC_RAW_EBB_RATIO] = recordFloat(*buffer, 24);
    SecondaryCurrentCorrections& c = station->secondary;
    auto seconds = [](double value) { return IsNaF(&value) ? 0 : ch2_Trunc(value); };
    c.slackFloodTime = seconds(station->raw[TC_RAW_SLACK_FLOOD]);
    c.floodTime = seconds(station->raw[TC_RAW_MAX_FLOOD]);
    c.slackEbbTime = seconds(station->raw[TC_RAW_SLACK_EBB]);
    c.ebbTime = seconds(station->raw[TC_RAW_MAX_EBB]);
    c.floodRatio = fixedOrZero(station->raw[TC_RAW_FLOOD_RATIO]);
    c.ebbRatio = fixedOrZero(station->raw[TC_RAW_EBB_RATIO]);
    c.floodSpeed = 0;
    c.ebbSpeed = 0;
    // The directions lie at bytes 44 and 60, beyond the 28-byte form of the record, so a short one
    // gets 0.
    const bool directions = buffer->count >= TC_SECONDARY_CURRENT_BYTES;
    c.flood = directions ? arcMinutes(recordFloat(*buffer, 44)) : 0;
    c.ebb = directions ? arcMinutes(recordFloat(*buffer, 60)) : 0;
    c.stationOffset = station->stationOffset;
    c.localMinusStation = station->ctx->tide.localOffset - station->stationOffset;
    return KTX_SUCCESS;
}

KtxStatus tc_NOAACurrentDataLoad(CurrentStation* station, int32_t dataId, uint32_t entry, int32_t referenceDataId,
                                 uint32_t referenceEntry, int32_t* length, uint16_t* type)
{
    BPContext* ctx = station->ctx;
    const BPServiceBuffer& buffer = ctx->tide.serviceData;
    const int32_t local = ctx->tide.localOffset;
    std::fill(std::begin(station->raw), std::end(station->raw), 0.0);
    station->secondary = SecondaryCurrentCorrections{};
    bool secondary = false;
    if (referenceEntry != 0) {
        secondary = true;
        KtxStatus status = tc_SecondaryCurrentDataLoad(station, dataId, entry, &ctx->tide.serviceData);
        if (status != KTX_SUCCESS) {
            return status;
        }
        uint16_t kind = 0;
        uint16_t referenceLength = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        status = bp_GetPortServiceDataInfo(ctx, referenceDataId, referenceEntry, &kind, &referenceLength, &first,
                                           &second);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (tc_Method(kind) != TC_METHOD_HARMONIC) {
            return TC_WRONG_REFERENCE;
        }
        dataId = referenceDataId;
        entry = referenceEntry;
        *type = kind;
        *length = referenceLength;
    }
    const uint16_t kind = tc_CurrentKind(*type);
    if (kind == TC_CURRENT_UNSUPPORTED) {
        return TC_WRONG_REFERENCE;
    }
    const bool rotary = kind != TC_CURRENT_REVERSING;
    // A rotary record holds two blocks of n pairs with the second mean between them: 44 + 8n + 4 +
    // 8n bytes. A length of 208 gives 10 pairs, the second mean at byte 124 and its pairs from
    // byte 128.
    const int32_t pairs = std::max<int32_t>(
        0, rotary ? (*length - TC_ROTARY_HEAD) / 16 : (*length - TC_REVERSING_HEAD) / 8);
    ctx->tide.pairCount = pairs;
    if (pairs > BP_CONSTITUENTS) {
        return TC_TOO_MANY_CONSTITUENTS;
    }
    const KtxStatus status =
        readRecord(ctx, dataId, entry, rotary ? TC_ROTARY_HEAD + 16 * pairs : TC_REVERSING_HEAD + 8 * pairs);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const bool hydraulic = tc_IsHydraulic(*type);
    const double scale = hydraulic ? kHydraulicScale : kMetreScale;
    station->harmonicOffset = recordShort(buffer, 2) * 60;
    if (!secondary) {
        station->stationOffset = station->harmonicOffset;
    }
    station->localMinusStation = local - station->stationOffset;
    const uint16_t flood = arcMinutes(recordFloat(buffer, 20));
    const uint16_t ebb = arcMinutes(recordFloat(buffer, 36));
    station->meanLevel = scaled(recordFloat(buffer, 40), scale);
    const int32_t count = readPairs(buffer, TC_REVERSING_HEAD, pairs, scale, ctx->tide.constituents);
    fillSet(&station->sets[0].set, station->meanLevel, count, ctx->tide.constituents, station->harmonicOffset,
            local);
    // Empties the second component, so that a reversing station keeps nothing from an earlier
    // rotary load.
    station->sets[1] = CurrentSet{};
    if (rotary) {
        const double mean = scaled(recordFloat(buffer, TC_REVERSING_HEAD + 8 * pairs), scale);
        const int32_t second =
            readPairs(buffer, TC_ROTARY_HEAD + 8 * pairs, pairs, scale, ctx->tide.secondConstituents);
        fillSet(&station->sets[1].set, mean, second, ctx->tide.secondConstituents, station->harmonicOffset, local);
    }
    for (CurrentSet& set : station->sets) {
        set.flood = flood;
        set.ebb = ebb;
        set.hydraulic = hydraulic ? 1 : 0;
    }
    RotarySet& r = station->rotary;
    r.components[0] = &station->sets[0];
    r.components[1] = &station->sets[1];
    r.rotation = kind == TC_CURRENT_ROTARY_FLOOD_AXIS ? flood : 0;
    r.flood = flood;
    r.ebb = ebb;
    if (secondary) {
        // The pointer carries no type, so its user has to know from the type word which struct it
        // names. It is set last, so a failed load leaves the reference null.
        station->secondary.reference = rotary ? static_cast<const void*>(&station->rotary)
                                              : static_cast<const void*>(&station->sets[0]);
    }
    return KTX_SUCCESS;
}
