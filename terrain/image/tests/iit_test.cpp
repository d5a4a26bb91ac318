// The image toolkit: reads of JPEG, JPEG 2000 and TPG photos by region and
// scale, the caches (with the decode counter), settings and failures.
#include "terrain/image/iit.h"
#include "terrain/image/image_status.h"
#include "terrain/image/jpeg_interface.h"
#include "terrain/image/tests/photo_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace imagewriter;

namespace {

// Checks the image toolkit from the outside: photos are written to a scratch folder, read into
// 16-bit screens and compared with the source picture. The decode counter shows whether a read
// used a cache or a decoder, and listHolds checks that the cache lists are still sound. Image
// sizes and rectangles are chosen so that the reduction factor and the tile count can be worked
// out by hand. Those counts depend on the cache sizes that the first cache test pins down.
class IitTest : public ToolkitTest {
protected:
    // Entries of a cache's list, walked from the front; false when the list
    // is broken or a free entry comes before one in use.
    static bool listHolds(const iitTileCache* cache, int32_t* inUse)
    {
        int32_t n = 0, used = 0;
        bool free = false;
        // The sentinels head and tail are not entries, so the walk starts after one and stops at
        // the other.
        for (const iitCacheEntry* e = cache->head.next; e != &cache->tail; e = e->next) {
            // The null test comes first because the next one follows the entry's link. Counting
            // past cache->count stops a list that loops.
            if (e == nullptr || e->next->previous != e || ++n > cache->count) {
                return false;
            }
            // An empty name marks a free entry. Once one has been seen, an entry in use further on
            // breaks the order.
            if (e->name[0] == '\0') {
                free = true;
            } else if (free) {
                return false;
            } else {
                ++used;
            }
        }
        *inUse = used;
        // A list that ends early is wrong too. The count in use is stored only when the walk
        // reaches the tail.
        return n == cache->count;
    }
};

// Upper and lower case are equal, and only the part after the last dot counts: "a.tpg.jpg" is a
// JPEG and "a.jpg.tpg" a TPG.
TEST_F(IitTest, TypesFollowTheLastExtension)
{
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"a.jpg", IIT_TYPE_JPEG}, {"a.JPEG", IIT_TYPE_JPEG}, {"a.G1", IIT_TYPE_JPEG}, {"a.jp2", IIT_TYPE_JP2},
        {"a.g2", IIT_TYPE_JP2},   {"a.TpG", IIT_TYPE_TPG},   {"a.tpg.jpg", IIT_TYPE_JPEG}, {"a.jpg.tpg", IIT_TYPE_TPG},
        {"noextension", IIT_TYPE_UNKNOWN}, {"", IIT_TYPE_UNKNOWN}, {"a.", IIT_TYPE_UNKNOWN}, {"a.png", IIT_TYPE_UNKNOWN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TypeFromExtension(c.name), c.type) << c.name;
    }
    Screen565 screen(10, 10);
    const itlRect r = {0, 0, 10, 10};
    // The type is settled from the name, so these calls fail with the type code although no such
    // files were made.
    EXPECT_EQ(iitReadImage("/tmp/photo", &screen.image, &r, &r), IIT_UNKNOWN_TYPE);
    iitImageInfo info;
    EXPECT_EQ(iitGetImageInfo("photo.bmp", &info), IIT_UNKNOWN_TYPE);
    EXPECT_EQ(iitGetImage("photo.bmp", &r, 10, 10, 2), nullptr);
}

// The threshold is stored as half of what is passed in and returned doubled: 0.65 comes back as
// 1.3, and 1.5 is stored as 0.75. A refused value returns -1 and changes nothing.
TEST_F(IitTest, SettingsReturnWhatTheyReplace)
{
    EXPECT_FLOAT_EQ(iitSetResamplingThreshold(2.5f), -1.0f);
    EXPECT_FLOAT_EQ(gIITResamplingThresh, 0.65f);
    EXPECT_FLOAT_EQ(iitSetResamplingThreshold(1.5f), 1.3f);
    EXPECT_FLOAT_EQ(gIITResamplingThresh, 0.75f);
    // Too low, as 2.5 above was too high.
    EXPECT_FLOAT_EQ(iitSetResamplingThreshold(0.5f), -1.0f);
    // Each call returns the method it replaced, so the second one also restores the default.
    EXPECT_EQ(iitSetInterpolationMethod(ITL_NEAREST), ITL_BILINEAR);
    EXPECT_EQ(iitSetInterpolationMethod(ITL_BILINEAR), ITL_NEAREST);
}

TEST_F(IitTest, CachesAreBuiltResizedAndReleased)
{
    ASSERT_EQ(gTileCacheArrCount, 4);
    EXPECT_EQ(gTileCacheArr[0].tileSize, 256);
    EXPECT_EQ(gTileCacheArr[3].count, 64);
    EXPECT_EQ(gIITLoadBufferSize, 3 * 1024 * 1024);
    // Starts at -1 so that the 0 expected below must have come from the walk.
    int32_t used = -1;
    EXPECT_TRUE(listHolds(&gTileCacheArr[2], &used));
    EXPECT_EQ(used, 0);

    // Asking for the count the cache already has must keep its entries; the same pointer shows
    // that nothing was allocated again.
    const iitCacheEntry* entries = gTileCacheArr[0].entries;
    EXPECT_EQ(iitResizeCache(256, 8), 0);
    EXPECT_EQ(gTileCacheArr[0].entries, entries);  // untouched
    // Counts run from 1 to 1000, so 0 and 1001 are refused, and 100 is not the tile size of a
    // cache.
    EXPECT_EQ(iitResizeCache(256, 0), IIT_BAD_ARGUMENT);
    EXPECT_EQ(iitResizeCache(256, 1001), IIT_BAD_ARGUMENT);
    EXPECT_EQ(iitResizeCache(100, 8), IIT_BAD_ARGUMENT);
    EXPECT_EQ(iitEmptyCache(100), IIT_BAD_ARGUMENT);
    ASSERT_EQ(iitResizeCache(256, 3), 0);
    EXPECT_EQ(gTileCacheArr[0].count, 3);
    EXPECT_EQ(gTileCacheArr[0].tileSize, 256);
    EXPECT_TRUE(listHolds(&gTileCacheArr[0], &used));

    iitTileCache cache = {};
    // The same limits hold for a cache built directly: 0 is refused and 1000 accepted.
    EXPECT_EQ(InitTileCache(&cache, 16, 0), IIT_BAD_ARGUMENT);
    ASSERT_EQ(InitTileCache(&cache, 16, 1000), 0);
    ReleaseTileCache(&cache);
    EXPECT_EQ(cache.count, 0);
    EXPECT_EQ(cache.tileSize, 0);
    // A released cache is an empty list, with head linked straight to tail, and not a pair of null
    // links.
    EXPECT_EQ(cache.head.next, &cache.tail);

    // Sorts by the first array, largest first, and moves the second along with it: 256 keeps its 8
    // and 32 its 64.
    int32_t values[] = {32, 256, 64, 128}, counts[] = {64, 8, 32, 16};
    BubbleSort(values, counts, 4);
    EXPECT_EQ(values[0], 256);
    EXPECT_EQ(counts[0], 8);
    EXPECT_EQ(values[3], 32);
    EXPECT_EQ(counts[3], 64);
}

// Drawing the same rectangle twice must decode once; emptying the 256 cache must bring the decoder
// back.
TEST_F(IitTest, JpegIsDecodedOnceAndThenDrawnFromTheCache)
{
    const Picture port = Harbour(480, 360);
    const std::string path = folder_.Write("port.jpg", EncodeJpeg(port, 92));
    iitImageInfo info = {};
    ASSERT_EQ(iitGetImageInfo(path.c_str(), &info), 0);
    EXPECT_EQ(info.width, 480);
    EXPECT_EQ(info.height, 360);
    EXPECT_EQ(info.bytesPerPixel, 3);

    // 400 x 300 into 240 x 180 is a reduction of 1.67, below 2, so the photo is decoded at full
    // size.
    const itlRect source = {40, 30, 400, 300}, destination = {0, 20, 240, 180};
    Screen565 first(240, 255), second(240, 255);
    ASSERT_EQ(iitReadImage(path.c_str(), &first.image, &source, &destination), 0);
    EXPECT_EQ(gIITDecodeCount, 1);
    EXPECT_LT(meanDifference(port, source, first, destination), 12.0);
    EXPECT_EQ(first.at(100, 10), 0);  // above the rectangle: untouched

    ASSERT_EQ(iitReadImage(path.c_str(), &second.image, &source, &destination), 0);
    EXPECT_EQ(gIITDecodeCount, 1);
    EXPECT_LT(meanDifference(port, source, second, destination), 12.0);
    int32_t used = 0;
    ASSERT_TRUE(listHolds(&gTileCacheArr[0], &used));
    // 480 x 360 needs two tiles each way. At half size it would have fitted in one, so 4 also
    // confirms the factor.
    EXPECT_EQ(used, 4);  // 2 x 2 tiles of 256

    // The third read has to decode again, which shows that the second one was served by the cache
    // and not by something else.
    ASSERT_EQ(iitEmptyCache(256), 0);
    ASSERT_EQ(iitReadImage(path.c_str(), &second.image, &source, &destination), 0);
    EXPECT_EQ(gIITDecodeCount, 2);
}

TEST_F(IitTest, JpegLargerThanTheCacheIsDecodedEveryTime)
{
    // 1100 x 600: 5 x 3 tiles of 256 for 8 entries.
    const std::string path = folder_.Write("wide.jpg", EncodeJpeg(Aerial(1100, 600, 2), 80));
    // The height keeps the proportions: 600 x 240 / 1100 is about 131.
    const itlRect source = {0, 0, 1100, 600}, destination = {0, 0, 240, 131};
    Screen565 screen(240, 320);
    for (int read = 1; read <= 2; ++read) {
        testing::internal::CaptureStderr();
        ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &source, &destination), 0);
        // The warning is matched in full, once per read, so a change to its wording or to how
        // often it is printed fails here.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Warning: jpg " + path + " exceeds cache size\n");
        EXPECT_EQ(gIITDecodeCount, read);
    }
    // A pixel inside the rectangle was drawn, so the oversized photo is still shown despite the
    // warning.
    EXPECT_NE(screen.at(120, 60), 0);
}

// A one-component JPEG is not an error: the read returns 0 and leaves the screen as it was.
TEST_F(IitTest, GreyJpegDrawsNothing)
{
    Picture grey{64, 64, 1, Bytes(64 * 64, 0x90)};
    const std::string path = folder_.Write("grey.jpg", EncodeJpeg(grey));
    Screen565 screen(64, 64, 0x1234);
    const itlRect r = {0, 0, 64, 64};
    // Read twice, so that whatever the first read left in the cache is not drawn by the second.
    for (int read = 0; read < 2; ++read) {
        ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &r, &r), 0);
        for (uint16_t v : screen.pixels) {
            ASSERT_EQ(v, 0x1234);
        }
    }
}

// The source starts at x = 500 in an image 128 wide. All three formats must report success, leave
// the background alone and decode nothing.
TEST_F(IitTest, SourceOutsideTheImageDrawsNothing)
{
    TpgOptions tpg;
    tpg.tileSize = 64;
    const Picture p = Aerial(128, 128, 1);
    const std::string paths[] = {folder_.Write("a.jpg", EncodeJpeg(p)), folder_.Write("a.jp2", EncodeJp2(p)),
                                 folder_.Write("a.tpg", WriteTpg(p, tpg))};
    for (const std::string& path : paths) {
        Screen565 screen(100, 100, 0x5555);
        const itlRect source = {500, 10, 50, 50}, destination = {0, 0, 100, 100};
        EXPECT_EQ(iitReadImage(path.c_str(), &screen.image, &source, &destination), 0) << path;
        for (uint16_t v : screen.pixels) {
            ASSERT_EQ(v, 0x5555) << path;
        }
    }
    EXPECT_EQ(gIITDecodeCount, 0);
}

// 1024 pixels into 256 is a factor of 4, so the whole reduced image is 256 x 256 and fills exactly
// one tile.
TEST_F(IitTest, UntiledJpeg2000DecodesAtFactorFourThroughThe256Cache)
{
    const Picture p = Aerial(1024, 1024, 9);
    const std::string path = folder_.Write("aerial.g2", EncodeJp2(p));
    const itlRect source = {0, 0, 1024, 1024}, destination = {0, 0, 256, 256};
    Screen565 screen(256, 256);
    ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &source, &destination), 0);
    EXPECT_EQ(gIITDecodeCount, 1);
    // Looked up directly at tile (0, 0), to show which cache took the result.
    const iitCacheEntry* entry = iit_FindEntry(&gTileCacheArr[0], path.c_str(), 0, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_LT(meanDifference(p, source, screen, destination), 14.0);

    Screen565 again(256, 256);
    ASSERT_EQ(iitReadImage(path.c_str(), &again.image, &source, &destination), 0);
    EXPECT_EQ(gIITDecodeCount, 1);
    // Equal pixel for pixel, because both draws come from the same cached tile.
    EXPECT_EQ(again.pixels, screen.pixels);

    iitImageInfo info;
    ASSERT_EQ(iitGetImageInfo(path.c_str(), &info), 0);
    EXPECT_EQ(info.width, 1024);
    EXPECT_EQ(info.bytesPerPixel, 3);
}

TEST_F(IitTest, TiledJpeg2000PansWithoutDecodingAgain)
{
    Jp2Options options;
    options.tileSize = 128;
    const Picture p = Aerial(640, 480, 4);
    const std::string path = folder_.Write("tiled.jp2", EncodeJp2(p, options));
    Screen565 screen(240, 320);
    const itlRect destination = {0, 0, 240, 320};
    // 1:1 through the 128 cache: 3 x 3 tiles.
    const itlRect at100 = {100, 50, 240, 320}, at140 = {140, 50, 240, 320}, at300 = {300, 50, 240, 320};
    ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &at100, &destination), 0);
    // Columns 100 to 339 and rows 50 to 369 both touch tiles 0, 1 and 2 of 128 pixels: 3 x 3
    // decodes.
    EXPECT_EQ(gIITDecodeCount, 9);
    EXPECT_LT(meanDifference(p, at100, screen, destination), 10.0);
    // 40 pixels on: still within the same tiles.
    ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &at140, &destination), 0);
    // Columns 140 to 379 need only tiles 1 and 2, which are already held.
    EXPECT_EQ(gIITDecodeCount, 9);
    EXPECT_LT(meanDifference(p, at140, screen, destination), 10.0);
    // Two columns of tiles on: only those are decoded.
    ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &at300, &destination), 0);
    // Columns 300 to 539 touch tiles 2, 3 and 4. Tile column 2 is held, so 2 new columns of 3 rows
    // add 6 to the 9.
    EXPECT_EQ(gIITDecodeCount, 15);
    EXPECT_LT(meanDifference(p, at300, screen, destination), 10.0);
}

TEST_F(IitTest, TpgReadsThroughThe32CacheAtOneEighth)
{
    // 2048 x 2048 in tiles of 256 into 256 x 256: factor 8, tiles of 32.
    TpgOptions options;
    options.tileSize = 256;
    const Picture p = Aerial(2048, 2048, 5);
    const std::string path = folder_.Write("big.tpg", WriteTpg(p, options));
    const itlRect source = {0, 0, 2048, 2048}, destination = {0, 0, 256, 256};
    Screen565 screen(256, 256);
    ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &source, &destination), 0);
    // 2048 / 256 is 8 tiles each way, so 64 decodes.
    EXPECT_EQ(gIITDecodeCount, 64);
    int32_t used = 0;
    ASSERT_TRUE(listHolds(&gTileCacheArr[3], &used));
    // The 64 tiles fill the cache to its last entry, and the second read below still finds them
    // all.
    EXPECT_EQ(used, 64);
    EXPECT_LT(meanDifference(p, source, screen, destination), 16.0);

    Screen565 again(256, 256);
    ASSERT_EQ(iitReadImage(path.c_str(), &again.image, &source, &destination), 0);
    EXPECT_EQ(gIITDecodeCount, 64);
    EXPECT_EQ(again.pixels, screen.pixels);

    // Zeroed first, so the tileSize checked below stays 0 unless the call writes it.
    iitImageInfo info = {};
    ASSERT_EQ(iitGetImageInfo(path.c_str(), &info), 0);
    EXPECT_EQ(info.width, 2048);
    EXPECT_EQ(info.tileSize, 0);  // only width, height and bytes are passed out
}

TEST_F(IitTest, HugeTpgIsDrawnWholeIntoTheScreen)
{
    // 16384 x 16384 of flat tiles in four colours; into 240 x 320 the
    // factor is 64, tiles of 4 pixels have no cache: one region decode.
    TpgOptions options;
    options.tileSize = 256;
    options.quality = 50;
    const uint8_t colours[4][3] = {{200, 40, 40}, {40, 200, 40}, {40, 40, 200}, {220, 220, 60}};
    const std::string path = folder_.Write(
        "huge.tpg", WriteTpg(16384, 16384,
                             [&colours](int32_t x, int32_t y, int32_t w, int32_t h) {
                                 Picture t{w, h, 3, Bytes(static_cast<size_t>(w) * h * 3)};
                                 // The colour changes every 4096 pixels along both axes, which
                                 // gives diagonal bands: quarter (1, 1) has the same colour as
                                 // quarter (2, 0).
                                 const uint8_t* c = colours[((x / 4096) + (y / 4096)) % 4];
                                 for (size_t i = 0; i < t.pixels.size(); i += 3) {
                                     std::memcpy(&t.pixels[i], c, 3);
                                 }
                                 return t;
                             },
                             options));
    // 16384 / 240 is about 68, hence the factor of 64. The rectangle starts at y = 40, so rows
    // above it must stay empty.
    const itlRect source = {0, 0, 16384, 16384}, destination = {0, 40, 240, 240};
    Screen565 screen(240, 320);
    ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &source, &destination), 0);
    EXPECT_EQ(gIITDecodeCount, 1);
    // Quarters of 4096 pixels: 60 screen pixels each.
    const auto near = [](uint16_t v, const uint8_t* c) {
        // Widens the 5, 6 and 5 bit fields back to 8 bits. That alone loses up to 7 (220 becomes
        // 216 in red), and the low JPEG quality adds more, so the tolerance is 24.
        return std::abs(((v >> 11) << 3) - c[0]) < 24 && std::abs((((v >> 5) & 0x3F) << 2) - c[1]) < 24 &&
               std::abs(((v & 0x1F) << 3) - c[2]) < 24;
    };
    // Screen y 70 is 30 rows into the picture, in the first row of quarters. Both (150, 70) and
    // (90, 130) must show colour 2: quarters (2, 0) and (1, 1).
    EXPECT_TRUE(near(screen.at(30, 70), colours[0]));
    EXPECT_TRUE(near(screen.at(90, 70), colours[1]));
    EXPECT_TRUE(near(screen.at(150, 70), colours[2]));
    EXPECT_TRUE(near(screen.at(90, 130), colours[2]));
    EXPECT_EQ(screen.at(100, 20), 0);
}

TEST_F(IitTest, UncachedTpgDrawsSmallPhotosAtAnyOffset)
{
    // Tiles of 100: at factor 2 the 50 cache does not exist. The rectangle
    // at odd pixels is decoded as the reduced one covers it.
    TpgOptions options;
    options.tileSize = 100;
    const Picture p = Harbour(150, 100);
    const std::string path = folder_.Write("small.tpg", WriteTpg(p, options));
    // 149 into 60 is a reduction of about 2.5, so the factor is 2 and a tile of 100 shrinks to 50.
    const itlRect source = {1, 1, 149, 99}, destination = {10, 10, 60, 40};
    Screen565 screen(80, 60);
    ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &source, &destination), 0);
    EXPECT_EQ(gIITDecodeCount, 1);
    // Crisp quays and masts at 1/2.5: a sampled edge moves a pixel.
    EXPECT_LT(meanDifference(p, source, screen, destination), 24.0);
    // Outside the rectangle, which starts at (10, 10).
    EXPECT_EQ(screen.at(5, 5), 0);
}

TEST_F(IitTest, EmptyTpgTilesAreSkipped)
{
    TpgOptions options;
    options.tileSize = 64;
    // The photo is two tiles wide and one high, so this leaves the left half without data.
    options.empty = [](int32_t tx, int32_t) { return tx == 0; };
    const std::string path = folder_.Write("holes.tpg", WriteTpg(Aerial(128, 64, 3), options));
    Screen565 screen(128, 64, 0x0841);
    const itlRect r = {0, 0, 128, 64};
    ASSERT_EQ(iitReadImage(path.c_str(), &screen.image, &r, &r), 0);
    // The left half keeps the background and the right half is drawn, while the read as a whole
    // succeeds.
    EXPECT_EQ(screen.at(10, 10), 0x0841);
    EXPECT_NE(screen.at(100, 10), 0x0841);
}

TEST_F(IitTest, FailuresGiveTheirCodesAndKeepTheCaches)
{
    TpgOptions options;
    options.tileSize = 64;
    Bytes tpg = WriteTpg(Aerial(256, 128, 3), options);
    // The word at kTpgIndex gives where the index starts; one entry further on is the second tile.
    const uint32_t entry = Word(tpg, kTpgIndex) + kTpgEntryBytes;  // tile (1, 0)
    const uint32_t at = Word(tpg, entry + 16);
    // Overwrites the start of that tile's stored data and leaves the file's index intact, so the
    // photo opens and the trouble appears only when the tile is decoded.
    for (uint32_t i = 0; i < 64; ++i) {
        tpg[at + i] = 0xFF;
    }
    const std::string damaged = folder_.Write("damaged.tpg", tpg);
    const std::string missing = folder_.path() + "/missing.tpg";
    const std::string notTpg = folder_.Write("garbage.tpg", Bytes(100, 'x'));
    const std::string notJpeg = folder_.Write("garbage.jpg", Bytes(100, 'x'));
    const std::string notJp2 = folder_.Write("garbage.jp2", Bytes(100, 'x'));
    const std::string tooLong = folder_.path() + "/" + std::string(260, 'n') + ".tpg";
    Screen565 screen(128, 64);
    const itlRect r = {0, 0, 256, 128}, d = {0, 0, 128, 64};
    // The code depends on the format: garbage in a TPG counts as not opened, in a JPEG as a failed
    // region, and in a JPEG 2000 as an unknown type.
    EXPECT_EQ(iitReadImage(missing.c_str(), &screen.image, &r, &d), IIT_NOT_OPENED);
    EXPECT_EQ(iitReadImage(notTpg.c_str(), &screen.image, &r, &d), IIT_NOT_OPENED);
    EXPECT_EQ(iitReadImage(notJpeg.c_str(), &screen.image, &r, &d), IIT_REGION_FAILED);
    EXPECT_EQ(iitReadImage(notJp2.c_str(), &screen.image, &r, &d), IIT_UNKNOWN_TYPE);
    EXPECT_EQ(iitReadImage(tooLong.c_str(), &screen.image, &r, &d), IIT_NOT_OPENED);
    const int32_t result = iitReadImage(damaged.c_str(), &screen.image, &r, &d);
    // Either outcome is accepted for the damaged tile; what matters is the state of the caches
    // checked next.
    EXPECT_TRUE(result == IIT_DECODE_FAILED || result == 0) << result;
    // A failed decode must not leave an entry out of place or unlinked in any of the caches.
    for (int32_t i = 0; i < gTileCacheArrCount; ++i) {
        int32_t used = 0;
        EXPECT_TRUE(listHolds(&gTileCacheArr[i], &used)) << i;
    }
    iitImageInfo info;
    // The information call has its own codes: the missing TPG that a read reports as
    // IIT_NOT_OPENED gives IIT_DECODE_FAILED here.
    EXPECT_EQ(iitGetImageInfo(missing.c_str(), &info), IIT_DECODE_FAILED);
    EXPECT_EQ(iitGetImageInfo(notJpeg.c_str(), &info), IIT_NOT_OPENED);
    EXPECT_EQ(iitGetImageInfo(notJp2.c_str(), &info), IIT_NOT_OPENED);
    EXPECT_EQ(iitGetImageInfo((folder_.path() + "/none.jp2").c_str(), &info), IIT_NOT_OPENED);
    EXPECT_EQ(iitForceFileClose(), 0);
}

TEST_F(IitTest, LargeImagesPassTheLoadBuffer)
{
    // A 1200 x 1000 JPEG needs 3.6 MB at full size.
    const std::string path = folder_.Write("large.jpg", EncodeJpeg(Aerial(1200, 1000, 1), 60));
    Screen565 screen(240, 200);
    const itlRect r = {0, 0, 1200, 1000}, d = {0, 0, 240, 200};
    // 1200 x 1000 x 3 is 3600000 bytes against a load buffer of 3145728. The small destination
    // does not help, so a reduction of 5 is refused as well.
    EXPECT_EQ(iitReadImage(path.c_str(), &screen.image, &r, &d), IIT_TOO_LARGE);
}

TEST_F(IitTest, GetImageReadsIntoANewImage)
{
    const Picture p = Harbour(200, 100);
    const std::string path = folder_.Write("view.jpg", EncodeJpeg(p));
    const itlRect r = {0, 0, 200, 100};
    itlImage* image = iitGetImage(path.c_str(), &r, 100, 50, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 100);
    // 100 x 50 pixels of 2 bytes, the layout of a Screen565, which is what allows the plain copy
    // below.
    EXPECT_EQ(image->size, 100 * 50 * 2);
    Screen565 copy(100, 50);
    std::memcpy(copy.pixels.data(), image->pixels, static_cast<size_t>(image->size));
    EXPECT_LT(meanDifference(p, r, copy, {0, 0, 100, 50}), 14.0);
    // The caller owns the returned image and gives it back in two steps: first what it holds, then
    // the struct itself.
    itlDeallocateImage(image);
    itlFree(image);
    EXPECT_EQ(iitGetImage((folder_.path() + "/none.jpg").c_str(), &r, 100, 50, 2), nullptr);
}

TEST_F(IitTest, CardRemovalWaitsForTheReader)
{
    // The card check closes the files while the chart-draw task reads:
    // never under a decoder.
    TpgOptions options;
    options.tileSize = 64;
    const std::string path = folder_.Write("pan.tpg", WriteTpg(Aerial(512, 512, 2), options));
    // Atomic because one thread writes it while the other polls it.
    std::atomic<bool> done{false};
    std::thread card([&done] {
        while (!done) {
            iitForceFileClose();
            std::this_thread::yield();
        }
    });
    Screen565 screen(240, 320);
    for (int i = 0; i < 20; ++i) {
        // The last rectangle starts at (152, 76) and ends at (392, 396), so all 20 stay inside the
        // 512 x 512 photo.
        const itlRect r = {i * 8, i * 4, 240, 320}, d = {0, 0, 240, 320};
        // EXPECT and not ASSERT: leaving the test early would destroy a thread that has not been
        // joined, which ends the process.
        EXPECT_EQ(iitReadImage(path.c_str(), &screen.image, &r, &d), 0);
        // Emptying the 64 cache makes the next read go back to the file, so reads and closes keep
        // meeting.
        iitEmptyCache(64);
    }
    done = true;
    card.join();
}

} // namespace
