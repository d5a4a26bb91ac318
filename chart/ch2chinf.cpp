// The chart-info record and the product standard.
#include "chart/ch2_record.h"

#include "chart/cha_read.h"
#include "chart/chart_status.h"

namespace {

void readDate(RecordContext* cursor, char* date)
{
    for (int i = 0; i < CH2_DATE_CHARS; ++i) {
        date[i] = static_cast<char>(ch2_ReadByte(cursor));
    }
    date[CH2_DATE_CHARS] = '\0';
}

template <typename T, size_t N>
void readLongs(RecordContext* cursor, T (&values)[N])
{
    for (T& value : values) {
        value = ch2_ReadLong(cursor);
    }
}

template <size_t N>
void readWords(RecordContext* cursor, uint16_t (&values)[N])
{
    for (uint16_t& value : values) {
        value = ch2_ReadWord(cursor);
    }
}

} // namespace

KtxStatus ch2_ChartInfo(int32_t slot, ChartInfo* info)
{
    KtxStatus presence = ch2_ChartPresence(slot);
    if (presence != KTX_SUCCESS) {
        return presence;
    }
    RecordContext cursor;
    SetRecordContext(&cursor, slot, 0);
    const int type = GetRecordTypeAndLength(&cursor);
    if (cursor.status != KTX_SUCCESS) {
        return cursor.status;
    }
    bool found = IsRecordValid(&cursor) && type == CH2_REC_CHART_INFO;
    if (IsRecordDeleted(&cursor)) {
        SetRecordPointer(&cursor, 0);
        found = FindRecord(&cursor, CH2_REC_CHART_INFO) == CH2_REC_CHART_INFO;
        if (cursor.status != KTX_SUCCESS) {
            return cursor.status;
        }
    }
    if (!found) {
        return CH2_NO_CHART_INFO;
    }
    MoveRecordPointer(&cursor, sizeof(uint32_t));
    if (cursor.length < CH2_CHART_INFO_MIN_LENGTH) {
        return CH2_SHORT_CHART_INFO;
    }

    ChartInfo read = {};
    read.kind = ch2_ReadByte(&cursor);
    read.item2 = ch2_ReadWord(&cursor);
    read.item3 = ch2_ReadLong(&cursor);
    read.item4 = ch2_ReadWord(&cursor);
    read.titleTextId = ch2_ReadWord(&cursor);
    read.item6 = ch2_ReadWord(&cursor);
    read.item7 = ch2_ReadWord(&cursor);
    read.codeTextId = ch2_ReadWord(&cursor);
    read.item9 = ch2_ReadWord(&cursor);
    read.prodSpec = ch2_ReadWord(&cursor);
    readDate(&cursor, read.firstDate);
    readDate(&cursor, read.secondDate);
    readLongs(&cursor, read.item13);
    read.item14 = ch2_ReadWord(&cursor);
    readWords(&cursor, read.item15);
    read.horizontalDatum = ch2_ReadByte(&cursor);
    read.item17 = ch2_ReadWord(&cursor);
    read.item18 = ch2_ReadWord(&cursor);
    read.verticalDatumTextId = ch2_ReadByte(&cursor);
    read.item20 = ch2_ReadByte(&cursor);
    read.item21 = ch2_ReadWord(&cursor);
    readLongs(&cursor, read.item22);
    read.item23 = ch2_ReadWord(&cursor);
    read.item24 = ch2_ReadLong(&cursor);
    read.item25 = ch2_ReadWord(&cursor);
    if (cursor.status != KTX_SUCCESS) {
        return cursor.status;
    }
    *info = read;
    return KTX_SUCCESS;
}

KtxStatus ch2_GetProdSpecID(const ChartInfo* info, uint16_t* id)
{
    *id = info->prodSpec & CH2_PRODSPEC_MASK;
    return *id > CH2_PRODSPEC_MAX ? CH2_NO_CHART_INFO : KTX_SUCCESS;
}

KtxStatus ch2_GetProdSpecCSPresence(const ChartInfo*, int32_t* flag)
{
    *flag = 0;
    return CH2_NO_PRODSPEC_INFO;
}
