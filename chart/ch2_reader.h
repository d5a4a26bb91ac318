// The record walk and the chart-info reader, written once over a family of
// byte readers: the chart records' (ch2_Read*) and the aerial-photo
// index's (ap_Read*). Included by the sources of the two cursors only.
#pragma once

#include "chart/ch2_record.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"

namespace ch2_reader {

// Decodes typed, length-prefixed records through a RecordContext cursor, with the source of the
// bytes picked at compile time by the Bytes parameter. ReadChartInfo examines the record at offset
// 0 and may hand over to Find, which walks the chain by calling TypeAndLength on each record. They
// share the cursor's offset, record bounds and status, and the status has to be tested before
// decoded values are used.
struct ChartBytes {
    static uint8_t Byte(RecordContext* cursor) { return ch2_ReadByte(cursor); }
    static uint16_t Word(RecordContext* cursor) { return ch2_ReadWord(cursor); }
    static uint32_t Long(RecordContext* cursor) { return ch2_ReadLong(cursor); }
};

struct AerialBytes {
    static uint8_t Byte(RecordContext* cursor) { return ap_ReadByte(cursor); }
    static uint16_t Word(RecordContext* cursor) { return ap_ReadWord(cursor); }
    static uint32_t Long(RecordContext* cursor) { return ap_ReadLong(cursor); }
};

// Keeps the first error: a later failure never replaces the status that explains the original
// cause.
inline void Fail(RecordContext* cursor, KtxStatus status)
{
    if (cursor->status == KTX_SUCCESS) {
        cursor->status = status;
    }
}

// Leaves the offset on the first data byte. A failure returns CH2_REC_LINK, so callers must test
// the status before acting on the type.
template <typename Bytes>
int TypeAndLength(RecordContext* cursor)
{
    constexpr uint16_t kLengthOneByte = 0;
    constexpr uint16_t kLengthTwoBytes = 1;
    const uint16_t header = Bytes::Word(cursor);
    const uint16_t size = (header >> CH2_HDR_SIZE_SHIFT) & CH2_HDR_SIZE_MASK;
    uint32_t length = 0;
    // Size codes other than 0 and 1 take a four-byte length.
    int32_t lengthSize = 4;
    if (size == kLengthOneByte) {
        length = Bytes::Byte(cursor);
        lengthSize = 1;
    } else if (size == kLengthTwoBytes) {
        length = Bytes::Word(cursor);
        lengthSize = 2;
    } else {
        length = Bytes::Long(cursor);
    }
    cursor->header = header;
    cursor->length = length;
    cursor->lengthSize = lengthSize;
    cursor->dataStart = cursor->offset;
    cursor->dataEnd = cursor->offset + length;
    // The sum is unsigned and can wrap: data at 0xFFFFFFF0 with length 0x20 would end at 0x10,
    // before its start.
    if (cursor->dataEnd < cursor->dataStart) {
        Fail(cursor, CH2_BAD_CHAIN);
    }
    if (cursor->status != KTX_SUCCESS) {
        cursor->header = 0;
        cursor->dataEnd = cursor->dataStart;
        return CH2_REC_LINK;
    }
    return header & CH2_HDR_TYPE_MASK;
}

// Searches from the cursor's current offset. On success the cursor stands at the record's data; a
// result of 0 with a good status means the chain ended without a match.
template <typename Bytes>
int Find(RecordContext* cursor, int type)
{
    RecordWalkGuard guard;
    ch2_WalkStart(&guard, cursor->offset);
    for (;;) {
        const int found = TypeAndLength<Bytes>(cursor);
        if (cursor->status != KTX_SUCCESS) {
            return 0;
        }
        if (found == type && IsRecordValid(cursor)) {
            return type;
        }
        if (found == CH2_REC_LINK) {
            const uint32_t link = Bytes::Long(cursor);
            if (cursor->status != KTX_SUCCESS || link == CH2_END_OF_CHAIN) {
                return 0;
            }
            // A link may lead backward, so a damaged chain could loop; the guard below ends such a
            // walk with CH2_BAD_CHAIN.
            cursor->offset = link;
        } else {
            NextRecord(cursor);
        }
        if (!ch2_WalkStep(&guard, cursor->offset)) {
            Fail(cursor, CH2_BAD_CHAIN);
            return 0;
        }
    }
}

// The result codes of one chart-info reader.
struct ChartInfoCodes {
    // Returned when no valid chart-info record is found; read errors return the cursor's own
    // status instead.
    KtxStatus missing;
    KtxStatus shortRecord;
};

// Reads the chart-info record at offset 0 (or, behind a deleted copy, the
// first valid one of the chain).
template <typename Bytes>
KtxStatus ReadChartInfo(int32_t slot, const ChartInfoCodes& codes, ChartInfo* info)
{
    RecordContext cursor;
    SetRecordContext(&cursor, slot, 0);
    const int type = TypeAndLength<Bytes>(&cursor);
    if (cursor.status != KTX_SUCCESS) {
        return cursor.status;
    }
    bool found = IsRecordValid(&cursor) && type == CH2_REC_CHART_INFO;
    // Only a deleted first record starts the search; any other unsuitable one gives codes.missing.
    if (IsRecordDeleted(&cursor)) {
        // Back to the header, since Find decodes it again.
        SetRecordPointer(&cursor, 0);
        found = Find<Bytes>(&cursor, CH2_REC_CHART_INFO) == CH2_REC_CHART_INFO;
        if (cursor.status != KTX_SUCCESS) {
            return cursor.status;
        }
    }
    if (!found) {
        return codes.missing;
    }
    MoveRecordPointer(&cursor, sizeof(uint32_t));
    if (cursor.length < CH2_CHART_INFO_MIN_LENGTH) {
        return codes.shortRecord;
    }
    // Needs room for CH2_DATE_CHARS + 1 characters.
    const auto date = [&](char* out) {
        for (int i = 0; i < CH2_DATE_CHARS; ++i) {
            out[i] = static_cast<char>(Bytes::Byte(&cursor));
        }
        out[CH2_DATE_CHARS] = '\0';
    };
    // Fields must be read in stored order, because each read starts where the last one stopped.
    ChartInfo read = {};
    read.kind = Bytes::Byte(&cursor);
    read.item2 = Bytes::Word(&cursor);
    read.item3 = Bytes::Long(&cursor);
    read.item4 = Bytes::Word(&cursor);
    read.titleTextId = Bytes::Word(&cursor);
    read.item6 = Bytes::Word(&cursor);
    read.item7 = Bytes::Word(&cursor);
    read.codeTextId = Bytes::Word(&cursor);
    read.item9 = Bytes::Word(&cursor);
    read.prodSpec = Bytes::Word(&cursor);
    date(read.firstDate);
    date(read.secondDate);
    for (uint32_t& value : read.item13) {
        value = Bytes::Long(&cursor);
    }
    read.item14 = Bytes::Word(&cursor);
    for (uint16_t& value : read.item15) {
        value = Bytes::Word(&cursor);
    }
    read.horizontalDatum = Bytes::Byte(&cursor);
    read.item17 = Bytes::Word(&cursor);
    read.item18 = Bytes::Word(&cursor);
    read.verticalDatumTextId = Bytes::Byte(&cursor);
    read.item20 = Bytes::Byte(&cursor);
    read.item21 = Bytes::Word(&cursor);
    for (uint32_t& value : read.item22) {
        value = Bytes::Long(&cursor);
    }
    read.item23 = Bytes::Word(&cursor);
    read.item24 = Bytes::Long(&cursor);
    read.item25 = Bytes::Word(&cursor);
    // One test covers all the reads above; on failure the caller's info stays untouched.
    if (cursor.status != KTX_SUCCESS) {
        return cursor.status;
    }
    *info = read;
    return KTX_SUCCESS;
}

} // namespace ch2_reader
