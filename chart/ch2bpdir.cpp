// The port-services directory of a chart: where its port-services tables
// start.
#include "chart/ch2_resource.h"

#include "chart/ch2_record.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"

namespace {

// Locates the port directory record of a chart and hands out the 32-bit offsets stored in it, one
// per call. Loading puts the slot and the data bounds into the BluePagesDir, and the address call
// walks them through its current field. The first address call has to pass restart 1, because
// loading leaves current at kNone, which counts as past the end.
constexpr uint32_t kNone = 0xFFFFFFFFu;

} // namespace

KtxStatus ch2_LoadBluePagesDirectory(int32_t slot, BluePagesDir* directory)
{
    KtxStatus presence = ch2_ChartPresence(slot);
    if (presence != KTX_SUCCESS) {
        return presence;
    }
    directory->current = kNone;
    RecordContext cursor;
    SetRecordContext(&cursor, slot, 0);
    if (FindRecord(&cursor, CH2_REC_PORT_DIRECTORY) != CH2_REC_PORT_DIRECTORY) {
        // A slot of -1 makes later address calls return CH2_NO_PORT_DIRECTORY without reading.
        directory->slot = -1;
        directory->first = kNone;
        directory->end = kNone;
        return cursor.status != KTX_SUCCESS ? cursor.status : CH2_NO_PORT_DIRECTORY;
    }
    directory->slot = slot;
    directory->first = cursor.dataStart;
    directory->end = cursor.dataEnd;
    return ch2_ChartPresence(slot);
}

KtxStatus ch2_GetBluePagesAddress(BluePagesDir* directory, uint32_t* offset, int32_t restart)
{
    *offset = kNone;
    if (directory->slot == -1) {
        return CH2_NO_PORT_DIRECTORY;
    }
    if (restart == 1) {
        directory->current = directory->first;
    }
    // The first test keeps the unsigned subtraction from wrapping; a tail shorter than four bytes
    // ends the walk.
    if (directory->current >= directory->end || directory->end - directory->current < 4) {
        return CH2_NO_FURTHER_PORT_TABLE;
    }
    RecordContext cursor;
    SetRecordContext(&cursor, directory->slot, directory->current);
    *offset = ch2_ReadLong(&cursor);
    directory->current += 4;
    if (cursor.status != KTX_SUCCESS) {
        return cursor.status;
    }
    return ch2_ChartPresence(directory->slot);
}
