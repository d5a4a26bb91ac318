// The chart records' walk over the chart byte readers.
#include "chart/ch2_record.h"

#include "chart/ch2_reader.h"
#include "chart/cha_read.h"

// Reads and finds chart records by applying the reader templates to the chart byte source, with
// the caller's cursor carrying the position from one call to the next.
int GetRecordTypeAndLength(RecordContext* cursor) { return ch2_reader::TypeAndLength<ch2_reader::ChartBytes>(cursor); }

int GetNextRecordTypeAndLength(RecordContext* cursor)
{
    NextRecord(cursor);
    return GetRecordTypeAndLength(cursor);
}

int FindRecord(RecordContext* cursor, int type) { return ch2_reader::Find<ch2_reader::ChartBytes>(cursor, type); }

void SkipBlockWithinRecord(RecordContext* cursor)
{
    // The count leaves out its own word, which the read has already passed.
    const uint16_t n = ch2_ReadWord(cursor);
    cursor->offset += n;
}
