// Record cursor operations and the chain walk.
#include "chart/ch2_record.h"

#include "chart/cha_read.h"
#include "chart/chart_status.h"

namespace {

constexpr uint16_t kLengthOneByte = 0;
constexpr uint16_t kLengthTwoBytes = 1;

void fail(RecordContext* cursor, KtxStatus status)
{
    if (cursor->status == KTX_SUCCESS) {
        cursor->status = status;
    }
}

} // namespace

void SetRecordContext(RecordContext* cursor, int32_t slot, uint32_t offset)
{
    *cursor = RecordContext{};
    cursor->slot = slot;
    cursor->offset = offset;
    cursor->kind = CH2_READ_PLAIN;
    cursor->status = KTX_SUCCESS;
}

void SetRecordPointer(RecordContext* cursor, uint32_t offset) { cursor->offset = offset; }

void SetRecordReadingType(RecordContext* cursor, int32_t kind) { cursor->kind = kind; }

void MoveRecordPointer(RecordContext* cursor, int32_t n) { cursor->offset += static_cast<uint32_t>(n); }

void ResetRecordPointer(RecordContext* cursor) { cursor->offset = 0; }

int GetRecordTypeAndLength(RecordContext* cursor)
{
    const uint16_t header = ch2_ReadWord(cursor);
    const uint16_t size = (header >> CH2_HDR_SIZE_SHIFT) & CH2_HDR_SIZE_MASK;
    uint32_t length = 0;
    int32_t lengthSize = 4;
    if (size == kLengthOneByte) {
        length = ch2_ReadByte(cursor);
        lengthSize = 1;
    } else if (size == kLengthTwoBytes) {
        length = ch2_ReadWord(cursor);
        lengthSize = 2;
    } else {
        length = ch2_ReadLong(cursor);
    }
    cursor->header = header;
    cursor->length = length;
    cursor->lengthSize = lengthSize;
    cursor->dataStart = cursor->offset;
    cursor->dataEnd = cursor->offset + length;
    if (cursor->dataEnd < cursor->dataStart) {
        fail(cursor, CH2_BAD_CHAIN);
    }
    if (cursor->status != KTX_SUCCESS) {
        cursor->header = 0;
        cursor->dataEnd = cursor->dataStart;
        return CH2_REC_LINK;
    }
    return header & CH2_HDR_TYPE_MASK;
}

int GetNextRecordTypeAndLength(RecordContext* cursor)
{
    NextRecord(cursor);
    return GetRecordTypeAndLength(cursor);
}

void NextRecord(RecordContext* cursor) { cursor->offset = cursor->dataEnd; }

int FindRecord(RecordContext* cursor, int type)
{
    RecordWalkGuard guard;
    ch2_WalkStart(&guard, cursor->offset);
    for (;;) {
        const int found = GetRecordTypeAndLength(cursor);
        if (cursor->status != KTX_SUCCESS) {
            return 0;
        }
        if (found == type && IsRecordValid(cursor)) {
            return type;
        }
        if (found == CH2_REC_LINK) {
            const uint32_t link = ch2_ReadLong(cursor);
            if (cursor->status != KTX_SUCCESS || link == CH2_END_OF_CHAIN) {
                return 0;
            }
            cursor->offset = link;
        } else {
            NextRecord(cursor);
        }
        if (!ch2_WalkStep(&guard, cursor->offset)) {
            fail(cursor, CH2_BAD_CHAIN);
            return 0;
        }
    }
}

void SkipBlockWithinRecord(RecordContext* cursor)
{
    const uint16_t n = ch2_ReadWord(cursor);
    cursor->offset += n;
}

bool IsEndOfRecord(const RecordContext* cursor) { return cursor->offset >= cursor->dataEnd; }

bool NotEndOfRecord(const RecordContext* cursor) { return cursor->offset < cursor->dataEnd; }

bool IsRecordValid(const RecordContext* cursor) { return (cursor->header & CH2_HDR_VALID) != 0; }

bool IsRecordDeleted(const RecordContext* cursor) { return (cursor->header & CH2_HDR_VALID) == 0; }

void ch2_WalkStart(RecordWalkGuard* guard, uint32_t offset)
{
    guard->mark = offset;
    guard->power = 1;
    guard->steps = 1;
}

bool ch2_WalkStep(RecordWalkGuard* guard, uint32_t offset)
{
    if (offset == guard->mark) {
        return false;
    }
    if (guard->steps == guard->power) {
        guard->mark = offset;
        guard->power *= 2;
        guard->steps = 0;
    }
    ++guard->steps;
    return true;
}
