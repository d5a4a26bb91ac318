// Text block lookups through the sampled entry index of each reader side.
#include "chart/ch2_text_index.h"

#include "chart/cha.h"
#include "chart/cha_read.h"

#include <algorithm>

namespace {

constexpr uint32_t kEntryHeadBytes = 4;
// Blocks shorter than this are walked whole: an index would save little
// and push out the index of a long block.
constexpr uint32_t kIndexedBytes = 1024;

struct BlockIndex {
    int32_t slot = -1;          // -1 unused
    uint32_t generation = 0;
    uint32_t entry = 0;
    uint32_t end = 0;
    uint32_t lastUse = 0;
    int32_t stride = 1;         // entries from one sample to the next
    int32_t samples = 0;
    uint16_t ids[CH2_TEXT_INDEX_SAMPLES];
    uint32_t offsets[CH2_TEXT_INDEX_SAMPLES];
};

struct SideIndexes {
    BlockIndex blocks[CH2_TEXT_INDEXES];
    uint32_t clock = 0;
};

SideIndexes indexes[CHA_SIDES];

// The walk of a block's entries from `from`.
bool walk(int32_t slot, uint32_t from, uint32_t end, uint16_t id, ChTextEntry* found)
{
    RecordContext cursor;
    SetRecordContext(&cursor, slot, from);
    while (cursor.offset < end && end - cursor.offset >= kEntryHeadBytes) {
        const uint16_t at = ch2_ReadWord(&cursor);
        const uint16_t bytes = ch2_ReadWord(&cursor);
        if (cursor.status != KTX_SUCCESS || at > id || bytes > end - cursor.offset) {
            return false;
        }
        if (at == id) {
            *found = ChTextEntry{cursor.offset, bytes};
            return true;
        }
        cursor.offset += bytes;
    }
    return false;
}

// Samples the block's whole entries while their ids do not fall; a walk
// from the first entry passes every sampled one without stopping.
void build(BlockIndex* index, int32_t slot, uint32_t entry, uint32_t end)
{
    index->slot = slot;
    index->generation = cha_SlotGeneration(slot);
    index->entry = entry;
    index->end = end;
    index->stride = 1;
    index->samples = 0;
    RecordContext cursor;
    SetRecordContext(&cursor, slot, entry);
    uint16_t previous = 0;
    for (int64_t n = 0; cursor.offset < end && end - cursor.offset >= kEntryHeadBytes; ++n) {
        const uint32_t at = cursor.offset;
        const uint16_t id = ch2_ReadWord(&cursor);
        const uint16_t bytes = ch2_ReadWord(&cursor);
        if (cursor.status != KTX_SUCCESS || bytes > end - cursor.offset || id < previous) {
            return;
        }
        if (n % index->stride == 0) {
            if (index->samples == CH2_TEXT_INDEX_SAMPLES) {
                // Every other sample kept, at twice the stride.
                for (int32_t i = 0; i < CH2_TEXT_INDEX_SAMPLES / 2; ++i) {
                    index->ids[i] = index->ids[2 * i];
                    index->offsets[i] = index->offsets[2 * i];
                }
                index->samples = CH2_TEXT_INDEX_SAMPLES / 2;
                index->stride *= 2;
            }
            if (n % index->stride == 0) {
                index->ids[index->samples] = id;
                index->offsets[index->samples] = at;
                ++index->samples;
            }
        }
        previous = id;
        cursor.offset += bytes;
    }
}

// The side's index of the block, built over the least recently used one
// when there is none.
const BlockIndex& indexOf(int32_t slot, uint32_t entry, uint32_t end)
{
    SideIndexes& side = indexes[cha_ReaderSide()];
    const uint32_t generation = cha_SlotGeneration(slot);
    const auto age = [](const BlockIndex& index) { return index.slot < 0 ? 0u : index.lastUse; };
    BlockIndex* oldest = &side.blocks[0];
    for (BlockIndex& index : side.blocks) {
        if (index.slot == slot && index.generation == generation && index.entry == entry && index.end == end) {
            index.lastUse = ++side.clock;
            return index;
        }
        if (age(index) < age(*oldest)) {
            oldest = &index;
        }
    }
    build(oldest, slot, entry, end);
    oldest->lastUse = ++side.clock;
    return *oldest;
}

} // namespace

bool ch2_FindTextEntry(int32_t slot, uint32_t entry, uint32_t end, uint16_t id, ChTextEntry* found)
{
    if (slot < 0 || slot >= CHA_SLOTS || end < entry || end - entry < kIndexedBytes) {
        return walk(slot, entry, end, id, found);
    }
    const BlockIndex& index = indexOf(slot, entry, end);
    // From the last sample below the id: every entry before it is below the
    // id too, so the walk from the first entry would pass them all.
    const uint16_t* below = std::lower_bound(index.ids, index.ids + index.samples, id);
    const uint32_t from = below == index.ids ? entry : index.offsets[below - index.ids - 1];
    return walk(slot, from, end, id, found);
}
