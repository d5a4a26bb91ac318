// Meta-record field accessors: little-endian words at the offsets of each
// record kind.
#include "backend/mtf.h"

#include <cstring>

namespace {

// Moves single fields between C++ values and the little-endian byte image of a record, through two
// pairs of byte-wise helpers for 16-bit and 32-bit words. Fields whose place depends on the record
// kind are found through a table of offsets; the others have fixed offsets, and the same bytes
// carry different fields in different records, so the caller must pick the accessor that fits the
// record at hand. Range checks sit in the getters, while setters store values as given. A getter
// that fails leaves its outputs untouched, except those for type and length, which store a
// fallback value. No state is kept between calls.
uint16_t get16(const uint8_t* p, int off) { return static_cast<uint16_t>(p[off] | (p[off + 1] << 8)); }
uint32_t get32(const uint8_t* p, int off)
{
    // Each byte is widened to uint32_t before its shift; as a plain int, a top byte of 0x80 or
    // more shifted by 24 would reach the sign bit.
    return static_cast<uint32_t>(p[off]) | (static_cast<uint32_t>(p[off + 1]) << 8) |
           (static_cast<uint32_t>(p[off + 2]) << 16) | (static_cast<uint32_t>(p[off + 3]) << 24);
}
void put16(uint8_t* p, int off, uint16_t v)
{
    // The cast keeps the low eight bits, so 0x1234 is stored as 0x34, then 0x12, whatever the byte
    // order of the target.
    p[off] = static_cast<uint8_t>(v);
    p[off + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, int off, uint32_t v)
{
    // Byte i takes bits 8*i to 8*i+7: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) {
        p[off + i] = static_cast<uint8_t>(v >> (8 * i));
    }
}

// Offsets per kind: -1 where the kind has no such field.
struct KindOffsets {
    int date;
    int time;
    int name;
    int water1;
    int water2;
    int wind;
    int current;
};
// Rows are picked by the numeric value of MtfKind, so their order must follow the enum; a new kind
// needs its row at the matching place and a new upper bound in offsetsOf.
constexpr KindOffsets kOffsets[] = {
    {20, 24, 28, -1, -1, -1, -1},  // route or marker-group header
    {16, 20, 24, 32, 36, 40, 44},  // route point
    {16, 20, 24, 32, 36, 40, 44},  // marker
    {8, -1, -1, -1, 16, 20, 24},   // track point
    {-1, -1, 52, -1, -1, -1, -1},  // segment
    {-1, -1, 16, -1, -1, -1, -1},  // track header
};

const KindOffsets* offsetsOf(MtfKind kind)
{
    // The enum has a fixed int32_t base and can hold values outside its named ones, so the range
    // is checked before it serves as an array index. Callers turn the null result into
    // MTF_ERR_TYPE.
    if (kind < MTF_KIND_HEADER || kind > MTF_KIND_TRACK_HEADER) {
        return nullptr;
    }
    return &kOffsets[kind];
}

// Accepts the not-set mark or a date with byte 0 at most 99, the month in byte 1 and the day in
// byte 2. For example 0x000F0C18 passes: day 15, month 12 and 24 in byte 0.
bool validDate(uint32_t word)
{
    // The mask drops byte 3, so the mark is recognised whatever that byte holds; for a real date
    // the same byte must be zero.
    if ((word & 0xFFFFFFu) == MTF_NOT_SET_WORD) {
        return true;
    }
    const uint32_t month = (word >> 8) & 0xFF;
    const uint32_t day = (word >> 16) & 0xFF;
    return (word >> 24) == 0 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && (word & 0xFF) <= 99;
}

// Accepts the not-set mark or a time whose bytes 0 and 1 are below 60 and whose byte 2 is at most
// 23. 0x00173B1E passes with 30, 59 and 23; 0x00180000 fails because byte 2 is 24.
bool validTime(uint32_t word)
{
    if ((word & 0xFFFFFFu) == MTF_NOT_SET_WORD) {
        return true;
    }
    return (word >> 24) == 0 && (word & 0xFF) < 60 && ((word >> 8) & 0xFF) < 60 && ((word >> 16) & 0xFF) <= 23;
}

// The name buffer needs bytes + 1 characters: a name that fills its field has no zero in the
// record, and the terminator is then written at name[bytes].
void copyName(const uint8_t* p, int off, int bytes, char* name)
{
    int i = 0;
    for (; i < bytes && p[off + i] != 0; ++i) {
        name[i] = static_cast<char>(p[off + i]);
    }
    name[i] = 0;
}

// Clears the whole field first, so no tail of a longer earlier name remains behind a shorter one.
// A null name leaves the field zeroed, and a longer name is cut at the field's length without a
// terminator, which copyName allows for.
void storeName(uint8_t* p, int off, int bytes, const char* name)
{
    std::memset(p + off, 0, static_cast<size_t>(bytes));
    for (int i = 0; name != nullptr && i < bytes && name[i] != 0; ++i) {
        p[off + i] = static_cast<uint8_t>(name[i]);
    }
}

bool isGroup(uint8_t type) { return type == MTF_TYPE_MARKER_GROUP || type == MTF_TYPE_TRACK_GROUP; }

}  // namespace

KtxStatus mtf_InitBuffer(uint8_t* record, int32_t words)
{
    // A negative count must not reach memset, since its conversion to size_t would give a huge
    // length. The length is in words, so the record must hold four times as many bytes.
    if (words > 0) {
        std::memset(record, 0, static_cast<size_t>(words) * 4);
    }
    return KTX_SUCCESS;
}

KtxStatus mtf_GetType(const uint8_t* record, uint8_t* type)
{
    // Only the listed types pass. On any other byte the caller gets MTF_TYPE_NONE together with
    // the error, so the output is set in both cases.
    switch (record[2]) {
    case MTF_TYPE_ROUTE:
    case MTF_TYPE_MARKERS:
    case MTF_TYPE_TRACK:
    case MTF_TYPE_FIFO_TRACK:
    case MTF_TYPE_LIST:
    case MTF_TYPE_TRACK_GROUP:
    case MTF_TYPE_MARKER_GROUP:
    case MTF_TYPE_GOTO_PORTS:
    case MTF_TYPE_WIND_HISTORY:
        *type = record[2];
        return KTX_SUCCESS;
    default:
        *type = MTF_TYPE_NONE;
        return MTF_ERR_TYPE;
    }
}

KtxStatus mtf_SetType(uint8_t* record, uint8_t type)
{
    record[2] = type;
    return KTX_SUCCESS;
}

// Maps the length index to its byte offset, -1 for an unknown index. Byte 8 is also where
// mtf_SetPntNum puts its 32-bit count, so index 2 and that count cannot be used in the same
// record.
static int lengthOffset(int32_t index)
{
    switch (index) {
    case 1:
        return 4;
    case 2:
        return 8;
    case 3:
        return 0;
    default:
        return -1;
    }
}

KtxStatus mtf_GetLength(const uint8_t* record, int32_t index, uint16_t* words)
{
    const int off = lengthOffset(index);
    // An unknown index is folded into the zero-length case, so both end in MTF_ERR_LENGTH with 255
    // as the output. A zero stored by mtf_SetLength therefore reads back as an error.
    const uint16_t value = off < 0 ? 0 : get16(record, off);
    if (value == 0) {
        *words = 255;
        return MTF_ERR_LENGTH;
    }
    *words = value;
    return KTX_SUCCESS;
}

KtxStatus mtf_SetLength(uint8_t* record, int32_t index, uint16_t words)
{
    const int off = lengthOffset(index);
    if (off < 0) {
        return MTF_ERR_LENGTH;
    }
    put16(record, off, words);
    return KTX_SUCCESS;
}

KtxStatus mtf_GetPrecision(const uint8_t* record, uint16_t* precision)
{
    *precision = get16(record, 6);
    return KTX_SUCCESS;
}
KtxStatus mtf_SetPrecision(uint8_t* record, uint16_t precision)
{
    // The precision takes the upper half of the word at byte 4, whose lower half is the length of
    // index 1; the two setters do not disturb each other.
    put16(record, 6, precision);
    return KTX_SUCCESS;
}
KtxStatus mtf_GetProtect(const uint8_t* record, uint8_t* protect)
{
    *protect = record[3];
    return KTX_SUCCESS;
}

KtxStatus mtf_GetDataTime(const uint8_t* record, MtfKind kind, uint32_t* date, uint32_t* time)
{
    const KindOffsets* o = offsetsOf(kind);
    // Segments and track headers have no date in the table and are refused here.
    if (o == nullptr || o->date < 0) {
        return MTF_ERR_TYPE;
    }
    const uint32_t d = get32(record, o->date);
    // A track point has no separate time word, so its time is reported as not set.
    const uint32_t t = o->time < 0 ? MTF_NOT_SET_WORD : get32(record, o->time);
    // Both words are checked before either output is written, so one bad word rejects the pair.
    // The single word of a track point is not in the byte layout the checks expect and is passed
    // on as it stands.
    if (kind != MTF_KIND_TRACK_POINT && (!validDate(d) || !validTime(t))) {
        return MTF_ERR_DATE_TIME;
    }
    *date = d;
    // The time pointer may be null for a caller that wants the date alone; the date pointer is
    // written without such a test.
    if (time != nullptr) {
        *time = t;
    }
    return KTX_SUCCESS;
}

KtxStatus mtf_SetDataTime(uint8_t* record, MtfKind kind, uint32_t date, uint32_t time)
{
    const KindOffsets* o = offsetsOf(kind);
    if (o == nullptr || o->date < 0) {
        return MTF_ERR_TYPE;
    }
    put32(record, o->date, date);
    // For a track point the time argument is dropped, because its offset is -1 and would point in
    // front of the record.
    if (o->time >= 0) {
        put32(record, o->time, time);
    }
    return KTX_SUCCESS;
}

KtxStatus mtf_GetName(const uint8_t* record, MtfKind kind, char* name)
{
    const KindOffsets* o = offsetsOf(kind);
    if (o == nullptr || o->name < 0) {
        return MTF_ERR_TYPE;
    }
    // With the 8-byte field, the caller's buffer needs 9 bytes.
    copyName(record, o->name, MTF_NAME_BYTES, name);
    return KTX_SUCCESS;
}

KtxStatus mtf_SetName(uint8_t* record, MtfKind kind, const char* name)
{
    const KindOffsets* o = offsetsOf(kind);
    if (o == nullptr || o->name < 0) {
        return MTF_ERR_TYPE;
    }
    storeName(record, o->name, MTF_NAME_BYTES, name);
    return KTX_SUCCESS;
}

KtxStatus mtf_GetLatLong(const uint8_t* record, NvMeterPos* position)
{
    // The position takes the first eight bytes, x before y, as signed values. No kind is passed,
    // so this suits just the records that begin with a position.
    const auto x = static_cast<int32_t>(get32(record, 0));
    const auto y = static_cast<int32_t>(get32(record, 4));
    // Positions beyond these bounds stop the navigation maths and the chart
    // conversions: they never reach a page.
    if (x < -MTF_MAX_X || x > MTF_MAX_X || y < -MTF_MAX_Y || y > MTF_MAX_Y) {
        return MTF_ERR_POSITION;
    }
    position->x = x;
    position->y = y;
    return KTX_SUCCESS;
}

KtxStatus mtf_SetLatLong(uint8_t* record, int32_t x, int32_t y)
{
    put32(record, 0, static_cast<uint32_t>(x));
    put32(record, 4, static_cast<uint32_t>(y));
    return KTX_SUCCESS;
}

KtxStatus mtf_GetWaterData(const uint8_t* record, MtfKind kind, int32_t* water1, int16_t* water2)
{
    const KindOffsets* o = offsetsOf(kind);
    // The second water value decides whether a kind has water at all: a track point has it without
    // the first one, so water1 cannot serve as the test.
    if (o == nullptr || o->water2 < 0) {
        return MTF_ERR_TYPE;
    }
    const auto second = static_cast<int16_t>(get16(record, o->water2));
    // MTF_NO_WATER itself is accepted, as are negative values; 30001 is the first value refused.
    if (second > MTF_NO_WATER) {
        return MTF_ERR_WATER;
    }
    // A null water1 skips the first value. For a track point, which does not store it, the caller
    // gets -1 instead.
    if (water1 != nullptr) {
        *water1 = o->water1 < 0 ? -1 : static_cast<int32_t>(get32(record, o->water1));
    }
    *water2 = second;
    return KTX_SUCCESS;
}

KtxStatus mtf_SetWaterData(uint8_t* record, MtfKind kind, int32_t water1, int16_t water2)
{
    const KindOffsets* o = offsetsOf(kind);
    if (o == nullptr || o->water2 < 0) {
        return MTF_ERR_TYPE;
    }
    // For a track point the first value is dropped without an error, since the record has no place
    // for it.
    if (o->water1 >= 0) {
        put32(record, o->water1, static_cast<uint32_t>(water1));
    }
    put16(record, o->water2, static_cast<uint16_t>(water2));
    return KTX_SUCCESS;
}

KtxStatus mtf_GetWindData(const uint8_t* record, MtfKind kind, int16_t* value, uint16_t* direction)
{
    const KindOffsets* o = offsetsOf(kind);
    if (o == nullptr || o->wind < 0) {
        return MTF_ERR_TYPE;
    }
    const uint16_t dir = get16(record, o->wind + 2);
    // Directions 0 to 360 pass, both ends included, and so does 0xFFFF as the no-direction mark;
    // 361 is refused. The value has no range check.
    if (dir > 360 && dir != MTF_NO_DIRECTION) {
        return MTF_ERR_DIRECTION;
    }
    *value = static_cast<int16_t>(get16(record, o->wind));
    *direction = dir;
    return KTX_SUCCESS;
}

KtxStatus mtf_SetWindData(uint8_t* record, MtfKind kind, int16_t value, uint16_t direction)
{
    const KindOffsets* o = offsetsOf(kind);
    if (o == nullptr || o->wind < 0) {
        return MTF_ERR_TYPE;
    }
    put16(record, o->wind, static_cast<uint16_t>(value));
    put16(record, o->wind + 2, direction);
    return KTX_SUCCESS;
}

// Route and marker points hold an int16 value and a direction; track points
// one int32 value.
KtxStatus mtf_GetCurrData(const uint8_t* record, MtfKind kind, int32_t* value, uint16_t* direction)
{
    const KindOffsets* o = offsetsOf(kind);
    if (o == nullptr || o->current < 0) {
        return MTF_ERR_TYPE;
    }
    // This branch must come before the direction check: in a track point the two bytes at current
    // + 2 are the upper half of the 32-bit value, not a direction.
    if (kind == MTF_KIND_TRACK_POINT) {
        *value = static_cast<int32_t>(get32(record, o->current));
        *direction = 0;
        return KTX_SUCCESS;
    }
    const uint16_t dir = get16(record, o->current + 2);
    if (dir > 360 && dir != MTF_NO_DIRECTION) {
        return MTF_ERR_DIRECTION;
    }
    *value = static_cast<int16_t>(get16(record, o->current));
    *direction = dir;
    return KTX_SUCCESS;
}

KtxStatus mtf_SetCurrData(uint8_t* record, MtfKind kind, int32_t value, uint16_t direction)
{
    const KindOffsets* o = offsetsOf(kind);
    if (o == nullptr || o->current < 0) {
        return MTF_ERR_TYPE;
    }
    // All four bytes go to the value here and the direction argument is ignored. For the other
    // kinds the value is narrowed to its low 16 bits, so it must fit an int16_t to read back
    // unchanged.
    if (kind == MTF_KIND_TRACK_POINT) {
        put32(record, o->current, static_cast<uint32_t>(value));
        return KTX_SUCCESS;
    }
    put16(record, o->current, static_cast<uint16_t>(value));
    put16(record, o->current + 2, direction);
    return KTX_SUCCESS;
}

KtxStatus mtf_GetPntNum(const uint8_t* record, int32_t* count)
{
    *count = static_cast<int32_t>(get32(record, 8));
    return KTX_SUCCESS;
}
KtxStatus mtf_SetPntNum(uint8_t* record, int32_t count)
{
    // Fills bytes 8 to 11, the same ones mtf_SetIndex uses in a point record and the second length
    // and the point total use in a track header. The getter returns the word unchecked, so one
    // with its top bit set comes back as a negative count.
    put32(record, 8, static_cast<uint32_t>(count));
    return KTX_SUCCESS;
}
KtxStatus mtf_GetRouteInfo(const uint8_t* record, int16_t* active, uint8_t* flag)
{
    *active = static_cast<int16_t>(get16(record, 12));
    *flag = record[14];
    return KTX_SUCCESS;
}
KtxStatus mtf_SetRouteInfo(uint8_t* record, int16_t active, uint8_t flag)
{
    // Bytes 12 to 14 are shared by several accessors: the active value and flag here, the
    // properties and symbol in mtf_SetProp, and the segment count and flag of a track. Which pair
    // applies depends on the record.
    put16(record, 12, static_cast<uint16_t>(active));
    record[14] = flag;
    return KTX_SUCCESS;
}
KtxStatus mtf_GetRMProp(const uint8_t* record, uint16_t* properties)
{
    *properties = get16(record, 16);
    return KTX_SUCCESS;
}
KtxStatus mtf_SetRMProp(uint8_t* record, uint16_t properties)
{
    put16(record, 16, properties);
    return KTX_SUCCESS;
}
KtxStatus mtf_GetIndex(const uint8_t* record, int32_t* index)
{
    *index = static_cast<int32_t>(get32(record, 8));
    return KTX_SUCCESS;
}
KtxStatus mtf_SetIndex(uint8_t* record, int32_t index)
{
    put32(record, 8, static_cast<uint32_t>(index));
    return KTX_SUCCESS;
}
KtxStatus mtf_GetProp(const uint8_t* record, uint16_t* properties, uint8_t* symbol)
{
    *properties = get16(record, 12);
    *symbol = record[14];
    return KTX_SUCCESS;
}
KtxStatus mtf_SetProp(uint8_t* record, uint16_t properties, uint8_t symbol)
{
    put16(record, 12, properties);
    record[14] = symbol;
    return KTX_SUCCESS;
}
KtxStatus mtf_GetTotPoint(const uint8_t* record, uint16_t* total)
{
    *total = get16(record, 10);
    return KTX_SUCCESS;
}
KtxStatus mtf_SetTotPoint(uint8_t* record, uint16_t total)
{
    put16(record, 10, total);
    return KTX_SUCCESS;
}
KtxStatus mtf_GetTrkInfo(const uint8_t* record, uint8_t* flag)
{
    // The flag is 0 or 1; a larger byte is refused before the output is written.
    if (record[14] >= 2) {
        return MTF_ERR_TRACK_INFO;
    }
    *flag = record[14];
    return KTX_SUCCESS;
}
KtxStatus mtf_SetTrkInfo(uint8_t* record, uint8_t flag)
{
    record[14] = flag;
    return KTX_SUCCESS;
}
KtxStatus mtf_GetNTrack(const uint8_t* record, uint16_t* segments)
{
    const uint16_t n = get16(record, 12);
    // Exactly 2500 segments still pass. The count is unsigned, so a negative number written by
    // mistake shows up as a large one and is refused too.
    if (n > MTF_MAX_SEGMENTS) {
        return MTF_ERR_SEGMENTS;
    }
    *segments = n;
    return KTX_SUCCESS;
}
KtxStatus mtf_SetNTrack(uint8_t* record, uint16_t segments)
{
    put16(record, 12, segments);
    return KTX_SUCCESS;
}

KtxStatus mtf_GetSegCount(const uint8_t* record, uint16_t* count, uint16_t* frozen)
{
    const uint16_t n = get16(record, 8);
    // Guards just the point count, with 5000 still allowed; the second value is returned as
    // stored.
    if (n > MTF_MAX_SEGMENT_POINTS) {
        return MTF_ERR_SEGMENT_POINTS;
    }
    *count = n;
    *frozen = get16(record, 10);
    return KTX_SUCCESS;
}
KtxStatus mtf_SetSegCount(uint8_t* record, uint16_t count, uint16_t frozen)
{
    put16(record, 8, count);
    put16(record, 10, frozen);
    return KTX_SUCCESS;
}

// Reads n consecutive words from byte off. The segment accessors rely on their ranges lying end to
// end: two words at 12, four at 20 and two at 36 cover bytes 12 to 43, and the properties follow
// at 44.
static void getWords(const uint8_t* record, int off, int n, int32_t* out)
{
    for (int i = 0; i < n; ++i) {
        out[i] = static_cast<int32_t>(get32(record, off + 4 * i));
    }
}
static void putWords(uint8_t* record, int off, int n, const int32_t* in)
{
    for (int i = 0; i < n; ++i) {
        put32(record, off + 4 * i, static_cast<uint32_t>(in[i]));
    }
}

KtxStatus mtf_GetRateInfo(const uint8_t* record, int32_t* rate)
{
    getWords(record, 12, 2, rate);
    return KTX_SUCCESS;
}
KtxStatus mtf_SetRateInfo(uint8_t* record, const int32_t* rate)
{
    putWords(record, 12, 2, rate);
    return KTX_SUCCESS;
}
KtxStatus mtf_GetSegPoint(const uint8_t* record, int32_t* points)
{
    getWords(record, 20, 4, points);
    return KTX_SUCCESS;
}
KtxStatus mtf_SetSegPoint(uint8_t* record, const int32_t* points)
{
    putWords(record, 20, 4, points);
    return KTX_SUCCESS;
}
KtxStatus mtf_GetSegInfo(const uint8_t* record, int32_t* info)
{
    getWords(record, 36, 2, info);
    return KTX_SUCCESS;
}
KtxStatus mtf_SetSegInfo(uint8_t* record, const int32_t* info)
{
    putWords(record, 36, 2, info);
    return KTX_SUCCESS;
}
KtxStatus mtf_GetSegProp(const uint8_t* record, uint16_t* properties)
{
    *properties = get16(record, 44);
    return KTX_SUCCESS;
}
KtxStatus mtf_SetSegProp(uint8_t* record, uint16_t properties)
{
    put16(record, 44, properties);
    return KTX_SUCCESS;
}
KtxStatus mtf_GetTrkDateTime(const uint8_t* record, uint32_t* seconds)
{
    const uint32_t value = get32(record, 48);
    // Zero is not a valid time here and has its own error code, apart from the one for malformed
    // date and time words.
    if (value == 0) {
        return MTF_ERR_DATE_TIME_ZERO;
    }
    *seconds = value;
    return KTX_SUCCESS;
}
KtxStatus mtf_SetTrkDateTime(uint8_t* record, uint32_t seconds)
{
    put32(record, 48, seconds);
    return KTX_SUCCESS;
}
KtxStatus mtf_GetTrkPointInfo(const uint8_t* record, uint32_t* info)
{
    *info = get32(record, 12);
    return KTX_SUCCESS;
}
KtxStatus mtf_SetTrkPointInfo(uint8_t* record, uint32_t info)
{
    // Bytes 12 to 15 lie between the date word at 8 and the water value at 16 of a track point; in
    // a segment record the same bytes hold the first rate word.
    put32(record, 12, info);
    return KTX_SUCCESS;
}

// ---- Group records ----

KtxStatus SetNewest_TrackName(uint8_t* record, const char* name)
{
    // The field covers bytes 4 to 13. Reading it back needs an 11-byte buffer, one more than for
    // the 9-byte marker name.
    storeName(record, 4, 10, name);
    return KTX_SUCCESS;
}
KtxStatus GetNewest_TrackName(const uint8_t* record, char* name)
{
    copyName(record, 4, 10, name);
    return KTX_SUCCESS;
}
KtxStatus SetNewest_GList(uint8_t* record, const int16_t* list)
{
    for (int i = 0; i < MTF_GOTO_ENTRIES; ++i) {
        // Packs eight 16-bit entries into bytes 20 to 35, directly in front of the count that
        // SetNewest_NrGotoList puts at 36 for a track group.
        put16(record, 20 + 2 * i, static_cast<uint16_t>(list[i]));
    }
    return KTX_SUCCESS;
}
KtxStatus GetNewest_GList(const uint8_t* record, int16_t* list)
{
    for (int i = 0; i < MTF_GOTO_ENTRIES; ++i) {
        list[i] = static_cast<int16_t>(get16(record, 20 + 2 * i));
    }
    return KTX_SUCCESS;
}
KtxStatus SetNewest_NrGotoList(uint8_t* record, uint8_t type, int16_t count)
{
    // The type comes from the argument and is not read from the record, so the caller must pass
    // the one that matches; a wrong group type would write over other fields.
    if (!isGroup(type)) {
        return MTF_ERR_TYPE;
    }
    put16(record, type == MTF_TYPE_MARKER_GROUP ? 64 : 36, static_cast<uint16_t>(count));
    return KTX_SUCCESS;
}
KtxStatus GetNewest_NrGotoList(const uint8_t* record, uint8_t type, int16_t* count)
{
    if (!isGroup(type)) {
        return MTF_ERR_TYPE;
    }
    // The count is brought into 0 to 8 so that it can bound a loop over the eight list entries: a
    // stored 12 gives 8, and -1 gives 0.
    const auto n = static_cast<int16_t>(get16(record, type == MTF_TYPE_MARKER_GROUP ? 64 : 36));
    *count = n < 0 ? 0 : (n > MTF_GOTO_ENTRIES ? MTF_GOTO_ENTRIES : n);
    return KTX_SUCCESS;
}
KtxStatus SetNewest_MarkerName(uint8_t* record, const char* name)
{
    storeName(record, 4, 9, name);
    return KTX_SUCCESS;
}
KtxStatus GetNewest_MarkerName(const uint8_t* record, char* name)
{
    copyName(record, 4, 9, name);
    return KTX_SUCCESS;
}
KtxStatus SetNewest_EditPh(uint8_t* record, uint8_t phase)
{
    // Byte 16 is the edit phase in a marker group, but the colour in a track group, so this
    // accessor must not be used on a track group.
    record[16] = phase;
    return KTX_SUCCESS;
}
KtxStatus GetNewest_EditPh(const uint8_t* record, uint8_t* phase)
{
    *phase = record[16];
    return KTX_SUCCESS;
}
KtxStatus SetNewest_ColProp(uint8_t* record, uint8_t type, uint8_t colour, uint8_t property, uint8_t third)
{
    if (!isGroup(type)) {
        return MTF_ERR_TYPE;
    }
    // The three bytes start at 20 in a marker group, behind the edit phase at 16, and at 16 in a
    // track group, where 20 is the start of the list.
    const int off = type == MTF_TYPE_MARKER_GROUP ? 20 : 16;
    record[off] = colour;
    record[off + 1] = property;
    record[off + 2] = third;
    return KTX_SUCCESS;
}
KtxStatus GetNewest_ColProp(const uint8_t* record, uint8_t type, uint8_t* colour, uint8_t* property, uint8_t* third)
{
    if (!isGroup(type)) {
        return MTF_ERR_TYPE;
    }
    const int off = type == MTF_TYPE_MARKER_GROUP ? 20 : 16;
    *colour = record[off];
    *property = record[off + 1];
    *third = record[off + 2];
    return KTX_SUCCESS;
}
KtxStatus SetNewest_Shape(uint8_t* record, uint8_t shape, uint8_t shape2)
{
    // The two shapes sit two bytes apart; bytes 25 and 27 are left as they are.
    record[24] = shape;
    record[26] = shape2;
    return KTX_SUCCESS;
}
KtxStatus GetNewest_Shape(const uint8_t* record, uint8_t* shape, uint8_t* shape2)
{
    *shape = record[24];
    *shape2 = record[26];
    return KTX_SUCCESS;
}
KtxStatus SetNewest_Home(uint8_t* record, int16_t index)
{
    // Writes two bytes, leaving 30 and 31 unchanged; the list of SetNewest_GotoList starts at 32.
    put16(record, 28, static_cast<uint16_t>(index));
    return KTX_SUCCESS;
}
KtxStatus GetNewest_Home(const uint8_t* record, int16_t* index)
{
    *index = static_cast<int16_t>(get16(record, 28));
    return KTX_SUCCESS;
}
KtxStatus SetNewest_GotoList(uint8_t* record, const int16_t* list)
{
    for (int i = 0; i < MTF_GOTO_ENTRIES; ++i) {
        // Each entry takes a full word here, unlike in SetNewest_GList. Going through uint16_t
        // keeps the upper half zero: -1 is stored as 0x0000FFFF, and the getter takes the low half
        // back to -1. Eight words end at byte 63, just before the marker group's count at 64.
        put32(record, 32 + 4 * i, static_cast<uint16_t>(list[i]));
    }
    return KTX_SUCCESS;
}
KtxStatus GetNewest_GotoList(const uint8_t* record, int16_t* list)
{
    for (int i = 0; i < MTF_GOTO_ENTRIES; ++i) {
        list[i] = static_cast<int16_t>(get16(record, 32 + 4 * i));
    }
    return KTX_SUCCESS;
}
// which 0: the time and date at 76 and 80; 1: at 68 and 72.
KtxStatus SetNewest_DataTime(uint8_t* record, int32_t which, uint32_t date, uint32_t time)
{
    if (which != 0 && which != 1) {
        return MTF_ERR_TYPE;
    }
    const int off = which == 0 ? 76 : 68;
    // The time comes first and the date four bytes later, the reverse of the date-then-time order
    // in the header and point records.
    put32(record, off, time);
    put32(record, off + 4, date);
    return KTX_SUCCESS;
}
KtxStatus GetNewest_DataTime(const uint8_t* record, int32_t which, uint32_t* date, uint32_t* time)
{
    if (which != 0 && which != 1) {
        return MTF_ERR_TYPE;
    }
    const int off = which == 0 ? 76 : 68;
    const uint32_t t = get32(record, off);
    const uint32_t d = get32(record, off + 4);
    // Both words are checked before the outputs are set, so a bad date also withholds a good time;
    // not-set marks pass.
    if (!validDate(d) || !validTime(t)) {
        return MTF_ERR_DATE_TIME;
    }
    *time = t;
    *date = d;
    return KTX_SUCCESS;
}
