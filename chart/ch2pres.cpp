// The presence test of a chart file.
#include "chart/ch2_record.h"

#include "chart/cha_read.h"
#include "chart/chart_status.h"

KtxStatus ch2_ChartPresence(int32_t slot)
{
    RecordContext cursor;
    SetRecordContext(&cursor, slot, CH2_PRESENCE_OFFSET);
    // A file too short to hold the value, or a closed slot, holds no chart.
    const uint32_t presence = ch2_ReadLong(&cursor);
    return cursor.status == KTX_SUCCESS && presence == CH2_PRESENCE_VALUE ? KTX_SUCCESS : CH2_NOT_PRESENT;
}
