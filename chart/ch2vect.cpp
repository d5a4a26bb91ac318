// The coordinate streams of line and area features, decoded into view
// pixels 64 points at a time.
#include "chart/ch2_layer.h"

#include "chart/ch2_math.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"

#include <algorithm>
#include <array>

namespace {

// Decodes segment lists into runs of points, one buffer per call. Each call empties the buffer and
// resumes from the layer's state: start a list, go on after a full buffer, or open the next
// segment. The vector state carries the pixel, its fraction and the file offsets between calls, so
// a caller passes the same one until the layer reaches CH2_STATE_COORDINATES_READ. The cursor is
// repositioned on each resume and may be moved in between.
constexpr uint8_t kEnd = 0x00;
constexpr uint8_t kAbsolute = 0x88;
constexpr uint8_t kTwoBytes = 0x89;
constexpr uint8_t kHighMarker = 0x80;
constexpr uint8_t kLowMarker = 0x08;
constexpr int kTableShifts = 7;  // s = 0-6

// The range is -7 to 8, not the usual -8 to 7: 8 stays positive, 9 becomes -7 and 15 becomes -1.
constexpr int32_t nibble(uint8_t n) { return n <= 8 ? n : n - 16; }

// A delta d at shift s: the quotient truncated toward zero and the rest.
struct Split {
    int8_t quotient;
    int8_t remainder;
};
// The rest takes the sign of the delta, which move() relies on: -5 at shift 1 gives quotient -2
// and rest -1.
constexpr Split split(int32_t d, int s)
{
    const int32_t q = d / (1 << s);
    return Split{static_cast<int8_t>(q), static_cast<int8_t>(d - q * (1 << s))};
}

struct ShortTables {
    // [s][code] = dx, dy, dx rest, dy rest of a one-byte code with two nibbles.
    std::array<std::array<std::array<int8_t, 4>, 256>, kTableShifts> shortTab{};
    // [s][byte] = quotient and rest of a signed byte.
    std::array<std::array<std::array<int8_t, 2>, 256>, kTableShifts> mediumTab{};
};

constexpr ShortTables makeTables()
{
    ShortTables t{};
    for (int s = 0; s < kTableShifts; ++s) {
        for (int code = 0; code < 256; ++code) {
            const Split dx = split(nibble(static_cast<uint8_t>(code >> 4)), s);
            const Split dy = split(nibble(static_cast<uint8_t>(code & 0x0F)), s);
            t.shortTab[s][code] = {dx.quotient, dy.quotient, dx.remainder, dy.remainder};
            // The index is the raw byte, so entry 0xFF holds the split of -1.
            const Split b = split(static_cast<int8_t>(static_cast<uint8_t>(code)), s);
            t.mediumTab[s][code] = {b.quotient, b.remainder};
        }
    }
    return t;
}

constexpr ShortTables kTables = makeTables();
// The delta tables by stored-pixel shift 0-6.
constexpr const auto& glShortTab = kTables.shortTab;
constexpr const auto& glMediumTab = kTables.mediumTab;

struct Delta {
    int32_t dx;
    int32_t dy;
};

// One axis at s >= 0: the view pixel and the fraction below it.
void move(int32_t* pixel, int32_t* fraction, int32_t quotient, int32_t rest, int s)
{
    // The fraction stays in 0 to whole - 1 and the rest is smaller than whole in size, so one
    // carry or borrow is enough. At shift 2, fraction 1 and delta -3 (quotient 0, rest -3) give
    // -2, which becomes fraction 2 one pixel lower.
    const int32_t whole = int32_t{1} << s;
    *fraction += rest;
    if (*fraction < 0) {
        *fraction += whole;
        --*pixel;
    } else if (*fraction >= whole) {
        *fraction -= whole;
        ++*pixel;
    }
    *pixel += quotient;
}

// Places an absolute point in stored pixels.
void place(const MapContext* context, VectorState* state, int32_t x, int32_t y)
{
    const ChartView& chart = context->chartView;
    const int s = chart.storedPixelShift;
    // Widened before subtracting, so that a far origin cannot overflow 32 bits.
    const int64_t px = int64_t{x} - chart.originX;
    const int64_t py = int64_t{y} - chart.originY;
    if (s < 0) {
        state->x = ch2_Clamp32(px * (int64_t{1} << std::min(-s, 31)));
        state->y = ch2_Clamp32(py * (int64_t{1} << std::min(-s, 31)));
        state->fractionX = 0;
        state->fractionY = 0;
    } else {
        const int shift = std::min(s, 31);
        // The shift rounds down and the mask keeps the matching non-negative fraction, also left
        // of the origin: -5 at shift 2 is pixel -2 with fraction 3, and -2 * 4 + 3 = -5.
        state->x = ch2_Clamp32(px >> shift);
        state->y = ch2_Clamp32(py >> shift);
        state->fractionX = static_cast<int32_t>(px & ((int64_t{1} << shift) - 1));
        state->fractionY = static_cast<int32_t>(py & ((int64_t{1} << shift) - 1));
    }
}

// Puts the current point; true when the buffer is then full.
bool put(const VectorState* state, VectorBuffer* buffer)
{
    buffer->values[buffer->count] = state->x;
    buffer->values[buffer->count + 1] = state->y;
    buffer->count += 2;
    // After true the caller must stop, since another point would be written past the end of the
    // values.
    return buffer->count > CH2_VECTOR_VALUES - 1;
}

KtxStatus bufferFull(RecordContext* cursor, LayerInfo* layer, VectorState* state)
{
    layer->state = CH2_STATE_BUFFER_FULL;
    // The offset lies just after the code whose point filled the buffer, so decoding resumes with
    // the next code.
    state->savedOffset = cursor->offset;
    return CH2_MORE;
}

// The segment list (outline or bridges) of the feature, and its first
// segment.
KtxStatus startList(MapContext* context, LayerInfo* layer, const FeatureInfo* feature, VectorState* state,
                    VectorBuffer* buffer, bool bridge)
{
    RecordContext* cursor = &context->cursor;
    SetRecordPointer(cursor, feature->dataPosition);
    SetRecordReadingType(cursor, CH2_READ_FEATURE);
    state->bridge = bridge ? 1 : 0;
    // The offset is tested first because the unsigned subtraction would wrap past the record end,
    // and the product is 64-bit so that a huge count cannot wrap either.
    const auto fitsRecord = [&](uint32_t count) {
        return cursor->offset <= feature->recordEnd && uint64_t{count} * 4 <= feature->recordEnd - cursor->offset;
    };
    uint32_t n = ch2_ReadNumberOfLineSegments(context, feature);
    // The bridge list follows the outline list: its count comes after the outline's n four-byte
    // entries. If those do not fit, n is kept and the check below rejects the record.
    if (bridge && fitsRecord(n)) {
        MoveRecordPointer(cursor, static_cast<int32_t>(n * 4));
        n = ch2_ReadNumberOfLineSegments(context, feature);
    }
    if (cursor->status != KTX_SUCCESS) {
        layer->state = CH2_STATE_COORDINATES_READ;
        return cursor->status;
    }
    if (!fitsRecord(n)) {
        layer->state = CH2_STATE_COORDINATES_READ;
        return CH2_BAD_RECORD;
    }
    state->segments = n;
    state->segmentsDone = 0;
    state->nextEntry = cursor->offset;
    if (n == 0) {
        layer->state = CH2_STATE_COORDINATES_READ;
        return KTX_SUCCESS;
    }
    return ch2_InterpretCOORDData(context, layer, state, buffer);
}

KtxStatus decode(MapContext* context, LayerInfo* layer, FeatureInfo* feature, VectorState* state,
                 VectorBuffer* buffer, bool bridge)
{
    buffer->count = 0;
    switch (layer->state) {
    case CH2_STATE_FEATURE:
        return startList(context, layer, feature, state, buffer, bridge);
    case CH2_STATE_COORDINATES_READ:
        // A zero flag means that only the outline has been decoded, so the bridges start now. Once
        // they are started, a further call returns success with an empty buffer.
        if (bridge && state->bridge == 0) {
            return startList(context, layer, feature, state, buffer, true);
        }
        return KTX_SUCCESS;
    case CH2_STATE_BUFFER_FULL:
        // Repeats the last point of the previous buffer as the first of this one, so that the line
        // has no gap between buffers.
        put(state, buffer);
        SetRecordPointer(&context->cursor, state->savedOffset);
        SetRecordReadingType(&context->cursor, CH2_READ_VECTOR);
        return ch2_ProcessData(context, layer, state, buffer);
    case CH2_STATE_NEXT_SEGMENT:
        return ch2_InterpretCOORDData(context, layer, state, buffer);
    default:
        return KTX_SUCCESS;
    }
}

} // namespace

KtxStatus ch2_GetVector(MapContext* context, LayerInfo* layer, FeatureInfo* feature, VectorState* state,
                        VectorBuffer* buffer)
{
    return decode(context, layer, feature, state, buffer, false);
}

// Continues from a finished outline, or goes straight to the bridges of a fresh feature. In the
// middle of a list it carries on with that list, whichever it is.
KtxStatus ch2_GetVectorForBridge(MapContext* context, LayerInfo* layer, FeatureInfo* feature, VectorState* state,
                                 VectorBuffer* buffer)
{
    return decode(context, layer, feature, state, buffer, true);
}

// Reads one segment entry, flags and data offset packed in a long, then jumps to the data, which
// opens with an absolute point.
KtxStatus ch2_InterpretCOORDData(MapContext* context, LayerInfo* layer, VectorState* state, VectorBuffer* buffer)
{
    RecordContext* cursor = &context->cursor;
    SetRecordPointer(cursor, state->nextEntry);
    SetRecordReadingType(cursor, CH2_READ_FEATURE);
    const uint32_t entry = ch2_ReadLong(cursor);
    state->segmentFlag = (entry & CH2_SEGMENT_FLAG) != 0 ? 1 : 0;
    // Saved before the cursor leaves the list, as this is the only way back to the following
    // entry.
    state->nextEntry = cursor->offset;
    state->dataOffset = entry & CH2_SEGMENT_OFFSET_MASK;
    SetRecordPointer(cursor, state->dataOffset);
    SetRecordReadingType(cursor, CH2_READ_VECTOR);
    const uint16_t x = ch2_ReadWord(cursor);
    const uint16_t y = ch2_ReadWord(cursor);
    // A failed status sticks and later reads give zero, so this one test also covers the entry
    // read above.
    if (cursor->status != KTX_SUCCESS) {
        layer->state = CH2_STATE_COORDINATES_READ;
        return cursor->status;
    }
    place(context, state, x, y);
    put(state, buffer);
    return ch2_ProcessData(context, layer, state, buffer);
}

KtxStatus ch2_ProcessData(MapContext* context, LayerInfo* layer, VectorState* state, VectorBuffer* buffer)
{
    RecordContext* cursor = &context->cursor;
    const int s = context->chartView.storedPixelShift;
    for (;;) {
        const uint8_t code = ch2_ReadByte(cursor);
        if (cursor->status != KTX_SUCCESS) {
            layer->state = CH2_STATE_COORDINATES_READ;
            return cursor->status;
        }
        if (code == kEnd) {
            break;
        }
        if (code == kAbsolute) {
            const uint16_t x = ch2_ReadWord(cursor);
            const uint16_t y = ch2_ReadWord(cursor);
            place(context, state, x, y);
            if (put(state, buffer)) {
                return bufferFull(cursor, layer, state);
            }
            continue;
        }
        // Raw bytes: a signed byte keeps its bits for the table index.
        uint8_t bx = 0;
        uint8_t by = 0;
        bool shortCode = false;
        // 0x88 and 0x89 also match the marker patterns below, so they have to be tested before
        // them. 0x83 followed by 0xFE is dy 3, dx -2; 0x38 followed by 0xFE is dx 3, dy -2; a
        // short code such as 0x1F is dx 1, dy -1.
        if (code == kTwoBytes) {
            bx = ch2_ReadByte(cursor);
            by = ch2_ReadByte(cursor);
        } else if ((code & 0xF0) == kHighMarker) {
            by = static_cast<uint8_t>(nibble(code & 0x0F));
            bx = ch2_ReadByte(cursor);
        } else if ((code & 0x0F) == kLowMarker) {
            bx = static_cast<uint8_t>(nibble(code >> 4));
            by = ch2_ReadByte(cursor);
        } else {
            shortCode = true;
        }
        const int32_t oldX = state->x;
        const int32_t oldY = state->y;
        if (s < 0) {
            const Delta d = shortCode ? Delta{nibble(code >> 4), nibble(code & 0x0F)}
                                      : Delta{static_cast<int8_t>(bx), static_cast<int8_t>(by)};
            const int up = std::min(-s, 24);
            state->x = ch2_Clamp32(int64_t{state->x} + int64_t{d.dx} * (int64_t{1} << up));
            state->y = ch2_Clamp32(int64_t{state->y} + int64_t{d.dy} * (int64_t{1} << up));
        } else if (s < kTableShifts) {
            if (shortCode) {
                const auto& t = glShortTab[s][code];
                move(&state->x, &state->fractionX, t[0], t[2], s);
                move(&state->y, &state->fractionY, t[1], t[3], s);
            } else {
                const auto& tx = glMediumTab[s][bx];
                const auto& ty = glMediumTab[s][by];
                move(&state->x, &state->fractionX, tx[0], tx[1], s);
                move(&state->y, &state->fractionY, ty[0], ty[1], s);
            }
        } else {
            // The tables have no row from shift 7 up; / and % truncate toward zero just as the
            // table entries do.
            const int shift = std::min(s, 30);
            const Delta d = shortCode ? Delta{nibble(code >> 4), nibble(code & 0x0F)}
                                      : Delta{static_cast<int8_t>(bx), static_cast<int8_t>(by)};
            const int32_t whole = int32_t{1} << shift;
            move(&state->x, &state->fractionX, d.dx / whole, d.dx % whole, shift);
            move(&state->y, &state->fractionY, d.dy / whole, d.dy % whole, shift);
        }
        // When zoomed out, points that stay on the same pixel are dropped, but their fractions
        // still add up, so nothing drifts: four steps of dx 1 at shift 2 from fraction 0 yield one
        // new point.
        if (s < 0 || state->x != oldX || state->y != oldY) {
            if (put(state, buffer)) {
                return bufferFull(cursor, layer, state);
            }
        }
    }
    state->fractionX = 0;
    state->fractionY = 0;
    ++state->segmentsDone;
    if (state->segmentsDone < state->segments) {
        layer->state = CH2_STATE_NEXT_SEGMENT;
        // Only peeks at the next entry: nextEntry does not move, so ch2_InterpretCOORDData reads
        // the same entry again when the segment is opened.
        SetRecordPointer(cursor, state->nextEntry);
        SetRecordReadingType(cursor, CH2_READ_FEATURE);
        const uint32_t entry = ch2_ReadLong(cursor);
        if (cursor->status != KTX_SUCCESS) {
            layer->state = CH2_STATE_COORDINATES_READ;
            return cursor->status;
        }
        // Success here closes the ring although segments remain; the layer's state tells the
        // caller that more follow.
        return (entry & CH2_SEGMENT_NEW_RING) != 0 ? KTX_SUCCESS : CH2_RING_CONTINUES;
    }
    layer->state = CH2_STATE_COORDINATES_READ;
    return KTX_SUCCESS;
}
