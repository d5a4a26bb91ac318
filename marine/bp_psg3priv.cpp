// Description tables of a site: the table list (section 17), the value and
// field cursors, and the decoding of one value.
#include "marine/bp_priv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t kDescriptionFirstId = 256;
constexpr uint32_t kListEntry = 8;
constexpr uint32_t kFieldGuard = 8;     // the field walk stops this far before section 17's end
// A number's kind byte has three parts: bit 7 marks an array, bits 5 and 6 hold a decimal exponent
// and the low five bits the width. 0xA1 is an array of 16-bit values with exponent 1.
constexpr uint8_t kArray = 0x80;
constexpr uint8_t kScale = 0x60;
constexpr int kScaleShift = 5;
constexpr uint8_t kWidthMask = 0x1F;

enum Type : uint8_t { kEnumeration = 0, kText = 1, kNumber = 2, kIdentifier = 4 };
enum Width : uint8_t { kU16 = 1, kU32 = 2, kI16 = 3, kI32 = 4 };

uint8_t* slot(BPAttribute* record, int i) { return record->values[i]; }

// Copying bytes avoids any alignment demand on the byte slot.
void putInt(BPAttribute* record, int i, uint32_t value) { std::memcpy(slot(record, i), &value, sizeof value); }
void putDouble(BPAttribute* record, int i, double value) { std::memcpy(slot(record, i), &value, sizeof value); }

// The sentinel results of a stored word: not given, not applicable, or none.
KtxStatus sentinel(uint8_t width, uint32_t raw)
{
    // The highest value of each width means "not available" and the one below it "not applicable":
    // for kU16 these are 0xFFFF and 0xFFFE. BP_MORE stands for an ordinary value.
    uint32_t none = 0;
    switch (width) {
    case kU16: none = 0xFFFF; break;
    case kU32: none = 0xFFFFFFFF; break;
    case kI16: none = 0x7FFF; break;
    default: none = 0x7FFFFFFF; break;
    }
    if (raw == none) {
        return BP_NOT_AVAILABLE;
    }
    return raw == none - 1 ? BP_NOT_APPLICABLE : BP_MORE;
}

uint32_t readWidth(BpCursor& cursor, uint8_t width)
{
    return width == kU32 || width == kI32 ? cursor.u32() : cursor.u16();
}

// Decodes (or, when store is false, steps over) the value at the value
// cursor for the field whose m byte lies at the field cursor.
KtxStatus decode(const BPContext* ctx, BPAttribute* record, uint8_t type, uint8_t kind, bool store)
{
    // Works on local cursors. The record's positions change only at the end, so an error leaves
    // both of them on the current field.
    BpCursor field(ctx->slot, static_cast<uint32_t>(record->fieldPosition));
    const uint8_t m = field.u8();
    // The m byte counts the 2-byte tokens that follow it; for an enumeration these are the texts
    // it can choose from.
    const uint32_t tokens = field.pos();
    BpCursor value(ctx->slot, static_cast<uint32_t>(record->valuePosition));
    if (field.failed()) {
        return CH2_READ_FAILED;
    }
    KtxStatus result = BP_MORE;
    int32_t count = 1;
    int32_t resultKind = BP_VALUE_TEXT;
    const auto text = [&](int i, uint16_t token) {
        char* out = reinterpret_cast<char*>(slot(record, i));
        return bp_GetTokenStringById(ctx, token, out, BP_ATTRIBUTE_CHARS);
    };
    const auto enumerated = [&](int i, uint8_t n) -> KtxStatus {
        // Choices count from 1. The check precedes the store test, so stepping over a value also
        // rejects a choice outside the list.
        if (n < 1 || n > m) {
            return BP_BAD_OFFSET;
        }
        if (!store) {
            return KTX_SUCCESS;
        }
        // Choice 3 has its token at tokens + 4.
        BpCursor list(ctx->slot, tokens + 2u * (n - 1u));
        const uint16_t token = list.u16();
        return list.failed() ? CH2_READ_FAILED : text(i, token);
    };
    if (type == kEnumeration && (kind == 0 || kind == kArray)) {
        // An array is preceded by a byte with its element count; a single value has no such byte.
        count = kind == kArray ? value.u8() : 1;
        for (int i = 0; i < count; ++i) {
            const KtxStatus status = enumerated(i, value.u8());
            if (status != KTX_SUCCESS) {
                return status;
            }
        }
    } else if (type == kText && kind == 1) {
        const uint16_t token = value.u16();
        // The two highest tokens are sentinels and have no string, so text is fetched only for
        // BP_MORE.
        result = token == 0xFFFF ? BP_NOT_AVAILABLE : token == 0xFFFE ? BP_NOT_APPLICABLE : BP_MORE;
        if (store && result == BP_MORE) {
            const KtxStatus status = text(0, token);
            if (status != KTX_SUCCESS) {
                return status;
            }
        }
    } else if (type == kText && (kind == 0 || kind == 6)) {
        const uint8_t length = value.u8();
        char* out = reinterpret_cast<char*>(slot(record, 0));
        // All the bytes are read even when the buffer is full or nothing is stored, because the
        // value cursor must end just past the string.
        for (int i = 0; i < length; ++i) {
            const char c = static_cast<char>(value.u8());
            if (store && i < BP_ATTRIBUTE_CHARS - 1) {
                out[i] = c;
            }
        }
        if (store) {
            out[std::min<int>(length, BP_ATTRIBUTE_CHARS - 1)] = '\0';
        }
    } else if ((type == kNumber || type == kIdentifier) && (kind & kWidthMask) >= kU16 &&
               (kind & kWidthMask) <= (type == kNumber ? kI32 : kU32) && (type == kNumber || (kind & kScale) == 0)) {
        // Numbers accept widths 1 to 4; identifiers accept only the unsigned widths 1 and 2,
        // without scale bits.
        const uint8_t width = kind & kWidthMask;
        const int exponent = (kind & kScale) >> kScaleShift;
        count = (kind & kArray) != 0 ? value.u8() : 1;
        resultKind = type == kIdentifier ? BP_VALUE_IDENTIFIER
                     : exponent != 0     ? BP_VALUE_DOUBLE
                     : width == kU16 || width == kU32 ? BP_VALUE_UNSIGNED
                                                      : BP_VALUE_SIGNED;
        for (int i = 0; i < count; ++i) {
            const uint32_t raw = readWidth(value, width);
            if (exponent != 0) {
                if (store) {
                    // Kind 0x41 has exponent 2, so a raw 1234 is stored as 12.34.
                    putDouble(record, i, raw / std::pow(10.0, exponent));
                }
                continue;
            }
            const KtxStatus hit = sentinel(width, raw);
            if (hit != BP_MORE) {
                // One sentinel in an array sets the result for the whole field, and a later one
                // replaces it. The loop goes on so that every element is consumed.
                result = hit;
            }
            if (store) {
                putInt(record, i, raw);
            }
        }
    } else {
        // The length of an unknown combination can't be known, so the walk can't step past it.
        return BP_BAD_ATTRIBUTE;
    }
    // One check after all the reads is enough, since the cursor remembers a failure. Slots may
    // have been written by then, but kind, count and positions are not.
    if (value.failed()) {
        return CH2_READ_FAILED;
    }
    if (store) {
        record->kind = resultKind;
        record->count = count;
    }
    // Both positions advance together, also for sentinels, or later values would be decoded with
    // the wrong field. With m = 3 the next field starts 6 bytes after the first token.
    record->fieldPosition = static_cast<int32_t>(tokens + 2u * m);
    record->valuePosition = static_cast<int32_t>(value.pos());
    return result;
}

} // namespace

KtxStatus bp_CheckValidDescTable(uint32_t id, int32_t slot, int32_t listStart, int32_t* index, int32_t* valid)
{
    *index = 0;
    *valid = 0;
    // The entry count is at byte 10 of the section header and entries are 8 bytes from byte 12, so
    // the third lies at 28. An id that isn't listed gives success with *valid 0; a found one gets
    // an index counted from 1.
    BpCursor cursor(slot, static_cast<uint32_t>(listStart) + 10);
    const uint16_t count = cursor.u16();
    for (uint32_t v = 0; v < count && !cursor.failed(); ++v) {
        cursor.at(static_cast<uint32_t>(listStart) + BP_SECTION_HEADER + v * kListEntry);
        // The failure test keeps the 0 of a failed read from matching an id of 0.
        if (cursor.u32() == id && !cursor.failed()) {
            *index = static_cast<int32_t>(v + 1);
            *valid = 1;
            return KTX_SUCCESS;
        }
    }
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

KtxStatus bp_FillDescSectionContext(const BPContext* ctx, int32_t table, uint32_t offset, BPAttribute* record)
{
    const uint32_t start = static_cast<uint32_t>(table);
    BpCursor cursor(ctx->slot, start);
    const uint32_t length = cursor.u32();
    cursor.skip(4);
    const uint16_t size = cursor.u16();
    const uint16_t count = cursor.u16();
    // The offset must fall inside the record area: 5 records of 8 bytes allow 12 to 51. A failed
    // header read leaves the count 0, which refuses every offset, so that failure is sorted out
    // here.
    if (offset < BP_SECTION_HEADER || offset >= BP_SECTION_HEADER + uint64_t{size} * count) {
        return cursor.failed() ? CH2_READ_FAILED : BP_BAD_OFFSET;
    }
    cursor.at(start + offset);
    const uint32_t first = cursor.u32();
    const uint32_t last = cursor.u32();
    if (cursor.failed()) {
        return CH2_READ_FAILED;
    }
    // The record's two offsets count from the table start. The end is cut to the table's length,
    // and then raised to the start if it lies before it, giving an empty range instead of a
    // negative one.
    const uint64_t end = std::min<uint64_t>(uint64_t{start} + last, uint64_t{start} + length);
    record->valuesStart = static_cast<int32_t>(start + first);
    record->valuesEnd = static_cast<int32_t>(std::max<uint64_t>(end, uint64_t{start} + first));
    record->valuePosition = record->valuesStart;
    return KTX_SUCCESS;
}

KtxStatus bp_FillFieldSectionContext(const BPContext* ctx, int32_t index, BPAttribute* record)
{
    const BPSection& list = ctx->descriptions;
    const uint32_t entry = bp_Start(list) + BP_SECTION_HEADER + static_cast<uint32_t>(index - 1) * kListEntry;
    BpCursor cursor(ctx->slot, entry + 4);
    const uint32_t first = cursor.u32();
    // Steps over the id of the following entry, whose field offset serves as the end of this
    // table's fields.
    cursor.skip(4);
    const uint32_t next = cursor.u32();
    if (cursor.failed()) {
        return CH2_READ_FAILED;
    }
    const uint64_t guard = bp_End(list) >= kFieldGuard ? bp_End(list) - kFieldGuard : 0;
    // Capping the start at the guard also keeps the clamp below valid, since std::clamp needs its
    // lower bound not to exceed its upper one.
    const uint64_t start = std::min<uint64_t>(uint64_t{bp_Start(list)} + first, guard);
    const uint64_t end = std::clamp<uint64_t>(uint64_t{bp_Start(list)} + next, start, guard);
    record->fieldsStart = static_cast<int32_t>(start);
    record->fieldsEnd = static_cast<int32_t>(end);
    record->fieldPosition = record->fieldsStart;
    return KTX_SUCCESS;
}

KtxStatus bp_FillSectionContext(const BPContext* ctx, PortCode port, BPAttribute* record)
{
    if (!bp_Present(ctx->descriptions)) {
        // A field position of -1 marks a record with no table open.
        record->fieldPosition = -1;
        return BP_NO_SECTION;
    }
    BpCursor cursor(ctx->slot, 0);
    // Resumes where the previous call stopped, so repeated calls walk through the site's tables
    // one at a time.
    for (int32_t i = record->nextRecord; i < ctx->itemData.count; ++i) {
        cursor.at(bp_Start(ctx->itemData) + BP_SECTION_HEADER + static_cast<uint32_t>(i) * BP_ITEM_DATA_STEP);
        const uint16_t id = cursor.u16();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
        int32_t index = 0;
        int32_t valid = 0;
        if (id < kDescriptionFirstId) {
            continue;
        }
        KtxStatus status = bp_CheckValidDescTable(id, ctx->slot, ctx->descriptions.start, &index, &valid);
        if (status != KTX_SUCCESS) {
            return status;
        }
        if (valid == 0) {
            continue;
        }
        int32_t item = 0;
        uint32_t offset = 0;
        // The data id is turned into an item, and the item with the port gives the offset of the
        // site's record inside the table.
        status = bp_GetItemId(ctx, id, &item);
        if (status == KTX_SUCCESS) {
            status = bp_CheckPortDataService(ctx, port, item, &offset);
        }
        // Tables the site does not list, lists without data, or a site
        // outside the filter: on to the next table.
        if (status == BP_NO_DATA || status == BP_FILTERED || (status == KTX_SUCCESS && offset == 0)) {
            continue;
        }
        if (status != KTX_SUCCESS) {
            return status;
        }
        // Moved on before the table is opened, so a table that fails to open isn't tried again by
        // the next call.
        record->nextRecord = static_cast<uint16_t>(i + 1);
        int32_t table = 0;
        status = bp_GetTableAddr(ctx, id, &table, ctx->slot);
        if (status == KTX_SUCCESS) {
            status = bp_FillDescSectionContext(ctx, table, offset, record);
        }
        if (status == KTX_SUCCESS) {
            status = bp_FillFieldSectionContext(ctx, index, record);
        }
        return status;
    }
    // Leaves the record at the end, so a further call reports the end of the list again; a
    // negative count is treated as 0.
    record->nextRecord = static_cast<uint16_t>(std::max(ctx->itemData.count, 0));
    record->fieldPosition = -1;
    return BP_END_OF_LIST;
}

KtxStatus bp_FillAttributeValue(const BPContext* ctx, BPAttribute* record, uint8_t type, uint8_t kind)
{
    return decode(ctx, record, type, kind, true);
}

KtxStatus bp_SkipAttributeValue(const BPContext* ctx, BPAttribute* record, uint8_t type, uint8_t kind)
{
    const KtxStatus status = decode(ctx, record, type, kind, false);
    // A stepped-over value isn't handed to the caller, so its sentinel counts as "go on", while
    // real errors are passed through.
    return status == BP_NOT_AVAILABLE || status == BP_NOT_APPLICABLE ? BP_MORE : status;
}
