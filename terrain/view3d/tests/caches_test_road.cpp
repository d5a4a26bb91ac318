// The texture caches laid out in the block the road program hands over, and
// the frame's sky and ground backdrop.
#include "terrain/tre/tre_math.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/tests/road_doubles_road.h"
#include "ui/tests/reference_compare.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

TEST(TextureBlock, LevelsAndEntriesBySize)
{
    struct Case {
        size_t size;
        int32_t result;
        int32_t top;
        std::vector<int32_t> entries;
        size_t work;
    };
    const Case cases[] = {
        {0xA00000 - 1, TXT_BLOCK_TOO_SMALL, 0, {}, 0},
        {0xA00000, 0, 2, {32, 26, 10}, 786432},
        // 24 MiB: the larger reserve of 50 entries.
        {0x1800000, 0, 3, {64, 28, 11, 5}, 3145728},
    };
    for (const Case& c : cases) {
        TxtBlockLayout layout;
        EXPECT_EQ(TxtBlockLayoutOf(c.size, &layout), c.result) << c.size;
        if (c.result != 0) {
            continue;
        }
        EXPECT_EQ(layout.top, c.top) << c.size;
        EXPECT_EQ(std::vector<int32_t>(layout.entries, layout.entries + layout.top + 1), c.entries) << c.size;
        EXPECT_EQ(layout.workBuffer, c.work) << c.size;
    }
}

TEST(TextureBlock, TheEntriesLieInTheBlockAfterTheWorkBuffer)
{
    for (const size_t size : {size_t{0xA00000}, size_t{0x1800000}}) {
        gRoadDoubles.texts.clear();
        std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
        ASSERT_EQ(InitTileTxtCachesFromMemory(block.get(), size), 0);
        TxtBlockLayout layout;
        TxtBlockLayoutOf(size, &layout);
        EXPECT_EQ(gLoaderBuffer, block.get());
        EXPECT_EQ(static_cast<size_t>(gLoaderBufferBytes), layout.workBuffer);
        ASSERT_EQ(gTileTxtCacheArrCount, layout.top + 1);
        const uint8_t* next = block.get() + layout.workBuffer;
        std::string logged = std::to_string(size);
        for (int32_t level = 0; level <= layout.top; ++level) {
            const TileTxtCache& cache = gTileTxtCacheArr[level];
            EXPECT_EQ(cache.size, 128 << level);
            EXPECT_EQ(cache.capacity, layout.entries[level]);
            EXPECT_EQ(cache.list.count, layout.entries[level]);
            logged += ", " + std::to_string(layout.entries[level]);
            for (int32_t i = 0; i < cache.capacity; ++i) {
                const TileTxtCacheEntry& e = cache.entries[i];
                ASSERT_EQ(reinterpret_cast<const uint8_t*>(e.texture.pixels), next) << level << " " << i;
                EXPECT_EQ(e.texture.width, cache.size);
                EXPECT_EQ(e.texture.log2Width, 7 + level);
                EXPECT_EQ(e.tile, -1);
                next += static_cast<size_t>(cache.size) * cache.size * 2;
            }
        }
        EXPECT_LE(next, block.get() + size);
        EXPECT_LE(static_cast<size_t>(block.get() + size - next), 32768u);
        EXPECT_TRUE(gRoadDoubles.Logged(logged)) << logged;
        EXPECT_FALSE(gRoadDoubles.Logged("Error in InitTileTxtCachesFromMemory"));
        EXPECT_NE(TileTxtCache_OfSize(128 << layout.top), nullptr);
        EXPECT_EQ(TileTxtCache_OfSize(128 << (layout.top + 1)), nullptr) << "no cache above the top level";
        // The layout goes, the block's pixels stay the caller's (ASan reports
        // a free of memory inside the block).
        ReleaseTileTxtCachesLayout();
        EXPECT_EQ(gTileTxtCacheArrCount, 0);
        EXPECT_EQ(gLoaderBuffer, nullptr);
        EXPECT_EQ(gLoaderBufferBytes, 0);
    }
    std::vector<uint8_t> small(0xA00000 - 2);
    EXPECT_EQ(InitTileTxtCachesFromMemory(small.data(), small.size()), TXT_BLOCK_TOO_SMALL);
    EXPECT_EQ(gTileTxtCacheArrCount, 0);
}

uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 5) | b); }

// The rows of a frame with the horizon at a, from the colour rules.
TEST(Backdrop, RowsFollowTheHorizon)
{
    constexpr int32_t w = 4;
    constexpr int32_t h = 320;
    struct Row {
        int32_t horizon;
        int32_t row;
        uint16_t colour;
    };
    const Row rows[] = {
        {100, 0, 0x061D},                  // far above: the sky colour
        {100, 67, 0x061D},                 // 33 above
        {100, 68, Rgb(0, 48, 29)},         // 32 above: the blend's end is the sky colour
        {100, 99, Rgb(30, 62, 30)},        // 1 above: nearly white
        {100, 84, Rgb(15, 55, 30)},        // 16 above
        {100, 100, 0xFFFF},                // the horizon: 20 before the band's end
        {100, 110, Rgb(16, 35, 19)},       // m = 10
        {100, 119, Rgb(3, 10, 9)},         // the band's last row
        {100, 120, 0x4108},                // the ground
        {100, 319, 0x4108},
        {310, 310, Rgb(16, 35, 19)},       // a band cut by the frame: m from its end at 320
        {310, 319, Rgb(3, 10, 9)},
        {310, 309, Rgb(30, 62, 30)},
        {-5, 0, Rgb(23, 49, 25)},          // the horizon above the frame: m = 15 at row 0
        {-5, 14, Rgb(3, 10, 9)},
        {-5, 15, 0x4108},
        {-21, 0, 0x4108},                  // more than 20 above: all ground
        {400, 319, 0x061D},                // below the frame: all sky
        {330, 319, Rgb(20, 57, 30)},        // 11 above
    };
    std::vector<uint16_t> pixels(w * h);
    for (const Row& r : rows) {
        I3D_DrawBackdrop(pixels.data(), w, h, r.horizon);
        EXPECT_EQ(pixels[r.row * w], r.colour) << "horizon " << r.horizon << " row " << r.row;
        EXPECT_EQ(pixels[r.row * w + w - 1], r.colour) << "a whole row";
    }
}

TEST(Backdrop, TheHorizonFromThePitch)
{
    Tre_InitSinCosTable();
    // Level, 15 degrees up and down (8192 steps a turn) at d = 314.
    EXPECT_EQ(I3D_HorizonRow(320, 314, 0), 160);
    EXPECT_LT(I3D_HorizonRow(320, 314, 341), 160 - 80);
    EXPECT_GT(I3D_HorizonRow(320, 314, 8192 - 341), 160 + 80);
    EXPECT_EQ(I3D_HorizonRow(278, 314, 0), 139);
}

// The two frames as the view shows them at 240 x 320 and, below the map
// screen's widest split, at 240 x 278 (the focal distance kept), the
// camera at the pitch of a placed camera.
TEST(Backdrop, Pictures)
{
    Tre_InitSinCosTable();
    const int32_t focal = I3D_FocalDistance(320, 54.0f);
    for (const int32_t h : {320, 278}) {
        Rgb565Image image{240, h, std::vector<uint16_t>(static_cast<size_t>(240 * h))};
        I3D_DrawBackdrop(image.pixels.data(), 240, h, I3D_HorizonRow(h, focal, 7800));
        const std::string name = "road_backdrop_" + std::to_string(h);
        scr_CompareWithReference(
            image,
            (std::filesystem::path(K5_TEST_SOURCE_DIR).parent_path() / "view3d/tests/reference" / (name + ".png"))
                .string(),
            name);
    }
}

} // namespace
