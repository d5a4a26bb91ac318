// A chart's source-data entries (the surveys it was compiled from) and the
// covered area of each.
#include "chart/ch2_search.h"

#include "chart/ch2_record.h"
#include "chart/cha_read.h"

namespace {

// Walks a chart's list of source entries and hands out the covered area of the entry last read.
// ch2_LoadSourceDataContext has to succeed first. readEntry then does the shared work: it moves
// entryCursor on, sets the bounds of the area and closes the list through endOfList, after which
// reads return CH2_NO_FURTHER_SOURCE until a rewind clears the state. ch2_GetSourceCoveredArea
// drains the area, over several calls if need be.
KtxStatus endOfList(SourceDataCtx* context)
{
    context->state = 1;
    return CH2_NO_FURTHER_SOURCE;
}

} // namespace

KtxStatus ch2_LoadSourceDataContext(int32_t slot, SourceDataCtx* context)
{
    *context = SourceDataCtx{0, -1, 0, 0, 0, 0};
    const KtxStatus present = ch2_ChartPresence(slot);
    if (present != KTX_SUCCESS) {
        return present;
    }
    RecordContext cursor;
    SetRecordContext(&cursor, slot, 0);
    if (FindRecord(&cursor, CH2_REC_SOURCE_DIRECTORY) != CH2_REC_SOURCE_DIRECTORY) {
        return CH2_NO_SOURCE_DATA;
    }
    const uint32_t first = ch2_ReadLong(&cursor);
    if (cursor.status != KTX_SUCCESS) {
        return CH2_NO_SOURCE_DATA;
    }
    // The slot is set last, so a failed load leaves it negative and later reads answer
    // CH2_SEARCH_NOT_PREPARED.
    context->slot = slot;
    context->firstEntry = first;
    context->entryCursor = first;
    return KTX_SUCCESS;
}

namespace {

// Reads the entry at the cursor and moves on to the next.
KtxStatus readEntry(SourceDataCtx* context, SourceDataEntry* entry)
{
    if (context->slot < 0) {
        return CH2_SEARCH_NOT_PREPARED;
    }
    if (context->state == 1) {
        return CH2_NO_FURTHER_SOURCE;
    }
    RecordContext cursor;
    SetRecordContext(&cursor, context->slot, context->entryCursor);
    // The list has no count: the first record of another type, or a failed read, ends it.
    if (GetRecordTypeAndLength(&cursor) != CH2_REC_SOURCE_ENTRY || cursor.status != KTX_SUCCESS) {
        return endOfList(context);
    }
    // Filled locally so that the caller's entry changes only after a complete read. The reads
    // follow the order of the bytes in the record and cannot be swapped.
    SourceDataEntry e = {};
    e.id = ch2_ReadWord(&cursor);
    for (uint32_t& v : e.values) {
        v = ch2_ReadLong(&cursor);
    }
    // Tells whether an area follows the fixed fields, so it is kept until they have been read.
    const uint8_t covered = ch2_ReadByte(&cursor);
    for (uint16_t& v : e.texts) {
        v = ch2_ReadWord(&cursor);
    }
    for (uint8_t& v : e.bytes) {
        v = ch2_ReadByte(&cursor);
    }
    for (uint16_t& v : e.words) {
        v = ch2_ReadWord(&cursor);
    }
    e.byte1 = ch2_ReadByte(&cursor);
    e.word1 = ch2_ReadWord(&cursor);
    e.word2 = ch2_ReadWord(&cursor);
    for (uint8_t& v : e.bytes3) {
        v = ch2_ReadByte(&cursor);
    }
    for (uint16_t& v : e.words3) {
        v = ch2_ReadWord(&cursor);
    }
    // Cleared first, so an entry without an area does not show that of the entry before.
    context->areaCursor = 0;
    context->areaEnd = 0;
    if (covered != 0) {
        const uint16_t n = ch2_ReadWord(&cursor);
        // The area stays within its record.
        const uint32_t room = cursor.offset <= cursor.dataEnd ? cursor.dataEnd - cursor.offset : 0;
        context->areaCursor = cursor.offset;
        // A count of 40 with 24 bytes left in the record is cut to 24.
        context->areaEnd = cursor.offset + (n < room ? n : room);
    }
    // Fields that ran past the record's end make the entry invalid, and the list stops here.
    if (cursor.status != KTX_SUCCESS || cursor.offset > cursor.dataEnd) {
        context->areaCursor = context->areaEnd = 0;
        return endOfList(context);
    }
    // Going to the end of the record skips the area and any bytes not read.
    context->entryCursor = cursor.dataEnd;
    *entry = e;
    return KTX_SUCCESS;
}

} // namespace

// The next entry; with an id, the next entry of that id.
KtxStatus ch2_ReadSourceData(SourceDataCtx* context, SourceDataEntry* entry, uint16_t id)
{
    SourceDataEntry e;
    KtxStatus read;
    // The condition does the work: entries with another id are read and passed over, and id 0
    // accepts the next one.
    while ((read = readEntry(context, &e)) == KTX_SUCCESS && id != 0 && e.id != id) {
    }
    if (read == KTX_SUCCESS) {
        *entry = e;
    }
    return read;
}

KtxStatus ch2_GetSourceData(SourceDataCtx* context, SourceDataEntry* entry, int32_t first)
{
    // Only the value 1 rewinds; any other continues after the last entry read.
    if (first == 1) {
        context->state = 0;
        context->entryCursor = context->firstEntry;
    }
    return ch2_ReadSourceData(context, entry, 0);
}

KtxStatus ch2_GetSpecificSourceData(SourceDataCtx* context, SourceDataEntry* entry, uint16_t id)
{
    // An id of 0 would match any entry in ch2_ReadSourceData, so it is refused.
    if (id == 0 || context->slot < 0) {
        return CH2_SEARCH_NOT_PREPARED;
    }
    // The search restarts at the first entry on each call, so the same id finds the same entry
    // again. It also moves the position that ch2_GetSourceData continues from.
    context->state = 0;
    context->entryCursor = context->firstEntry;
    return ch2_ReadSourceData(context, entry, id);
}

KtxStatus ch2_GetSourceCoveredArea(SourceDataCtx* context, uint32_t* words)
{
    // The first word is the count and the values follow it, so the buffer needs at least one word
    // more than CH2_COVERED_AREA_WORDS.
    words[0] = 0;
    if (context->slot < 0) {
        return CH2_SEARCH_NOT_PREPARED;
    }
    RecordContext cursor;
    SetRecordContext(&cursor, context->slot, context->areaCursor);
    while (context->areaCursor < context->areaEnd) {
        // areaCursor keeps the position, so calling again after CH2_MORE brings the next words,
        // counted from zero.
        if (words[0] >= CH2_COVERED_AREA_WORDS) {
            return CH2_MORE;
        }
        const uint32_t left = context->areaEnd - context->areaCursor;
        // Two words are read at a time while 8 bytes remain: 20 bytes go as 8, 8 and 4, five words
        // in all. A rest below 4 bytes is dropped.
        const int n = left >= 8 ? 2 : left >= 4 ? 1 : 0;
        for (int i = 0; i < n; ++i) {
            words[1 + words[0]] = ch2_ReadLong(&cursor);
            ++words[0];
        }
        if (n == 0 || cursor.status != KTX_SUCCESS) {
            context->areaCursor = context->areaEnd;   // a cut area ends here
            break;
        }
        context->areaCursor = cursor.offset;
    }
    return KTX_SUCCESS;
}
