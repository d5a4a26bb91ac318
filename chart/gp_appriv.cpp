// The record cursor over the aerial-photo index's readers, and its
// outcode tests.
#include "chart/gp_ap.h"

#include "chart/ch2_layer.h"
#include "chart/ch2_reader.h"

// Gives the aerial-photo index its own names for the shared record cursor. Cursor moves, record
// flags and rectangle tests pass straight to the common functions, while finding a record or
// reading its type and length uses the reader set up for AerialBytes. Nothing is kept here between
// calls: the position lives in the RecordContext that the caller hands to each cursor function.
void ap_SetRecordContext(RecordContext* cursor, int32_t slot, uint32_t offset) { SetRecordContext(cursor, slot, offset); }

void ap_SetRecordPointer(RecordContext* cursor, uint32_t offset) { SetRecordPointer(cursor, offset); }

void ap_SetRecordReadingType(RecordContext* cursor, int32_t kind) { SetRecordReadingType(cursor, kind); }

void ap_MoveRecordPointer(RecordContext* cursor, int32_t n) { MoveRecordPointer(cursor, n); }

void ap_NextRecord(RecordContext* cursor) { NextRecord(cursor); }

int ap_GetRecordTypeAndLength(RecordContext* cursor)
{
    return ch2_reader::TypeAndLength<ch2_reader::AerialBytes>(cursor);
}

int ap_GetNextRecordTypeAndLength(RecordContext* cursor)
{
    // The cursor moves before it reads, so the record it stood on is passed over. Read the first
    // record with ap_GetRecordTypeAndLength instead.
    NextRecord(cursor);
    return ap_GetRecordTypeAndLength(cursor);
}

int ap_FindRecord(RecordContext* cursor, int type) { return ch2_reader::Find<ch2_reader::AerialBytes>(cursor, type); }

bool ap_IsEndOfRecord(const RecordContext* cursor) { return IsEndOfRecord(cursor); }

bool ap_IsRecordDeleted(const RecordContext* cursor) { return IsRecordDeleted(cursor); }

int32_t ap_CheckPointAgainstRectInMeter(int32_t x, int32_t y, int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax)
{
    return ch2_CheckPointAgainstRectInMeter(x, y, xMin, yMin, xMax, yMax);
}

int ap_CheckBoundingBoxesInMeters(int32_t boxXMin, int32_t boxYMin, int32_t boxXMax, int32_t boxYMax, int32_t xMin,
                                  int32_t yMin, int32_t xMax, int32_t yMax)
{
    return ch2_CheckBoundingBoxesInMeters(boxXMin, boxYMin, boxXMax, boxYMax, xMin, yMin, xMax, yMax);
}
