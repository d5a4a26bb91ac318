// The road program's read layer of the aerial-photo index: the slots are the
// road chart table's, read through one cache of 8 pages of 2048 bytes that
// all threads share (pages refilled in turn), and the photos lie in the
// card's top-down photo directory.
#include "chart/ap_read_layer.h"
#include "chart/cha.h"
#include "chart/cha_read.h"
#include "chart/chart_status.h"
#include "chart/gp_ap.h"
#include "platform/cfapi.h"
#include "road/mapreader/ChartFiles.h"

#include <fcntl.h>

#include <cstring>
#include <mutex>

namespace {

struct Page {
    int32_t slot;     // -1: free
    uint32_t first;   // file positions of its first byte and one past its last
    uint32_t last;
    uint8_t bytes[ROAD_CACHE_PAGE_BYTES];
};

struct PageCache {
    std::mutex lock;
    Page pages[ROAD_CACHE_PAGES];
    int32_t next = 0;
};

PageCache& cache()
{
    static PageCache* pages = [] {
        auto* made = new PageCache;
        for (Page& page : made->pages) {
            page.slot = -1;
            page.first = 0;
            page.last = 0;
        }
        return made;
    }();
    return *pages;
}

void fail(RecordContext* cursor)
{
    if (cursor->status == KTX_SUCCESS) {
        cursor->status = CH2_READ_FAILED;
    }
}

// The byte at the cursor's offset, the offset moved on; 0 and the failure
// recorded when it cannot be read.
uint8_t readByte(RecordContext* cursor)
{
    const uint32_t at = cursor->offset++;
    const int32_t slot = cursor->slot;
    if (!cha_IsChartLoaded(slot)) {
        fail(cursor);
        return 0;
    }
    PageCache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    for (const Page& page : c.pages) {
        if (page.slot == slot && page.first <= at && at < page.last) {
            return page.bytes[at - page.first];
        }
    }
    Page& page = c.pages[c.next];
    c.next = (c.next + 1) % ROAD_CACHE_PAGES;
    page.slot = -1;
    const uint32_t first = at - at % ROAD_CACHE_PAGE_BYTES;
    const int fd = g_RoadCharts.slots[slot].handle;
    // The road file layer answers 0 for a failed seek, and 0 for a read
    // that gives nothing.
    const long reached = po_lseek(fd, static_cast<long>(first), SEEK_SET);
    const int n = reached == static_cast<long>(first) ? po_read(fd, page.bytes, ROAD_CACHE_PAGE_BYTES) : 0;
    if (n <= 0 || at - first >= static_cast<uint32_t>(n)) {
        fail(cursor);
        return 0;
    }
    page.slot = slot;
    page.first = first;
    page.last = first + static_cast<uint32_t>(n);
    return page.bytes[at - first];
}

} // namespace

void ap_ResetPageCache()
{
    PageCache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    for (Page& page : c.pages) {
        page.slot = -1;
        page.first = 0;
        page.last = 0;
    }
    c.next = 0;
}

void ap_ForgetSlot(int32_t slot)
{
    PageCache& c = cache();
    std::lock_guard<std::mutex> hold(c.lock);
    for (Page& page : c.pages) {
        if (page.slot == slot) {
            page.slot = -1;
            page.first = 0;
            page.last = 0;
        }
    }
}

void ap_ReadBlock(RecordContext* cursor, uint8_t* buffer, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        buffer[i] = readByte(cursor);
    }
}

uint8_t ap_ReadByte(RecordContext* cursor) { return readByte(cursor); }

uint16_t ap_ReadWord(RecordContext* cursor)
{
    uint8_t b[2];
    ap_ReadBlock(cursor, b, 2);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

uint32_t ap_ReadLong(RecordContext* cursor)
{
    uint8_t b[4];
    ap_ReadBlock(cursor, b, 4);
    return uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
}

int cha_IsChartLoaded(ChartSlot slot)
{
    return slot >= 0 && slot < ROAD_CHART_SLOTS && g_RoadCharts.slots[slot].handle != -1 ? 1 : 0;
}

size_t ap_PhotoPathPrefixLength() { return std::strlen(ROAD_DATA_ROOT) + std::strlen(ROAD_TOPDOWN_DIR); }

int ap_CheckFile(int, const char* name)
{
    char path[ROAD_PATH_CHARS];
    if (!ap_IsPlainFileName(name) || !make_data_path(name, "", ROAD_TOPDOWN_DIR, path)) {
        return 0;
    }
    const int fd = po_open(path, O_RDONLY, 0);
    if (fd < 0) {
        return 0;
    }
    po_close(fd);
    return 1;
}
