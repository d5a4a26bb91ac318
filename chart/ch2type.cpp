// The chart kind, from the kind byte of the chart-info record.
#include "chart/ch2_record.h"

#include "chart/cha_read.h"
#include "chart/chart_status.h"

// Skips the first four bytes of the chart-info record and maps the byte after them to a chart
// kind. The output is written only once that byte has been read: earlier failures leave it
// untouched, while an unlisted byte stores the unknown kind and also returns an error.
KtxStatus ch2_GetChartType(int32_t slot, int32_t* kind)
{
    KtxStatus presence = ch2_ChartPresence(slot);
    if (presence != KTX_SUCCESS) {
        return presence;
    }
    RecordContext cursor;
    SetRecordContext(&cursor, slot, 0);
    if (FindRecord(&cursor, CH2_REC_CHART_INFO) != CH2_REC_CHART_INFO) {
        // A failed read during the search takes precedence over the record being absent.
        return cursor.status != KTX_SUCCESS ? cursor.status : CH2_NO_CHART_KIND_RECORD;
    }
    MoveRecordPointer(&cursor, sizeof(uint32_t));
    const uint8_t byte = ch2_ReadByte(&cursor);
    if (cursor.status != KTX_SUCCESS) {
        return cursor.status;
    }
    switch (byte) {
    case CH2_KIND_BYTE_CHART:
        *kind = CH2_KIND_CHART;
        return KTX_SUCCESS;
    case CH2_KIND_BYTE_20:
        *kind = CH2_KIND_6;
        return KTX_SUCCESS;
    case CH2_KIND_BYTE_80:
        *kind = CH2_KIND_7;
        return KTX_SUCCESS;
    default:
        *kind = CH2_KIND_UNKNOWN;
        return CH2_UNKNOWN_CHART_KIND;
    }
}
