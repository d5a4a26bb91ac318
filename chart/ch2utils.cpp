// Record cursor operations and the chain walk, over no byte reader: the
// aerial-photo index's road build shares them.
#include "chart/ch2_record.h"

// Small steps on a cursor's offset, header bits and data end. Nothing here reads the chart, so the
// header and data end must be filled in elsewhere before the end and validity tests or NextRecord
// mean anything.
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

void NextRecord(RecordContext* cursor) { cursor->offset = cursor->dataEnd; }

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

// Detects a looping chain in constant memory: the mark jumps forward after 1, 2, 4... steps, so a
// loop must come back to it. Started at A, the marks fall on B, D and H. False means the offset
// was met before and the walk must stop.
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
