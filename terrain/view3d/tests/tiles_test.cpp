// The tile texture caches and the loader's queues: their edge cases, posting
// and fetching on several cores, and the frame copies and texture marks.
#include "cmake/k5_test_source_dir.h"
#include "terrain/dam/dam_lib.h"
#include "terrain/tre/tre_lib.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/renderer.h"
#include "terrain/view3d/resmgr.h"
#include "terrain/view3d/txtcache.h"
#include "tools/imagewriter/imagewriter.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using namespace terrainwriter;

namespace {

// Paired by index: 20 textures of 128 pixels, 12 of 256 and so on. Tests that pass fewer counts
// use only the first sizes.
const int32_t kSizes[] = {128, 256, 512, 1024};
const int32_t kCounts[] = {20, 12, 6, 2};

// Front to back, without the two sentinels. The pointers are a snapshot; the entries still belong
// to their cache.
std::vector<TileTxtCacheEntry*> ListOf(const TxtList& list)
{
    std::vector<TileTxtCacheEntry*> out;
    for (TileTxtCacheEntry* e = list.head.next; e != &list.tail; e = e->next) {
        out.push_back(e);
    }
    return out;
}

class TileCacheTest : public ::testing::Test {
protected:
    void TearDown() override { ReleaseAllTileTxtCaches(); }
};

TEST_F(TileCacheTest, CachesAreMadeRestoredEmptiedAndResized)
{
    TileTxtCache cache = {};
    // A refused count leaves the capacity at 0.
    for (int32_t count : {0, 1001, -1}) {
        EXPECT_EQ(InitTileTxtCache(&cache, 128, count), TXT_CACHE_BAD_COUNT) << count;
        EXPECT_EQ(cache.capacity, 0);
    }
    // One bad count fails the whole set: the valid 20 for the first size leaves no array behind
    // either.
    const int32_t bad[] = {20, 0};
    EXPECT_EQ(InitTileTxtCaches(kSizes, bad, 2), TXT_CACHE_BAD_COUNT);
    EXPECT_EQ(gTileTxtCacheArrCount, 0);
    EXPECT_EQ(gTileTxtCacheArr, nullptr);

    ASSERT_EQ(InitTileTxtCaches(kSizes, kCounts, 4), 0);
    ASSERT_EQ(gTileTxtCacheArrCount, 4);
    for (int32_t i = 0; i < 4; ++i) {
        const TileTxtCache& c = gTileTxtCacheArr[i];
        EXPECT_EQ(c.size, kSizes[i]);
        EXPECT_EQ(c.list.count, kCounts[i]);
        for (TileTxtCacheEntry* e : ListOf(c.list)) {
            EXPECT_EQ(e->tile, -1);
            EXPECT_EQ(e->texture.width, kSizes[i]);
            EXPECT_EQ(e->texture.height, kSizes[i]);
            EXPECT_EQ(1 << e->texture.log2Width, kSizes[i]);
            EXPECT_EQ(e->texture.mask, nullptr);
            ASSERT_NE(e->texture.pixels, nullptr);
            e->texture.pixels[kSizes[i] * kSizes[i] - 1] = 1;  // the whole buffer is there
        }
    }
    EXPECT_EQ(TileTxtCache_OfSize(2048), nullptr);

    // Entries handed out, then put back at either end.
    TileTxtCache& c = gTileTxtCacheArr[1];
    // Two of the 12 entries leave the list. The tile number given to a makes it an occupied entry
    // for the emptying below.
    TileTxtCacheEntry* a = TxtList_PopBack(&c.list);
    TileTxtCacheEntry* b = TxtList_PopBack(&c.list);
    EXPECT_EQ(c.list.count, 10);
    a->tile = 7;
    EXPECT_EQ(TileResMgr_RestoreToCache(a, 0), 1);
    EXPECT_EQ(TileResMgr_RestoreToCache(b, 1), 1);
    EXPECT_EQ(ListOf(c.list).front(), a);
    EXPECT_EQ(ListOf(c.list).back(), b);
    EXPECT_EQ(c.list.count, 12);
    // The cache is chosen by the texture's width, and none has 2048, so the entry is turned away.
    TileTxtCacheEntry stray = {};
    stray.texture.width = 2048;
    EXPECT_EQ(TileResMgr_RestoreToCache(&stray, 1), 0);

    // Emptying stops at the first free entry; a reset frees every one.
    TileTxtCacheEntry* second = ListOf(c.list)[1];
    // From the front the tiles are now 7, -1, 9: emptying frees a, stops at second and never
    // reaches third, which keeps its 9.
    TileTxtCacheEntry* third = ListOf(c.list)[2];
    second->tile = -1;
    third->tile = 9;
    EmptyTxtCache(&c);
    EXPECT_EQ(a->tile, -1);
    EXPECT_EQ(third->tile, 9);
    ResetAllTileTxtCaches();
    EXPECT_EQ(third->tile, -1);
    EXPECT_EQ(ListOf(c.list)[2], third);  // the order stays

    // The same count keeps the entries in their order, and a refused count changes nothing. No
    // entry pointer from before is used once the cache has shrunk to 3.
    EXPECT_EQ(ResizeTxtCache(&c, 12), 0);
    EXPECT_EQ(ListOf(c.list)[2], third);
    EXPECT_EQ(ResizeTxtCache(&c, 1001), TXT_CACHE_BAD_COUNT);
    EXPECT_EQ(ResizeTxtCache(&c, 3), 0);
    EXPECT_EQ(c.list.count, 3);
    EXPECT_EQ(c.capacity, 3);
}

// The loader's queues without its thread: the test takes the loader's part.
class LoaderQueueTest : public TileCacheTest {
protected:
    // Caches of two entries, for 128 and 256 pixels, so that a request for three tiles runs out of
    // textures.
    void SetUp() override
    {
        const int32_t counts[] = {2, 2};
        ASSERT_EQ(InitTileTxtCaches(kSizes, counts, 2), 0);
        TileResMgr_Init(32768, 18841, 36044, "/mnt/UPDATE/T", "g1", 0, 4, nullptr, 0);
        LoaderResetQueues();
    }
    // The queues link entries owned by the caches, so they are reset before the caches are
    // released.
    void TearDown() override
    {
        LoaderResetQueues();
        TileResMgr_Destroy();
        TileCacheTest::TearDown();
    }
    // Requests posted whose count nobody has taken yet. The reading is steady only because no
    // other thread runs in this test.
    static int32_t SemaphoreCount()
    {
        int value = 0;
        sem_getvalue(&gLoaderInSem, &value);
        return value;
    }
};

TEST_F(LoaderQueueTest, PostFetchAndCollect)
{
    const int32_t tiles[] = {3, 4, 5};
    TileTxtCacheEntry* entries[3] = {};
    int32_t posted = -1;
    // Three tiles against two free entries: the first two are posted and the third is dropped, so
    // a caller has to read posted rather than assume its full count.
    LoaderInterfacePostReq(0, tiles, 3, entries, &posted, 0, 128, 1);
    EXPECT_EQ(posted, 2);
    EXPECT_EQ(SemaphoreCount(), 2);
    EXPECT_EQ(gLoaderQueues.textureIn.count, 2);
    EXPECT_EQ(entries[0]->tile, 3);
    EXPECT_EQ(entries[1]->tile, 4);
    LoaderInterfacePostReq(0, tiles, 1, nullptr, &posted, 0, 2048, 1);
    EXPECT_EQ(posted, 0);

    TileTxtCacheEntry* got = nullptr;
    // Fetching a request that still waits withdraws it and takes its count back too, from 2 to 1,
    // so the loader is not woken for it.
    EXPECT_EQ(LoaderInterfaceFetch(0, 3, 0, &got), LOADER_QUEUED);
    EXPECT_EQ(got, entries[0]);
    TileTxtCacheEntry* first = got;
    EXPECT_EQ(SemaphoreCount(), 1);
    EXPECT_EQ(LoaderInterfaceFetch(0, 3, 1, &got), LOADER_UNKNOWN);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(LoaderInterfaceFetch(1, 4, 0, &got), LOADER_UNKNOWN);  // the other kind

    // The loader took the count of tile 4 but not yet its entry: still queued.
    ASSERT_EQ(sem_trywait(&gLoaderInSem), 0);
    // The count is already gone, so only the entry can be withdrawn and the semaphore stays at 0.
    // A loader must therefore expect an empty queue after a successful wait.
    EXPECT_EQ(LoaderInterfaceFetch(0, 4, 0, &got), LOADER_QUEUED);
    EXPECT_EQ(got, entries[1]);
    EXPECT_EQ(SemaphoreCount(), 0);

    // Being loaded, then finished.
    entries[1]->tile = -1;
    // The test still holds first, so this is the only entry in the 128 cache and the next post has
    // to hand it out again.
    TileResMgr_RestoreToCache(entries[1], 1);
    LoaderInterfacePostReq(0, tiles + 2, 1, entries, &posted, 2, 128, 0);
    ASSERT_EQ(posted, 1);
    ASSERT_EQ(sem_trywait(&gLoaderInSem), 0);
    pthread_mutex_lock(&gLoaderMutex);
    // Leaving the queue and becoming the loading item happen under one lock. With gTileLoading at
    // 0 the item is reported as a texture, not as a tile.
    gLoaderLoadingItem = TxtList_PopBack(&gLoaderQueues.textureIn);
    gTileLoading = 0;
    pthread_mutex_unlock(&gLoaderMutex);
    EXPECT_EQ(LoaderInterfaceFetch(0, 5, 2, &got), LOADER_BUSY);
    EXPECT_EQ(Loader_GetTextureUnderLoading(), 5);
    EXPECT_EQ(Loader_GetTileUnderLoading(), -1);
    pthread_mutex_lock(&gLoaderMutex);
    // Queued as finished and cleared as loading under the same lock, so a fetch cannot find the
    // entry in neither place.
    TxtList_PushFront(&gLoaderQueues.textureOut, gLoaderLoadingItem);
    gLoaderLoadingItem = nullptr;
    pthread_mutex_unlock(&gLoaderMutex);
    int32_t count = -1;
    // A limit of 0 collects nothing, which leaves the finished entry for the fetch.
    LoaderInterfaceGetTxt(0, &got, 0, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(LoaderInterfaceFetch(0, 5, 2, &got), LOADER_FINISHED);
    EXPECT_EQ(got, entries[0]);

    // A cached texture of the same tile, type and level is handed over at
    // once, without a request; a search stops at the first free entry.
    got->status = TXT_STATUS_LOADED;
    TileResMgr_RestoreToCache(got, 0);
    // The hit counts as posted and goes straight to the finished queue: the semaphore stays at 0,
    // yet the collecting call below gets one entry.
    LoaderInterfacePostReq(0, tiles + 2, 1, entries, &posted, 2, 128, 1);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(entries[0], got);
    EXPECT_EQ(SemaphoreCount(), 0);
    LoaderInterfaceGetTxt(0, entries, 5, &count);
    EXPECT_EQ(count, 1);
    first->tile = -1;
    // The list becomes first (free), then tile 5. The search stops at first and the texture is
    // requested again, so free entries belong at the back and filled ones at the front.
    TileResMgr_RestoreToCache(first, 0);
    TileResMgr_RestoreToCache(entries[0], 1);  // behind a free entry now
    LoaderInterfacePostReq(0, tiles + 2, 1, entries, &posted, 2, 128, 1);
    EXPECT_EQ(SemaphoreCount(), 1);
}

TEST_F(LoaderQueueTest, PostingAndFetchingOnSeveralCoresNeverScrambles)
{
    // Two posters each cycle their own tiles through post and fetch while a
    // loader thread takes and finishes requests.
    const int32_t counts[] = {64};
    // Each poster holds one entry at a time, so 64 are ample: every post succeeds and the rounds
    // can reach 2 x 3000.
    ASSERT_EQ(InitTileTxtCaches(kSizes, counts, 1), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> loaded{0};
    std::thread loader([&] {
        while (!stop) {
            // Polling instead of waiting lets the thread see stop; a blocking wait after the last
            // post would hang the join.
            if (sem_trywait(&gLoaderInSem) != 0) {
                std::this_thread::yield();
                continue;
            }
            // The window between taking a count and taking its entry.
            std::this_thread::yield();
            pthread_mutex_lock(&gLoaderMutex);
            TileTxtCacheEntry* e = TxtList_PopBack(&gLoaderQueues.textureIn);
            gLoaderLoadingItem = e;
            pthread_mutex_unlock(&gLoaderMutex);
            // A poster withdrew the request after its count was taken here.
            if (e == nullptr) {
                continue;
            }
            // The lock was released in between so that posters can meet the item while it is
            // loading and get LOADER_BUSY. The status changes under the lock because posters read
            // it there.
            pthread_mutex_lock(&gLoaderMutex);
            gLoaderLoadingItem = nullptr;
            e->status = TXT_STATUS_LOADED;
            TxtList_PushFront(&gLoaderQueues.textureOut, e);
            pthread_mutex_unlock(&gLoaderMutex);
            ++loaded;
        }
    });
    std::atomic<int> scrambled{0}, rounds{0};
    auto poster = [&](int32_t first) {
        for (int i = 0; i < 3000; ++i) {
            // Tiles 100 to 115 for one poster and 200 to 215 for the other, so neither can fetch
            // the other's request.
            const int32_t tile = first + i % 16;
            TileTxtCacheEntry* entry = nullptr;
            int32_t posted = 0;
            LoaderInterfacePostReq(0, &tile, 1, &entry, &posted, 1, 128, 0);
            if (posted == 0) {
                continue;
            }
            // Every second request is left to the loader before its fetch.
            for (bool done = i % 2 == 0; !done; std::this_thread::yield()) {
                pthread_mutex_lock(&gLoaderMutex);
                done = entry->status == TXT_STATUS_LOADED;
                pthread_mutex_unlock(&gLoaderMutex);
            }
            TileTxtCacheEntry* got = nullptr;
            int32_t status;
            // Busy is the only answer worth retrying; queued and finished both hand over the
            // entry.
            while ((status = LoaderInterfaceFetch(0, tile, 1, &got)) == LOADER_BUSY) {
                std::this_thread::yield();
            }
            if (status == LOADER_UNKNOWN || got != entry) {
                ++scrambled;
                continue;
            }
            // The fetched entry is in no queue and belongs to this thread, so it is freed without
            // the lock. The cache list is shared with the other poster and needs it.
            got->tile = -1;
            pthread_mutex_lock(&gLoaderMutex);
            TileResMgr_RestoreToCache(got, 1);
            pthread_mutex_unlock(&gLoaderMutex);
            ++rounds;
        }
    };
    std::thread a(poster, 100), b(poster, 200);
    a.join();
    b.join();
    // Only after both posters are done, since their odd rounds wait for the loader.
    stop = true;
    loader.join();
    EXPECT_EQ(scrambled, 0);
    EXPECT_EQ(rounds, 6000);
    // The 1500 odd rounds of each poster wait until the loader has finished; the even ones may be
    // withdrawn first.
    EXPECT_GE(loaded, 3000);
    EXPECT_EQ(gLoaderQueues.textureIn.count + gLoaderQueues.textureOut.count, 0);
    EXPECT_EQ(gTileTxtCacheArr[0].list.count, 64);
}

} // namespace

namespace {

TEST(FrameCopies, UpsampleDownsampleAndMarkTexture)
{
    std::vector<uint16_t> small(400 * 300), large(800 * 600);
    for (size_t i = 0; i < small.size(); ++i) {
        // The values wrap at 16 bits but repeat only after 65536 pixels, so a copy from a
        // neighbouring pixel shows.
        small[i] = static_cast<uint16_t>(i * 7);
    }
    UpsampleFrame(small.data(), large.data());
    EXPECT_EQ(large[0], small[0]);
    // Row 1, column 1: each small pixel fills a 2 x 2 block. The next check is the last pixel,
    // 479999.
    EXPECT_EQ(large[801], small[0]);
    EXPECT_EQ(large[2 * 800 * 299 + 2 * 399 + 801], small[299 * 400 + 399]);
    std::copy(large.begin(), large.end(), gImgBufferSVGA);
    // Rows of 400 pixels from column 80, as far as the 240 x 320 frame holds.
    std::fill(std::begin(gImgBuffer), std::end(gImgBuffer), 0);
    DownsampleFrame();
    EXPECT_EQ(gImgBuffer[80], gImgBufferSVGA[160]);
    EXPECT_EQ(gImgBuffer[400 + 80 + 239], gImgBufferSVGA[2 * 800 + 160 + 478]);
    EXPECT_EQ(gImgBuffer[0], 0);
    // 240 x 320 pixels make 192 rows of 400, so row 191 is the last one, taken from row 382.
    EXPECT_EQ(gImgBuffer[191 * 400 + 80], gImgBufferSVGA[382 * 800 + 160]);

    std::vector<uint16_t> pixels(256 * 256, 0);
    TileTxtCacheEntry entry = {};
    entry.level = 2;
    entry.texture = {256, 256, 8, 8, pixels.data(), nullptr};
    MarkTexture(&entry, 0xFFFF);
    EXPECT_EQ(pixels[0], 0xFFFF);
    EXPECT_EQ(pixels[255 * 256 + 100], 0xFFFF);
    EXPECT_EQ(pixels[100 * 256 + 255], 0xFFFF);
    // Two blocks of 15 rows by 120 pixels from the middle row, 45 rows apart.
    EXPECT_EQ(pixels[128 * 256 + 128], 0xFFFF);
    EXPECT_EQ(pixels[142 * 256 + 68], 0xFFFF);
    EXPECT_EQ(pixels[143 * 256 + 128], 0);
    EXPECT_EQ(pixels[173 * 256 + 128], 0xFFFF);
    EXPECT_EQ(pixels[128 * 256 + 67], 0);
    // The border is four sides of 256 less the four shared corners, 1020 pixels. The blocks cover
    // rows 128 to 142 and 173 to 187, columns 68 to 187, clear of the border, which adds 3600.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFFFF), 4 * 255 + 2 * 15 * 120);
}

} // namespace
