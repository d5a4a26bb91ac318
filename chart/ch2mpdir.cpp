// The map directory: the maps of the loaded charts.
#include "chart/ch2_map.h"

#include "chart/cha_read.h"
#include "chart/chart_status.h"

#include <cstring>

// Keeps the maps of several charts in one array whose first count entries are in use.
// ch2_LoadMapDirectory appends one chart's headers, following the offsets in its directory record,
// and ch2_ReleaseMaps cuts a slot's run of entries out and closes the gap. Loading starts at the
// current count, so a directory has to be cleared before its first use.
KtxStatus ch2_ClearMapDirectory(MapDirectory* directory)
{
    directory->count = 0;
    std::memset(directory->maps, 0, sizeof directory->maps);
    return KTX_SUCCESS;
}

KtxStatus ch2_LoadMapDirectory(int32_t source, MapDirectory* directory, int32_t* count)
{
    KtxStatus presence = ch2_ChartPresence(source);
    if (presence != KTX_SUCCESS) {
        return presence;
    }
    RecordContext list;
    SetRecordContext(&list, source, 0);
    if (FindRecord(&list, CH2_REC_MAP_DIRECTORY) != CH2_REC_MAP_DIRECTORY) {
        return list.status != KTX_SUCCESS ? list.status : CH2_NO_MAP_DIRECTORY;
    }
    KtxStatus result = KTX_SUCCESS;
    const uint32_t entries = list.length / sizeof(uint32_t);
    for (uint32_t i = 0; i < entries; ++i) {
        // The cap holds before an entry is written: a directory filled by
        // other charts takes nothing more.
        if (directory->count >= CH2_MAX_MAPS) {
            result = CH2_MAPS_FULL;
            break;
        }
        const uint32_t offset = ch2_ReadLong(&list);
        if (list.status != KTX_SUCCESS) {
            result = list.status;
            break;
        }
        // The header gets a cursor of its own, so the place in the list of offsets is kept.
        RecordContext at;
        SetRecordContext(&at, source, offset);
        // Written straight into the next free entry, which starts to count only when count goes up
        // below.
        KtxStatus read = ch2_ReadMapHeader(&at, static_cast<int32_t>(i), source, &directory->maps[directory->count]);
        if (ktx_IsFatal(read)) {
            *count = directory->count;
            return read;
        }
        // A failure that is not fatal ends the loading but keeps the maps read so far.
        if (read != KTX_SUCCESS) {
            result = read;
            break;
        }
        if (++directory->count == CH2_MAX_MAPS) {
            result = CH2_MAPS_FULL;
            break;
        }
    }
    *count = directory->count;
    // Asked again because the chart may have gone during the reading; this answer outranks the
    // result.
    if (ch2_ChartPresence(source) != KTX_SUCCESS) {
        return CH2_NOT_PRESENT;
    }
    return result;
}

KtxStatus ch2_ReleaseMaps(MapDirectory* directory, int32_t slot)
{
    int32_t first = 0;
    while (first < directory->count && directory->maps[first].slot != slot) {
        ++first;
    }
    if (first == directory->count) {
        return CH2_NOT_PRESENT;
    }
    int32_t end = first;
    while (end < directory->count && directory->maps[end].slot == slot) {
        ++end;
    }
    const int32_t later = directory->count - end;
    // With slots 1, 2, 2, 3 and slot 2 released, first is 1 and end is 3: one entry moves down to
    // index 1, count becomes 2 and the two freed entries are zeroed.
    std::memmove(&directory->maps[first], &directory->maps[end], static_cast<size_t>(later) * sizeof(MapHeader));
    const int32_t removed = end - first;
    directory->count -= removed;
    std::memset(&directory->maps[directory->count], 0, static_cast<size_t>(removed) * sizeof(MapHeader));
    return KTX_SUCCESS;
}
