/*
 * Cuts one block of memory from the caller into the loader's work buffer and the pixels of the
 * texture caches. TxtBlockLayoutOf works out the counts, InitTileTxtCachesFromMemory builds the
 * table gTileTxtCacheArr from them, and ReleaseTileTxtCachesLayout takes it down without freeing
 * the block. The block must outlive the caches. Caches built here must not go to
 * ReleaseTileTxtCache or ResizeTxtCache, which call delete[] on the pixels.
 */
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/loader.h"

#include <cstdio>
#include <new>

// The loader decodes into the block's work buffer, none before a layout.
uint8_t* gLoaderBuffer = nullptr;
int32_t gLoaderBufferBytes = 0;

namespace {

constexpr int32_t kLevels = 5;
constexpr int64_t kLevel0Entry = 32768;
constexpr int64_t kReserveEntries = 18;
constexpr int64_t kLargeReserveEntries = 50;
constexpr size_t kLargeBlock = 0x1800000;
constexpr double kShare = 1.65;
constexpr double kLevel1Share = 1.1;

int32_t Side(int32_t level) { return 128 << level; }
// Two bytes per pixel: level 0 takes 128 x 128 x 2 = 32768 bytes, the value of kLevel0Entry, and
// each level up four times as much.
int64_t EntryBytes(int32_t level) { return int64_t{Side(level)} * Side(level) * 2; }
int64_t WorkBytes(int32_t level) { return int64_t{Side(level)} * Side(level) * 3; }

int32_t Log2(int32_t size)
{
    int32_t log = 0;
    while ((1 << (log + 1)) <= size) {
        ++log;
    }
    return log;
}

} // namespace

int32_t TxtBlockLayoutOf(size_t size, TxtBlockLayout* out)
{
    *out = {};
    if (size < I3D_TEXTURE_BLOCK) {
        return TXT_BLOCK_TOO_SMALL;
    }
    const int64_t total = static_cast<int64_t>(size);
    const int64_t reserve = (size >= kLargeBlock ? kLargeReserveEntries : kReserveEntries) * kLevel0Entry;
    int32_t top = 0;
    // Picks the largest level that gets at least three entries from its share of the room. With
    // 10485760 bytes level 3 would get one and level 2 gets ten, so top is 2.
    for (int32_t level = kLevels - 1; level >= 1; --level) {
        const int64_t room = total - reserve - WorkBytes(level);
        if (room > 0 && static_cast<int64_t>(static_cast<double>(room) / kShare) / EntryBytes(level) > 2) {
            top = level;
            break;
        }
    }
    int64_t r = total - reserve - WorkBytes(top);
    // Each level takes its share of what is left, in whole entries. In the same example r starts
    // at 9109504: 10 entries at level 2 leave 3866624, then 26 at level 1 leave 458752.
    for (int32_t level = top; level >= 1; --level) {
        const double share = level == 1 ? kLevel1Share : kShare;
        const int64_t n = static_cast<int64_t>(static_cast<double>(r) / share) / EntryBytes(level);
        out->entries[level] = static_cast<int32_t>(n);
        r -= n * EntryBytes(level);
    }
    // The reserve held back above joins the remainder here: (458752 + 589824) / 32768 = 32
    // entries.
    out->entries[0] = static_cast<int32_t>((r + reserve) / kLevel0Entry);
    out->top = top;
    out->workBuffer = static_cast<size_t>(WorkBytes(top));
    return 0;
}

int32_t InitTileTxtCachesFromMemory(uint8_t* block, size_t size)
{
    TxtBlockLayout layout;
    if (TxtBlockLayoutOf(size, &layout) != 0) {
        return TXT_BLOCK_TOO_SMALL;
    }
    char text[128];
    int32_t used = std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(size));
    size_t taken = layout.workBuffer;
    for (int32_t level = 0; level <= layout.top; ++level) {
        // snprintf returns the length it wanted to write, so once used reaches the buffer size
        // nothing more may be appended.
        if (used > 0 && used < static_cast<int32_t>(sizeof text)) {
            used += std::snprintf(text + used, sizeof text - static_cast<size_t>(used), ", %d", layout.entries[level]);
        }
        taken += static_cast<size_t>(layout.entries[level]) * static_cast<size_t>(EntryBytes(level));
    }
    I3D_Log(0, "%s", text);
    // Level 0 fills up until less than one entry fits, so a larger remainder means the counts and
    // the sizes disagree.
    if (size - taken > static_cast<size_t>(kLevel0Entry)) {
        I3D_Log(1, "Error in InitTileTxtCachesFromMemory");
    }

    // Comes after the layout check, so a block that is too small leaves the present caches in
    // place.
    ReleaseTileTxtCachesLayout();
    const int32_t count = layout.top + 1;
    gTileTxtCacheArr = new (std::nothrow) TileTxtCache[static_cast<size_t>(count)]();
    if (gTileTxtCacheArr == nullptr) {
        return TXT_CACHE_NO_MEMORY;
    }
    gTileTxtCacheArrCount = count;
    for (int32_t i = 0; i < count; ++i) {
        TxtList_Init(&gTileTxtCacheArr[i].list);
    }
    gLoaderBuffer = block;
    gLoaderBufferBytes = static_cast<int32_t>(layout.workBuffer);
    uint8_t* next = block + layout.workBuffer;
    for (int32_t level = 0; level < count; ++level) {
        TileTxtCache& cache = gTileTxtCacheArr[level];
        const int32_t side = Side(level);
        const int32_t n = layout.entries[level];
        cache.size = side;
        cache.entries = new (std::nothrow) TileTxtCacheEntry[static_cast<size_t>(n)]();
        if (cache.entries == nullptr) {
            ReleaseTileTxtCachesLayout();
            return TXT_CACHE_NO_MEMORY;
        }
        cache.capacity = n;
        for (int32_t i = 0; i < n; ++i) {
            TileTxtCacheEntry& e = cache.entries[i];
            e.tile = -1;
            e.texture.width = side;
            e.texture.height = side;
            e.texture.log2Width = Log2(side);
            e.texture.log2Height = Log2(side);
            // Offsets into the block are even, so a block aligned for uint16_t keeps the pixels of
            // each entry aligned.
            e.texture.pixels = reinterpret_cast<uint16_t*>(next);
            e.texture.mask = nullptr;
            next += EntryBytes(level);
            TxtList_PushBack(&cache.list, &e);
        }
    }
    return 0;
}

// Also serves a build that failed halfway: entry arrays not yet made are null, which delete[]
// accepts.
void ReleaseTileTxtCachesLayout()
{
    for (int32_t i = 0; i < gTileTxtCacheArrCount; ++i) {
        delete[] gTileTxtCacheArr[i].entries;
    }
    delete[] gTileTxtCacheArr;
    gTileTxtCacheArr = nullptr;
    gTileTxtCacheArrCount = 0;
    gLoaderBuffer = nullptr;
    gLoaderBufferBytes = 0;
}
