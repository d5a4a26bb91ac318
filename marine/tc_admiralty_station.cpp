// Admiralty secondary and standard ports and tidal-stream stations from the
// directory's data tables.
#include "chart/ch2_math.h"
#include "marine/bp.h"
#include "marine/tc_record_read.h"
#include "marine/tc_station.h"
#include "marine/tc_status.h"

#include <algorithm>

namespace {

// Reads port and stream records into the station structures that the tide code works from. A port
// load fills in defaults, takes a secondary port's own differences first, then goes on to the
// record of its standard port, in the compact or the sectioned layout. A stream load reads its
// rows and then hands its reference port to the same port loader. The records pass through the one
// buffer in ctx->tide.serviceData, so values must be copied out before the next read replaces
// them.
constexpr double kFeet = 0.3048;
constexpr int32_t kSectionsStart = 32;

// Decides what may serve as a reference, for secondary ports and streams alike. A reference of
// another method ends the load with TC_WRONG_REFERENCE.
bool standardPort(uint16_t type)
{
    const uint16_t method = tc_Method(type);
    return method == TC_METHOD_STANDARD_COMPACT || method == TC_METHOD_STANDARD_SECTIONED;
}

// A missing value passes through unscaled, so that later IsNaF tests still recognise it after the
// unit conversion.
double scaled(double value, double scale)
{
    return IsNaF(&value) ? value : value * scale;
}

double zeroIfMissing(double value)
{
    return IsNaF(&value) ? 0.0 : value;
}

// A stream rate. The stored-float rule calls every magnitude below 2^-31
// (an exponent field under 96) missing; a rate that small is slack water,
// so it reads as 0.0. The no-value marker and magnitudes from 2^32 stay
// missing.
constexpr int kRateExponentCut = 96;

double streamRate(const BPServiceBuffer& buffer, int32_t offset)
{
    if (tc_RecordHas(buffer, offset, 4)) {
        const uint8_t* bytes = buffer.bytes + offset;
        // The float is little-endian: bytes 3 and 2 hold the sign, the exponent and the top 7
        // mantissa bits. For 1.0 they are 0x3F and 0x80, and 0x3F80 >> 7 gives 127, which is above
        // the cut.
        const int exponent = ((bytes[3] << 8 | bytes[2]) >> 7) & 0xFF;
        if (exponent < kRateExponentCut) {
            return 0.0;
        }
    }
    return tc_RecordFloat(buffer, offset);
}

KtxStatus readRecord(BPContext* ctx, int32_t dataId, uint32_t entry, int32_t capacity)
{
    // The length reported by the read is dropped; callers work with the length they already hold.
    // The requested capacity is capped at BP_SERVICE_DATA_BYTES, however long the record claims to
    // be.
    int32_t length = 0;
    return bp_GetPortServiceData(ctx, dataId, entry, &length, &ctx->tide.serviceData,
                                 std::min<int32_t>(capacity, BP_SERVICE_DATA_BYTES));
}

void readCompact(AdmiraltyTideStation* station, const BPServiceBuffer& buffer, int32_t length)
{
    // The compact layout has one float per section at fixed offsets: the mean at 32, sections 1 to
    // 8 at 36 to 64, sections 9 to 12 at 68 to 80, and optional monthly corrections from 84.
    station->sections[TC_SECTION_MEAN][0] = tc_RecordFloat(buffer, 32);
    for (int j = 1; j <= 8; ++j) {
        station->sections[j][0] = tc_RecordFloat(buffer, 36 + 4 * (j - 1));
    }
    for (int j = 9; j <= 12; ++j) {
        station->sections[j][0] = zeroIfMissing(tc_RecordFloat(buffer, 68 + 4 * (j - 9)));
    }
    double* correction = station->sections[TC_SECTION_CORRECTION];
    if (length > TC_COMPACT_BYTES) {
        // The flag makes standardCorrection pick the value by month; without it index 0 serves the
        // whole year.
        station->sectionFlags = static_cast<uint16_t>(station->sectionFlags | (1u << TC_SECTION_CORRECTION));
        for (int m = 0; m < TC_SECTION_VALUES; ++m) {
            correction[m] = tc_RecordFloat(buffer, 84 + 4 * m, length);
        }
    } else {
        // Zeros, not missing values: a missing standard correction would make tc_GetBABigSec drop
        // the event.
        std::fill(correction, correction + TC_SECTION_VALUES, 0.0);
    }
}

}  // namespace

KtxStatus tc_BAExtraTideDataLoad(AdmiraltyTideStation* station, const BPServiceBuffer* buffer, int32_t length)
{
    // The sections follow one another, each a count byte and then that many 4-byte floats. With a
    // count of 1 at 32, the value is at 33 and the next count at 37.
    int32_t position = kSectionsStart;
    for (int j = 0; j < TC_SECTIONS; ++j) {
        if (!tc_RecordHas(*buffer, position, 1) || position >= length) {
            if (j == TC_SECTION_CORRECTION) {
                std::fill(station->sections[j], station->sections[j] + TC_SECTION_VALUES, 0.0);
            }
            return KTX_SUCCESS;  // the rest stays missing
        }
        const int count = buffer->bytes[position];
        position += 1;
        // The count comes from the record and indexes a row of TC_SECTION_VALUES, so a larger one
        // is refused before anything is written.
        if (count > TC_SECTION_VALUES) {
            return TC_MISSING_VALUE;
        }
        if (j == TC_SECTION_CORRECTION && position > length) {
            std::fill(station->sections[j], station->sections[j] + TC_SECTION_VALUES, 0.0);
            return KTX_SUCCESS;
        }
        if (count > 1) {
            // More than one value marks the section as varying; a single value stays at index 0
            // and leaves the flag clear.
            station->sectionFlags = static_cast<uint16_t>(station->sectionFlags | (1u << j));
        }
        for (int v = 0; v < count; ++v) {
            const double value = tc_RecordFloat(*buffer, position, length);
            station->sections[j][v] = j >= 9 && j <= 12 ? zeroIfMissing(value) : value;
            position += 4;
        }
    }
    return KTX_SUCCESS;
}

KtxStatus tc_BATideDataLoad(AdmiraltyTideStation* station, int32_t dataId, uint32_t entry, uint32_t referenceEntry,
                            int32_t* length, uint16_t* type)
{
    // For a secondary port, type and length come in as its own and go out as those of its standard
    // port.
    BPContext* ctx = station->ctx;
    const BPServiceBuffer& buffer = ctx->tide.serviceData;
    station->sectionFlags = 0;
    // Sections start as missing, while differences and corrections start at zero, which is how
    // they stay for a port loaded without a reference.
    const double none = tc_Missing();
    for (auto& section : station->sections) {
        std::fill(std::begin(section), std::end(section), none);
    }
    std::fill(std::begin(station->times), std::end(station->times), 0.0);
    std::fill(std::begin(station->heightDifferences), std::end(station->heightDifferences), 0.0);
    std::fill(std::begin(station->corrections), std::end(station->corrections), 0.0);
    // ownType keeps the caller's type, whose bits later choose how a secondary port's times are
    // shifted; standardType is replaced below once the reference is known.
    station->ownType = *type;
    station->standardType = *type;
    const bool secondary = referenceEntry != 0;
    if (secondary) {
        KtxStatus status = readRecord(ctx, dataId, entry, TC_SECONDARY_PORT_HEAD + 4 * 12);
        if (status != KTX_SUCCESS) {
            return status;
        }
        for (int i = 0; i < 8; ++i) {
            // Stored minutes become seconds, for time points and differences alike: 720 becomes
            // 43200, twelve hours.
            station->times[i] = scaled(tc_RecordFloat(buffer, 16 + 4 * i), 60.0);
        }
        for (int i = 0; i < 4; ++i) {
            // Left in the record's unit here, because the scale depends on the standard port's
            // type, which is not yet known.
            station->heightDifferences[i] = tc_RecordFloat(buffer, 48 + 4 * i);
        }
        if (*length > TC_SECONDARY_PORT_HEAD) {
            for (int m = 0; m < 12; ++m) {
                station->corrections[m] = tc_RecordFloat(buffer, 64 + 4 * m, *length);
            }
        }
        uint16_t kind = 0;
        uint16_t referenceLength = 0;
        uint16_t first = 0;
        uint32_t second = 0;
        status = bp_GetPortServiceDataInfo(ctx, dataId, referenceEntry, &kind, &referenceLength, &first, &second);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (!standardPort(kind)) {
            return TC_WRONG_REFERENCE;
        }
        station->standardType = kind;
        // From here on the common path reads the standard port's record over the secondary's in
        // the buffer.
        entry = referenceEntry;
        *type = kind;
        *length = referenceLength;
    }
    const KtxStatus status = readRecord(ctx, dataId, entry, *length);
    if (status != KTX_SUCCESS) {
        return status;
    }
    station->stationOffset = tc_RecordShort(buffer, 2) * 60;
    const double scale = tc_InFeet(station->standardType) ? kFeet : 1.0;
    // Despite the names, tc_GetBABigSec uses springs as the two high-water levels (springs, neaps)
    // and neaps as the two low-water levels (neaps, springs).
    station->springs[0] = scaled(tc_RecordFloat(buffer, 16), scale);
    station->springs[1] = scaled(tc_RecordFloat(buffer, 20), scale);
    station->neaps[0] = scaled(tc_RecordFloat(buffer, 24), scale);
    station->neaps[1] = scaled(tc_RecordFloat(buffer, 28), scale);
    if (secondary) {
        for (double& difference : station->heightDifferences) {
            // The differences take the standard port's unit, so 10 feet become 3.048 metres, like
            // the levels they are interpolated between.
            difference = scaled(difference, scale);
        }
    }
    if (tc_Method(station->standardType) == TC_METHOD_STANDARD_COMPACT) {
        readCompact(station, buffer, *length);
        return KTX_SUCCESS;
    }
    return tc_BAExtraTideDataLoad(station, &buffer, *length);
}

KtxStatus tc_GetGlobalCommonConstituents(BPContext* ctx)
{
    BPServiceBuffer& buffer = ctx->tide.serviceData;
    const KtxStatus status = bp_GetCommonData(ctx, 0, &buffer, 12);
    if (status != KTX_SUCCESS) {
        return status;
    }
    for (int i = 0; i < 3; ++i) {
        uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            const int32_t at = 4 * i + b;
            // Words are assembled low byte first, and bytes past buffer.count count as zero, so a
            // short item still gives three defined words.
            word |= uint32_t{at < buffer.count ? buffer.bytes[at] : uint8_t{0}} << (8 * b);
        }
        ctx->tide.commonItem0[i] = word;
    }
    return KTX_SUCCESS;
}

KtxStatus tc_BACurrentDataLoad(AdmiraltyTideStation* tide, AdmiraltyStreamStation* stream, int32_t dataId,
                               uint32_t entry, int32_t referenceDataId, uint32_t referenceEntry, int32_t* length,
                               uint16_t* type)
{
    BPContext* ctx = tide->ctx;
    stream->ctx = ctx;
    // Comes before the stream record is read, because both use the same service buffer.
    KtxStatus status = tc_GetGlobalCommonConstituents(ctx);
    if (status != KTX_SUCCESS) {
        return status;
    }
    status = readRecord(ctx, dataId, entry, TC_STREAM_BYTES);
    if (status != KTX_SUCCESS) {
        return status;
    }
    const BPServiceBuffer& buffer = ctx->tide.serviceData;
    stream->stationOffset = tc_RecordShort(buffer, 2) * 60;
    for (int r = 0; r < TC_STREAM_ROWS; ++r) {
        // Rows are packed without padding: 1 byte hour, 2 direction, 4 spring rate, 2 further
        // value, 4 neap rate, 13 in total. Row 1 therefore starts at 21.
        const int32_t at = 8 + 13 * r;
        if (!tc_RecordHas(buffer, at, 13)) {
            return TC_MISSING_VALUE;
        }
        double* row = stream->rows[r];
        // The cast keeps hours before the reference event negative: byte 0xFA reads as -6.
        row[TC_STREAM_HOUR] = static_cast<int8_t>(buffer.bytes[at]);
        row[TC_STREAM_DIRECTION] = tc_RecordShort(buffer, at + 1);
        row[TC_STREAM_SPRING] = streamRate(buffer, at + 3);
        row[TC_STREAM_FURTHER] = tc_RecordShort(buffer, at + 7);
        row[TC_STREAM_NEAP] = streamRate(buffer, at + 9);
        // One row without a direction or a rate fails the whole stream; the TC_STREAM_FURTHER
        // value is not tested.
        if (row[TC_STREAM_DIRECTION] < 0 || IsNaF(&row[TC_STREAM_SPRING]) || IsNaF(&row[TC_STREAM_NEAP])) {
            return TC_MISSING_VALUE;
        }
    }
    // Without a reference the tide station's port data, type and length are left untouched.
    if (referenceEntry == 0) {
        return KTX_SUCCESS;
    }
    uint16_t kind = 0;
    uint16_t referenceLength = 0;
    uint16_t first = 0;
    uint32_t second = 0;
    status = bp_GetPortServiceDataInfo(ctx, referenceDataId, referenceEntry, &kind, &referenceLength, &first, &second);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (!standardPort(kind)) {
        return TC_WRONG_REFERENCE;
    }
    *type = kind;
    *length = referenceLength;
    // Reference entry 0 makes the loader treat this port as a standard one, with the type and
    // length set just above.
    return tc_BATideDataLoad(tide, referenceDataId, referenceEntry, 0, length, type);
}
