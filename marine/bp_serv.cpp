// Service data: from a data id to its item, from a site's service entry to
// a record of the item's data table, from the record to the data block;
// and the directory's common data.
#include "marine/bp_priv.h"

#include <algorithm>

namespace {

// Looks up service data in steps, with each result feeding the next. The section-11 map turns an
// item into a data id, that id is the section type of the item's data table, and a record offset
// from the site's service entry selects a record there, which points to the data block. Common
// data takes a shorter path: an id is looked up in its own section, which gives length and
// position. Both paths end in copyBytes, which fills the caller's buffer within its size.
constexpr uint32_t kBlockData = 8;       // u16, u32, u16 length
constexpr uint32_t kCommonRecord = 8;

int32_t room(const BPServiceBuffer* buffer, int32_t capacity)
{
    // A negative capacity becomes 0, and one larger than the buffer is cut to the buffer's size,
    // so callers of copyBytes can use the result as an upper bound.
    return std::clamp<int32_t>(capacity, 0, static_cast<int32_t>(sizeof buffer->bytes));
}

// Copies n bytes at offset into the buffer.
KtxStatus copyBytes(int32_t slot, uint32_t offset, int32_t n, BPServiceBuffer* buffer)
{
    BpCursor cursor(slot, offset);
    for (int32_t i = 0; i < n; ++i) {
        buffer->bytes[i] = cursor.u8();
    }
    // The count is what makes the bytes valid: after a failed read it is 0, although some bytes
    // have already been overwritten.
    buffer->count = cursor.failed() ? 0 : n;
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

// Finds the section-11 record whose word at `at` (0 data id, 2 item)
// equals value and returns the other word.
KtxStatus findInMap(const BPContext* ctx, uint32_t at, uint16_t value, uint16_t* other, bool* found)
{
    *found = false;
    BpCursor cursor(ctx->slot, 0);
    for (int32_t i = 0; i < ctx->itemData.count; ++i) {
        cursor.at(bp_Start(ctx->itemData) + BP_SECTION_HEADER + static_cast<uint32_t>(i) * BP_ITEM_DATA_STEP);
        const uint16_t id = cursor.u16();
        const uint16_t item = cursor.u16();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
        // With at == 0 the record {id 40, item 7} matches value 40 and returns 7; with at == 2 it
        // matches value 7 and returns 40. The first match wins.
        if ((at == 0 ? id : item) == value) {
            *other = at == 0 ? item : id;
            *found = true;
            return KTX_SUCCESS;
        }
    }
    // No match is still KTX_SUCCESS, with *found false and *other untouched, so callers have to
    // test the flag.
    return KTX_SUCCESS;
}

// The data table of an item: start, record size and count.
struct Table {
    uint32_t start;
    uint16_t size;
    uint16_t count;
};

KtxStatus readTable(const BPContext* ctx, int32_t item, Table* table)
{
    int32_t start = 0;
    const KtxStatus status = bp_GetServiceTableAddr(ctx, item, &start);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // Byte 8 of a section header holds the record size and then the count, the same layout that
    // walkTable reads.
    BpCursor cursor(ctx->slot, static_cast<uint32_t>(start) + 8);
    table->start = static_cast<uint32_t>(start);
    table->size = cursor.u16();
    table->count = cursor.u16();
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

// The block of a record of an item's table: the record's kind and the
// block's offset, after the record range test.
KtxStatus readRecord(const BPContext* ctx, int32_t item, uint32_t offset, uint16_t* kind, uint32_t* block)
{
    Table table;
    const KtxStatus status = readTable(ctx, item, &table);
    if (status != KTX_SUCCESS) {
        return status;
    }
    // The 64-bit factor matters: two uint16_t values would be multiplied as int, and 65535 * 65535
    // = 4,294,836,225 does not fit. Offsets count from the start of the table, so the smallest
    // valid one is just past the header. With size 6 and count 10, the range ends 60 bytes after
    // that.
    const uint64_t end = uint64_t{table.size} * table.count + BP_SECTION_HEADER;
    if (offset < BP_SECTION_HEADER || offset >= end) {
        return BP_BAD_OFFSET;
    }
    BpCursor cursor(ctx->slot, table.start + offset);
    *kind = cursor.u16();
    *block = table.start + cursor.u32();
    return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
}

// A common-data record: length and absolute data offset.
KtxStatus findCommon(const BPContext* ctx, uint16_t id, uint16_t* length, uint32_t* data)
{
    // Common data is refused without the item-to-data map, even though the lookup below does not
    // read the map.
    if (bp_ItemToDataPresence(ctx) != KTX_SUCCESS) {
        return BP_NO_ITEM_DATA_MAP;
    }
    if (!bp_Present(ctx->common)) {
        return BP_NO_SECTION;
    }
    BpCursor cursor(ctx->slot, 0);
    for (int32_t i = 0; i < ctx->common.count; ++i) {
        cursor.at(bp_Start(ctx->common) + BP_SECTION_HEADER + static_cast<uint32_t>(i) * kCommonRecord);
        // The outputs are written for each record passed on the way, so they belong to the wanted
        // id only when the result is KTX_SUCCESS.
        const uint16_t entry = cursor.u16();
        *length = cursor.u16();
        *data = bp_Start(ctx->common) + cursor.u32();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
        if (entry == id) {
            return KTX_SUCCESS;
        }
    }
    return BP_NOT_MAPPED;
}

} // namespace

KtxStatus bp_DataIdOfItem(const BPContext* ctx, uint16_t item, uint16_t* id, bool* found)
{
    // Does not ask for the map first: a descriptor with count 0 gives KTX_SUCCESS and *found
    // false.
    return findInMap(ctx, 2, item, id, found);
}

KtxStatus bp_GetItemId(const BPContext* ctx, uint16_t dataId, int32_t* item)
{
    *item = 0;
    if (bp_ItemToDataPresence(ctx) != KTX_SUCCESS) {
        return BP_NO_ITEM_DATA_MAP;
    }
    return bp_Signed(ctx, [&] {
        uint16_t found = 0;
        bool hit = false;
        const KtxStatus status = findInMap(ctx, 0, dataId, &found, &hit);
        if (status != KTX_SUCCESS) {
            return status;
        }
        *item = found;
        return hit ? KTX_SUCCESS : BP_NO_DATA_ID;
    });
}

KtxStatus bp_GetServiceTableAddr(const BPContext* ctx, int32_t item, int32_t* table)
{
    *table = 0;
    if (bp_ItemToDataPresence(ctx) != KTX_SUCCESS) {
        return BP_NO_ITEM_DATA_MAP;
    }
    uint16_t id = 0;
    bool hit = false;
    const KtxStatus status = findInMap(ctx, 2, static_cast<uint16_t>(item), &id, &hit);
    if (status != KTX_SUCCESS) {
        return status;
    }
    if (!hit) {
        return BP_NOT_MAPPED;
    }
    // The data id serves as the section type here, which is why the search goes through the table
    // on the slot and not through the kept descriptors.
    return bp_GetTableAddr(ctx, id, table, ctx->slot);
}

KtxStatus bp_CheckPortDataService(const BPContext* ctx, PortCode port, int32_t item, uint32_t* offset)
{
    *offset = 0;
    if (!bp_Present(ctx->headers)) {
        return BP_NO_SECTION;
    }
    return bp_Signed(ctx, [&] {
        int32_t qualifier = 0;
        uint32_t first = 0;
        uint32_t count = 0;
        const KtxStatus status = bp_ReadSiteEntries(ctx, port, &qualifier, &first, &count);
        if (status != KTX_SUCCESS) {
            return status;
        }
        bool listed = false;
        BpCursor cursor(ctx->slot, first);
        // Stops at the first entry for the item, so a second entry for the same item is not looked
        // at.
        for (uint32_t i = 0; i < count && !listed; ++i) {
            cursor.at(first + i * BP_SERVICE_ENTRY);
            listed = cursor.u16() == item;
            if (listed) {
                *offset = cursor.u32();
            }
        }
        if (cursor.failed()) {
            *offset = 0;
            return CH2_READ_FAILED;
        }
        // Tested after the search, so *offset can hold the entry's value even when the result is
        // BP_FILTERED.
        if (!bp_PassesFilter(ctx, qualifier)) {
            return BP_FILTERED;
        }
        // An item the site does not list gives KTX_SUCCESS with *offset 0, while a listed item
        // with offset 0 gives BP_NO_DATA. A caller therefore has to test the offset as well as the
        // status.
        return listed && *offset == 0 ? BP_NO_DATA : KTX_SUCCESS;
    });
}

KtxStatus bp_GetPortServiceDataInfo(const BPContext* ctx, int32_t item, uint32_t offset, uint16_t* kind,
                                    uint16_t* length, uint16_t* first, uint32_t* second)
{
    return bp_Signed(ctx, [&] {
        uint32_t block = 0;
        const KtxStatus status = readRecord(ctx, item, offset, kind, &block);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // A block starts with these three fields in this order, so the reads must not be
        // rearranged to follow the parameter list.
        BpCursor cursor(ctx->slot, block);
        *first = cursor.u16();
        *second = cursor.u32();
        *length = cursor.u16();
        return cursor.failed() ? CH2_READ_FAILED : KTX_SUCCESS;
    });
}

KtxStatus bp_GetPortServiceDataOffset(const BPContext* ctx, int32_t item, uint32_t offset, int32_t* position,
                                      BPServiceBuffer* buffer, int32_t capacity)
{
    buffer->count = 0;
    return bp_Signed(ctx, [&] {
        uint16_t kind = 0;
        uint32_t block = 0;
        const KtxStatus status = readRecord(ctx, item, offset, &kind, &block);
        if (status != KTX_SUCCESS) {
            return status;
        }
        BpCursor cursor(ctx->slot, block + 6);
        const uint16_t length = cursor.u16();
        if (cursor.failed()) {
            return CH2_READ_FAILED;
        }
        // *position goes in as the start and comes out as the block's full length. With a length
        // of 500, a position of 480 and a capacity of 64, 20 bytes are copied and *position
        // becomes 500. A caller reading in pieces must keep its own place and advance it by
        // buffer->count.
        const int32_t from = std::clamp<int32_t>(*position, 0, length);
        *position = length;
        return copyBytes(ctx->slot, block + kBlockData + static_cast<uint32_t>(from),
                         std::min(room(buffer, capacity), length - from), buffer);
    });
}

KtxStatus bp_GetPortServiceData(const BPContext* ctx, int32_t item, uint32_t offset, int32_t* length,
                                BPServiceBuffer* buffer, int32_t capacity)
{
    *length = 0;
    // The zero just stored in *length doubles as the start position. On success *length is the
    // full length of the block, which can be more than buffer->count when the capacity is smaller.
    return bp_GetPortServiceDataOffset(ctx, item, offset, length, buffer, capacity);
}

KtxStatus bp_GetCommonData(const BPContext* ctx, uint16_t id, BPServiceBuffer* buffer, int32_t capacity)
{
    return bp_GetnCommonData(ctx, id, 0, capacity, buffer);
}

KtxStatus bp_GetnCommonData(const BPContext* ctx, uint16_t id, int32_t from, int32_t capacity,
                            BPServiceBuffer* buffer)
{
    buffer->count = 0;
    return bp_Signed(ctx, [&] {
        uint16_t length = 0;
        uint32_t data = 0;
        const KtxStatus status = findCommon(ctx, id, &length, &data);
        if (status != KTX_SUCCESS) {
            return status;
        }
        // A start at or past the end copies nothing and still succeeds. With a length of 100, from
        // 90 and capacity 32, the copy is min(32, 10) = 10 bytes.
        const int32_t start = std::clamp<int32_t>(from, 0, length);
        return copyBytes(ctx->slot, data + static_cast<uint32_t>(start),
                         std::min(room(buffer, capacity), length - start), buffer);
    });
}
