// The road build's loader decodes into the work buffer of its texture
// block: a container region larger than that buffer is decimated into it
// rather than written over the caches laid out after it.
#include "terrain/dam/dam_lib.h"
#include "terrain/image/iit.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/loader.h"
#include "terrain/view3d/resmgr.h"
#include "tools/imagewriter/imagewriter.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr uint8_t kUntouched = 0xA5;

TEST(RoadLoader, AContainerRegionStaysInsideTheWorkBuffer)
{
    char pattern[] = "/tmp/k5_roadloaderXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    ASSERT_EQ(iitInitToolkit(0x400000, 0, nullptr, nullptr), 0);
    ASSERT_EQ(InitDamLib(0x300000, nullptr, 1000, 4096, nullptr), 1);

    // One tile whose level-2 texture is the whole of a 768-pixel container.
    imagewriter::Picture picture{768, 768, 3, {}};
    for (int32_t i = 0; i < 768 * 768; ++i) {
        picture.pixels.insert(picture.pixels.end(), {200, 40, 40});
    }
    std::filesystem::create_directories(folder + "/topdown");
    terrainwriter::WriteFile(folder + "/topdown/AREA.tpg", imagewriter::WriteTpg(picture));
    terrainwriter::TextureLinks links;
    links.tiles = 1;
    links.links.push_back({{"AREA", 0, 0, 768, 768}});
    links.links.push_back({{"AREA", 0, 0, 768, 768}});
    terrainwriter::WriteFile(folder + "/links.d2t", terrainwriter::WriteTextureLinks(links));
    ASSERT_EQ(OpenTextureLinkFile((folder + "/links.d2t").c_str()), 1);
    const char* names[] = {"r1", "r2", "r3", "r4"};
    TileResMgr_Init(1024, 588, 1126, (folder + "/topdown").c_str(), "g1", 0, 4, names, 1);

    // The 10 MB block: 786432 bytes of work buffer, then the caches.
    std::unique_ptr<uint8_t[]> block(new uint8_t[I3D_TEXTURE_BLOCK]);
    ASSERT_EQ(InitTileTxtCachesFromMemory(block.get(), I3D_TEXTURE_BLOCK), 0);
    ASSERT_EQ(gLoaderBufferBytes, 786432);
    const size_t work = static_cast<size_t>(gLoaderBufferBytes);
    std::fill(block.get() + work, block.get() + I3D_TEXTURE_BLOCK, kUntouched);

    std::vector<uint16_t> pixels(512 * 512);
    TileTxtCacheEntry entry{};
    entry.tile = 0;
    entry.level = 2;
    entry.texture = {512, 512, 9, 9, pixels.data(), nullptr};
    EXPECT_EQ(LoadExternalTxt_TPG(&entry), 0);
    const uint16_t red = static_cast<uint16_t>(((200 >> 3) << 11) | ((40 >> 2) << 5) | (40 >> 3));
    EXPECT_NEAR(pixels[512 * 256 + 256] >> 11, red >> 11, 1) << "the picture arrived";
    size_t overwritten = 0;
    for (size_t i = work; i < I3D_TEXTURE_BLOCK; ++i) {
        overwritten += block[i] != kUntouched;
    }
    EXPECT_EQ(overwritten, 0u) << "the caches after the work buffer are left alone";

    // Without a layout there is no buffer: nothing is decoded.
    ReleaseTileTxtCachesLayout();
    EXPECT_EQ(LoadExternalTxt_TPG(&entry), LOADER_CANT_LOAD_TXT);

    TileResMgr_Destroy();
    CloseTextureLinkFile();
    ShutDownDamLib();
    iitShutdown();
    std::filesystem::remove_all(folder);
}

} // namespace
