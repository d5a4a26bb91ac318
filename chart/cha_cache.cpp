// Cached byte readers of the chart set. Every cache is split by reader side
// (0 front-end thread, 1 all others) so that page contents never move under
// the other reader; the last-hit indices are shared by both sides and only
// steer the search order, hence relaxed atomics.
#include "chart/cha_read.h"

#include "chart/chart_status.h"
#include "platform/cfapi.h"

#include <unistd.h>

#include <atomic>

namespace {

constexpr int kGroupPages = 8;
constexpr int kRecordGroups = 3;       // families 0, 1, 2
constexpr int kPortGroups = 2;         // slots 0-49, all others
constexpr int kVectorPages = 64;
constexpr int kVectorClasses = 64;
constexpr int kVectorBlockShift = 12;  // 4 KB blocks
constexpr int kSmallPage = 2048;
constexpr int kLargePage = 4096;
constexpr ChartSlot kRecordSlots = CHA_CHARTS * kRecordGroups;

struct PageInfo {
    ChartSlot slot = CHA_CLOSED;
    uint32_t first = 0;
    uint32_t last = 0;
};

// One group of pages of one side; the bytes live apart so that they stay in
// zero-initialised storage.
struct Group {
    PageInfo info[kGroupPages];
    int32_t next = 0;  // the page loaded on the next miss
};

// Pages of one side of the vector cache, and its lookup table: per class of
// block number modulo 64, how many pages hold such a block and the page
// that last received or served one.
struct LookupCell {
    uint8_t count;
    uint8_t page;
};
struct VectorSide {
    PageInfo info[kVectorPages];
    int32_t next = 0;
    LookupCell LookupTable[kVectorClasses];
};

Group CacheBuff[CHA_SIDES][kRecordGroups];
Group Layer_CacheBuff[CHA_SIDES][kRecordGroups];
Group Feature_CacheBuff[CHA_SIDES][kRecordGroups];
VectorSide Vector_CacheBuff[CHA_SIDES];
Group BluePages_CacheBuff[CHA_SIDES][kPortGroups];
Group APCacheBuff[CHA_SIDES];

uint8_t generalBytes[CHA_SIDES][kRecordGroups][kGroupPages][kSmallPage];
uint8_t layerBytes[CHA_SIDES][kRecordGroups][kGroupPages][kLargePage];
uint8_t featureBytes[CHA_SIDES][kRecordGroups][kGroupPages][kLargePage];
uint8_t vectorBytes[CHA_SIDES][kVectorPages][kLargePage];
uint8_t portBytes[CHA_SIDES][kPortGroups][kGroupPages][kLargePage];
uint8_t apBytes[CHA_SIDES][kGroupPages][kSmallPage];

std::atomic<int32_t> iOther{0};
std::atomic<int32_t> iLayer{0};
std::atomic<int32_t> iFeature{0};
std::atomic<int32_t> iCache{0};

// Bumped whenever a slot's pages are dropped: what is kept of a chart
// beside the pages (the text index) is then out of date.
std::atomic<uint32_t> generations[CHA_SLOTS];

struct alignas(64) SideCounts {
    std::atomic<uint64_t> byteReads{0};
    std::atomic<uint64_t> pageLoads{0};
};
SideCounts counts[CHA_SIDES];

// Where one read comes from.
struct Source {
    RecordContext* cursor;
    int side;
    int handle;
};

uint8_t failed(RecordContext* cursor)
{
    if (cursor->status == KTX_SUCCESS) {
        cursor->status = CH2_READ_FAILED;
    }
    return 0;
}

bool serves(const PageInfo& page, ChartSlot slot, uint32_t offset)
{
    return page.slot == slot && page.first != page.last && page.first <= offset && offset <= page.last;
}

// Loads the page of `size` bytes that holds the cursor's offset. False when
// the file gives no bytes there: the page is then left empty. A page that
// got bytes may still end before the offset (the file ends there).
bool load(const Source& source, PageInfo& page, uint8_t* bytes, int size)
{
    page = PageInfo{};
    const uint32_t offset = source.cursor->offset;
    const long start = static_cast<long>(offset & ~static_cast<uint32_t>(size - 1));
    counts[source.side].pageLoads.fetch_add(1, std::memory_order_relaxed);
    const long reached = po_lseek(source.handle, start, SEEK_SET);
    if (reached < 0) {
        return false;
    }
    const int got = po_read(source.handle, bytes, static_cast<uint32_t>(size));
    if (got <= 0) {
        return false;
    }
    page.slot = source.cursor->slot;
    page.first = static_cast<uint32_t>(reached);
    page.last = static_cast<uint32_t>(reached + got - 1);
    return true;
}

bool holds(const PageInfo& page, uint32_t offset) { return page.first <= offset && offset <= page.last; }

uint8_t byteOf(const PageInfo& page, const uint8_t* bytes, uint32_t offset) { return bytes[offset - page.first]; }

// Eight pages searched from the last hit (when there is one), loaded
// cyclically on a miss.
template <int Size>
uint8_t readGroup(const Source& source, Group& group, uint8_t (&bytes)[kGroupPages][Size],
                  std::atomic<int32_t>* lastHit)
{
    const ChartSlot slot = source.cursor->slot;
    const uint32_t offset = source.cursor->offset;
    int32_t hit = lastHit ? lastHit->load(std::memory_order_relaxed) : -1;
    if (hit >= 0 && hit < kGroupPages && serves(group.info[hit], slot, offset)) {
        return byteOf(group.info[hit], bytes[hit], offset);
    }
    for (int32_t i = 0; i < kGroupPages; ++i) {
        if (i != hit && serves(group.info[i], slot, offset)) {
            if (lastHit) {
                lastHit->store(i, std::memory_order_relaxed);
            }
            return byteOf(group.info[i], bytes[i], offset);
        }
    }
    const int32_t page = group.next;
    if (!load(source, group.info[page], bytes[page], Size)) {
        return failed(source.cursor);
    }
    group.next = (page + 1) % kGroupPages;
    if (lastHit) {
        lastHit->store(page, std::memory_order_relaxed);
    }
    if (!holds(group.info[page], offset)) {
        return failed(source.cursor);
    }
    return byteOf(group.info[page], bytes[page], offset);
}

uint8_t readVector(const Source& source)
{
    VectorSide& cache = Vector_CacheBuff[source.side];
    uint8_t (&bytes)[kVectorPages][kLargePage] = vectorBytes[source.side];
    const ChartSlot slot = source.cursor->slot;
    const uint32_t offset = source.cursor->offset;
    LookupCell& cell = cache.LookupTable[(offset >> kVectorBlockShift) % kVectorClasses];
    if (cell.count >= 1 && serves(cache.info[cell.page], slot, offset)) {
        return byteOf(cache.info[cell.page], bytes[cell.page], offset);
    }
    if (cell.count > 1) {
        for (int i = 0; i < kVectorPages; ++i) {
            if (serves(cache.info[i], slot, offset)) {
                cell.page = static_cast<uint8_t>(i);
                return byteOf(cache.info[i], bytes[i], offset);
            }
        }
    }
    const int32_t page = cache.next;
    PageInfo& info = cache.info[page];
    if (info.slot != CHA_CLOSED) {
        LookupCell& old = cache.LookupTable[(info.first >> kVectorBlockShift) % kVectorClasses];
        if (old.count > 0) {
            --old.count;
        }
    }
    if (!load(source, info, bytes[page], kLargePage)) {
        return failed(source.cursor);
    }
    ++cell.count;
    cell.page = static_cast<uint8_t>(page);
    cache.next = (page + 1) % kVectorPages;
    if (!holds(info, offset)) {
        return failed(source.cursor);
    }
    return byteOf(info, bytes[page], offset);
}

// The side and handle of a read of the slot; false when the slot is out of
// range or closed on the caller's side.
bool sourceOf(RecordContext* cursor, ChartSlot slots, Source* source)
{
    const int side = cha_ReaderSide();
    counts[side].byteReads.fetch_add(1, std::memory_order_relaxed);
    if (cursor->status != KTX_SUCCESS || cursor->slot < 0 || cursor->slot >= slots) {
        return false;
    }
    const int handle = side == CHA_SIDE_FRONT_END ? ChInfo[cursor->slot] : drch_cfFile[cursor->slot];
    if (handle == CHA_CLOSED) {
        return false;
    }
    *source = Source{cursor, side, handle};
    return true;
}

uint8_t recordByte(RecordContext* cursor)
{
    Source source;
    if (!sourceOf(cursor, kRecordSlots, &source)) {
        return failed(cursor);
    }
    const int group = cursor->slot / CHA_CHARTS;
    switch (cursor->kind) {
    case CH2_READ_VECTOR:
        if (cursor->slot < CHA_CHARTS) {
            return readVector(source);
        }
        break;
    case CH2_READ_LAYER:
        return readGroup(source, Layer_CacheBuff[source.side][group], layerBytes[source.side][group], &iLayer);
    case CH2_READ_FEATURE:
        return readGroup(source, Feature_CacheBuff[source.side][group], featureBytes[source.side][group], &iFeature);
    default:
        break;
    }
    return readGroup(source, CacheBuff[source.side][group], generalBytes[source.side][group], &iOther);
}

uint8_t portByte(RecordContext* cursor)
{
    Source source;
    if (!sourceOf(cursor, CHA_SLOTS, &source)) {
        return failed(cursor);
    }
    const int group = cursor->slot < CHA_CHARTS ? 0 : 1;
    return readGroup(source, BluePages_CacheBuff[source.side][group], portBytes[source.side][group], &iCache);
}

uint8_t aerialByte(RecordContext* cursor)
{
    Source source;
    if (!sourceOf(cursor, CHA_SLOTS, &source)) {
        return failed(cursor);
    }
    return readGroup(source, APCacheBuff[source.side], apBytes[source.side], nullptr);
}

// Little-endian value of n bytes from a byte reader; the offset moves on by
// n whatever the reads gave.
template <uint8_t (*ReadOne)(RecordContext*)>
uint32_t readBytes(RecordContext* cursor, int n)
{
    uint32_t value = 0;
    for (int i = 0; i < n; ++i) {
        value |= static_cast<uint32_t>(ReadOne(cursor)) << (8 * i);
        ++cursor->offset;
    }
    return value;
}

void resetGroup(Group& group)
{
    for (PageInfo& page : group.info) {
        page = PageInfo{};
    }
    group.next = 0;
}

template <size_t N>
void dropSlot(PageInfo (&pages)[N], ChartSlot slot)
{
    for (PageInfo& page : pages) {
        if (page.slot == slot) {
            page.slot = CHA_CLOSED;
        }
    }
}

} // namespace

void CACHE_Reset()
{
    for (std::atomic<uint32_t>& generation : generations) {
        generation.fetch_add(1, std::memory_order_relaxed);
    }
    for (int side = 0; side < CHA_SIDES; ++side) {
        for (int group = 0; group < kRecordGroups; ++group) {
            resetGroup(CacheBuff[side][group]);
            resetGroup(Layer_CacheBuff[side][group]);
            resetGroup(Feature_CacheBuff[side][group]);
        }
        for (Group& group : BluePages_CacheBuff[side]) {
            resetGroup(group);
        }
        resetGroup(APCacheBuff[side]);
        VectorSide& vector = Vector_CacheBuff[side];
        for (PageInfo& page : vector.info) {
            page = PageInfo{};
        }
        vector.next = 0;
        for (LookupCell& cell : vector.LookupTable) {
            cell.count = 0;
        }
    }
}

void ResetChartIDBuff(ChartSlot slot)
{
    if (slot >= 0 && slot < CHA_SLOTS) {
        generations[slot].fetch_add(1, std::memory_order_relaxed);
    }
    for (int side = 0; side < CHA_SIDES; ++side) {
        for (int group = 0; group < kRecordGroups; ++group) {
            dropSlot(CacheBuff[side][group].info, slot);
            dropSlot(Layer_CacheBuff[side][group].info, slot);
            dropSlot(Feature_CacheBuff[side][group].info, slot);
        }
        for (Group& group : BluePages_CacheBuff[side]) {
            dropSlot(group.info, slot);
        }
        dropSlot(APCacheBuff[side].info, slot);
        dropSlot(Vector_CacheBuff[side].info, slot);
    }
}

uint32_t cha_SlotGeneration(ChartSlot slot)
{
    return slot >= 0 && slot < CHA_SLOTS ? generations[slot].load(std::memory_order_relaxed) : 0;
}

uint8_t ch2_ReadByte(RecordContext* cursor) { return static_cast<uint8_t>(readBytes<recordByte>(cursor, 1)); }
uint16_t ch2_ReadWord(RecordContext* cursor) { return static_cast<uint16_t>(readBytes<recordByte>(cursor, 2)); }
uint32_t ch2_ReadLong(RecordContext* cursor) { return readBytes<recordByte>(cursor, 4); }

uint8_t ch_ReadByte(RecordContext* cursor) { return static_cast<uint8_t>(readBytes<portByte>(cursor, 1)); }
uint16_t ch_ReadWord(RecordContext* cursor) { return static_cast<uint16_t>(readBytes<portByte>(cursor, 2)); }
uint32_t ch_GetChUDblWord(RecordContext* cursor) { return readBytes<portByte>(cursor, 4); }
int32_t ch_GetChSDblWord(RecordContext* cursor) { return static_cast<int32_t>(readBytes<portByte>(cursor, 4)); }
double ch_ReadFloat(RecordContext* cursor)
{
    const uint32_t value = readBytes<portByte>(cursor, 4);
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    return ch_DecodeFloat(bytes);
}

uint8_t ap_ReadByte(RecordContext* cursor) { return static_cast<uint8_t>(readBytes<aerialByte>(cursor, 1)); }
uint16_t ap_ReadWord(RecordContext* cursor) { return static_cast<uint16_t>(readBytes<aerialByte>(cursor, 2)); }
uint32_t ap_ReadLong(RecordContext* cursor) { return readBytes<aerialByte>(cursor, 4); }

ChCacheCounts cha_GetCacheCounts(int side)
{
    const SideCounts& c = counts[side == CHA_SIDE_FRONT_END ? CHA_SIDE_FRONT_END : CHA_SIDE_OTHER];
    return ChCacheCounts{c.byteReads.load(std::memory_order_relaxed), c.pageLoads.load(std::memory_order_relaxed)};
}

void cha_ResetCacheCounts()
{
    for (SideCounts& c : counts) {
        c.byteReads.store(0, std::memory_order_relaxed);
        c.pageLoads.store(0, std::memory_order_relaxed);
    }
}
