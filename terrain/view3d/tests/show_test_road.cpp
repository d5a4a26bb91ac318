// The road program's view on its own threads: the start-up leaves the loop
// stopped without a texture block; a show lays the caches out in a new
// block, opens the dataset under the boat and releases the loop, which
// posts one frame notice per frame shown; keys, data and resizes reach the
// running loop; a hide pauses it and frees the block.
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/3d_main.h"
#include "terrain/view3d/gpsarrow.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/nav3d.h"
#include "terrain/view3d/road3d.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/route3d.h"
#include "terrain/view3d/tests/road_doubles_road.h"
#include "terrain/view3d/txtcache.h"
#include "tools/imagewriter/imagewriter.h"
#include "tools/terrainwriter/terrainwriter.h"
#include "terrain/view3d/renderer.h"
#include "ui/win_dispatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The dataset's south-west corner and its 3 x 3 tiles of 2048 m.
constexpr int32_t kOriginX = 1000000;
constexpr int32_t kOriginY = 5000000;

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// What the running loop keeps, read between two of its passes.
template <typename Read>
auto BetweenPasses(Read read)
{
    I3DPassLock pass;
    return read();
}

int FramesPosted()
{
    std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
    return gRoadDoubles.framesPosted;
}

int StartSemValue()
{
    int value = -1;
    sem_getvalue(&gI3DControl.startSem, &value);
    return value;
}

class RoadShow : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/k5-roadshow-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        const std::string base = folder_ + "/Quillare/Charts";
        std::filesystem::create_directories(base);
        terrainwriter::TerrainPlan plan;
        plan.name = "hills";
        plan.across = 3;
        plan.down = 3;
        plan.originX = kOriginX;
        plan.originY = kOriginY;
        plan.gridStepMetres = 64;
        // Each tile with an embedded texture of its own green.
        std::vector<std::pair<std::string, terrainwriter::Bytes>> files;
        terrain_ = terrainwriter::PlanTerrain(plan, &files);
        uint8_t green = 120;
        for (auto& [name, bytes] : files) {
            if (name.size() > 4 && name.substr(name.size() - 4) == ".dam") {
                imagewriter::Picture picture{256, 256, 3, {}};
                for (int32_t i = 0; i < 256 * 256; ++i) {
                    picture.pixels.insert(picture.pixels.end(), {40, green, 60});
                }
                terrainwriter::TileImages images;
                images.rgb = {imagewriter::EncodeJpeg(picture), 256, 2};
                terrainwriter::AddTileImages(bytes, images);
                green = static_cast<uint8_t>(green + 12);
            }
            ASSERT_TRUE(terrainwriter::WriteFile(base + "/" + name, bytes));
        }
        const std::string settings = "DAMDATAPATH " + base + "\nTILESIZE 256\nUSE_TPG 0\nDYNAMICMAP 0\n";
        ASSERT_TRUE(terrainwriter::WriteFile(base + "/conf3D.txt", {settings.begin(), settings.end()}));
        gRoadDoubles.datasets = {"hills"};
        ASSERT_EQ(wfr_ProcessEvent(nullptr, WEV_Init, nullptr, nullptr, nullptr), KTX_SUCCESS);
        ASSERT_EQ(I3D_StartUp((folder_ + "/").c_str()), 0);
    }
    void TearDown() override
    {
        // The loop paused, waiting on its semaphore, before the files go.
        I3D_Hide();
        std::filesystem::remove_all(folder_);
    }

    static I3DShowPosition Inside() { return {1, kOriginX + 3000, kOriginY + 2000, 1}; }

    // A frame announced after the last one was shown.
    static bool NextFrame(int after) { return WaitFor([&] { return FramesPosted() > after; }); }

    std::string folder_;
    terrainwriter::Terrain terrain_;
};

TEST_F(RoadShow, ShowAndHideFollowTheStoppedMark)
{
    // The start-up: initialised, the loop stopped and Idle, no block.
    EXPECT_EQ(gI3D.initialised, 1);
    EXPECT_EQ(gI3DControl.stopped, 1);
    EXPECT_EQ(gI3DControl.splitStatus, I3D_SPLIT_IDLE);
    EXPECT_EQ(gI3DControl.textureBlock, nullptr);
    EXPECT_EQ(gI3DControl.cachesLaidOut, 0);
    EXPECT_EQ(I3D_Start(nullptr, 0), I3D_NO_TEXTURE_MEMORY) << "no caches and no block";
    EXPECT_TRUE(gRoadDoubles.Logged("I3D_Start no memory allocated for textures -31"));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(FramesPosted(), 0) << "the stopped loop draws nothing";

    // A show: a new block, the dataset under the boat, the loop released.
    EXPECT_EQ(I3D_Show(1, 0, 1, Inside()), 0);
    uint8_t* const first = gI3DControl.textureBlock;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(gI3DControl.cachesLaidOut, 1);
    EXPECT_EQ(gI3DControl.stopped, 0);
    EXPECT_EQ(gI3DControl.splitStatus, I3D_SPLIT_NONE);
    EXPECT_STREQ(gI3D.currentDataset, "hills");
    EXPECT_EQ(gI3D.placeholder, 0);
    EXPECT_TRUE(gRoadDoubles.Logged("I3D_Start3D: Opening hills , because inside a tile of dds"));
    EXPECT_EQ(gI3D.outOfDds.running, 1) << "the out-of-dataset timer restarted";
    EXPECT_EQ(gI3D.outOfDds.accumulated, 0);
    EXPECT_EQ(gI3D.outOfDds.period, I3D_OUT_OF_DDS_PERIOD);
    ASSERT_TRUE(NextFrame(0)) << "the first pass draws";

    // Until the frame is shown nothing more is drawn, whatever is asked.
    const int drawn = FramesPosted();
    for (int i = 0; i < 5; ++i) {
        M3DQueue_Send(&gM3DQueue, M3D_CMD_REDRAW, 0);
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(FramesPosted(), drawn) << "one notice per frame shown";
    refresh_3d_view();
    ASSERT_TRUE(NextFrame(drawn));

    // A second show while running posts nothing: the loop goes on.
    EXPECT_EQ(I3D_Show(1, 0, 1, Inside()), 0);
    EXPECT_EQ(gI3DControl.textureBlock, first) << "the held block is kept";
    const int running = FramesPosted();
    refresh_3d_view();
    EXPECT_TRUE(NextFrame(running)) << "the loop was not paused";

    // A hide pauses the loop and frees the block; a second one posts nothing.
    EXPECT_EQ(I3D_Hide(), 0);
    EXPECT_EQ(gI3DControl.stopped, 1);
    EXPECT_EQ(gI3DControl.textureBlock, nullptr);
    EXPECT_EQ(gI3DControl.cachesLaidOut, 0);
    EXPECT_EQ(I3D_Hide(), 0);
    EXPECT_EQ(StartSemValue(), 0) << "the paused loop was not woken";
    const int paused = FramesPosted();
    M3DQueue_Send(&gM3DQueue, M3D_CMD_REDRAW, 0);
    refresh_3d_view();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(FramesPosted(), paused) << "the paused loop draws nothing";

    // The next show allocates a block again and the loop draws on.
    EXPECT_EQ(I3D_Show(1, 0, 1, Inside()), 0);
    EXPECT_NE(gI3DControl.textureBlock, nullptr);
    EXPECT_EQ(gI3DControl.stopped, 0);
    EXPECT_TRUE(NextFrame(paused));
}

TEST_F(RoadShow, KeysDataAndResizeReachTheRunningLoop)
{
    ASSERT_EQ(I3D_Show(1, 0, 1, Inside()), 0);
    ASSERT_TRUE(NextFrame(0));
    EXPECT_EQ(GetVisibleNavSigns(), 3) << "both kinds of signs from the show";

    // Tiles arrive, are refined and drawn, each frame once it was shown.
    EXPECT_TRUE(WaitFor([] {
        const int shown = FramesPosted();
        refresh_3d_view();
        WaitFor([&] { return FramesPosted() > shown; }, 200ms);
        return BetweenPasses([] { return gRendererFrameVertices > 0; });
    })) << "the terrain is drawn";

    // Key mode 1 tilts: the up key's flag is set, then cleared on release.
    EXPECT_EQ(I3D_TranslateKey(28), I3D_KEY_HANDLED);
    EXPECT_EQ(I3D_TranslateKey(72), I3D_KEY_HANDLED);
    EXPECT_TRUE(WaitFor([] { return BetweenPasses([] { return gNav3D.keys[NAV3D_KEY_TILT_UP] == 1; }); }));
    EXPECT_EQ(I3D_TranslateKey(72 + 128), I3D_KEY_HANDLED);
    EXPECT_TRUE(WaitFor([] { return BetweenPasses([] { return gNav3D.keys[NAV3D_KEY_TILT_UP] == 0; }); }));

    // A route of three points and a target become the 3D route's.
    const int32_t route[3][2] = {{kOriginX + 50, kOriginY + 50}, {kOriginX + 150, kOriginY + 200},
                                 {kOriginX + 300, kOriginY + 250}};
    I3D_SetRoute(route, 3);
    I3D_SetTargetWaypoint(1);
    EXPECT_TRUE(WaitFor([] { return BetweenPasses([] { return gRoute3D.count == 3 && gRoute3D.target == 1; }); }));
    EXPECT_EQ(BetweenPasses([] { return gRoute3D.status; }), ROUTE3D_NAVIGATING);
    EXPECT_EQ(BetweenPasses([] { return gRoute3D.points[0].x; }), 50 * 8) << "world units from the dataset's origin";

    // The split of 84: the frame is 240 x 278 with the focal distance kept,
    // and a frame of that size follows.
    const int32_t focal = gI3DControl.frame.focal;
    const int before = FramesPosted();
    refresh_3d_view();
    ASSERT_EQ(I3D_SplitResize(0, 84), 0);
    EXPECT_EQ(gI3DControl.frame.height, 278);
    EXPECT_EQ(gI3DControl.frame.focal, focal);
    EXPECT_LT(gI3DControl.frame.fov, I3D_FRAME_FOV);
    EXPECT_TRUE(NextFrame(before));
}

// A show without a fix places the boat on the terrain at once, though no
// tile was loaded yet; without a fix the loop leaves its height alone.
TEST_F(RoadShow, AShowPlacesTheBoatOnTheTerrain)
{
    // Sample (10, 5) of tile (1, 0): 64 m a sample, 2048 m a tile.
    const I3DShowPosition onSample = {0, kOriginX + 2048 + 10 * 64, kOriginY + 5 * 64, 0};
    const int32_t sample = terrain_.grids.at(1).height(10, 5);  // 1/8 m
    ASSERT_GT(sample, 0);
    ASSERT_EQ(I3D_Show(1, 0, 1, onSample), 0);
    EXPECT_EQ(gI3D.placeholder, 0);
    EXPECT_EQ(gBarca.position.x, (onSample.x - kOriginX) * 8);
    EXPECT_EQ(gBarca.position.z, (kOriginY - onSample.y) * 8);
    EXPECT_NEAR(gBarca.position.y, static_cast<double>(sample) * GetVerticalExageration(), 1.0)
        << "the sample's height times the vertical exaggeration, in world units";
}

TEST_F(RoadShow, AShowAwayFromEveryDatasetRunsOnThePlaceholder)
{
    const I3DShowPosition far = {0, kOriginX + 500000, kOriginY, 0};
    ASSERT_EQ(I3D_Show(0, 1, 0, far), 0);
    EXPECT_EQ(gI3D.placeholder, 1);
    EXPECT_STREQ(gI3D.currentDataset, I3D_DUMMY_DATASET);
    EXPECT_EQ(gI3D.originX, far.x) << "the placeholder stands at the boat";
    EXPECT_TRUE(NextFrame(0)) << "the first pass draws without terrain";
    EXPECT_EQ(GetVisibleNavSigns(), 0);
}

// The road panel's entries: the options choose textures and signs, the
// cursor the place, the 10 MiB block is taken on start and freed on stop;
// keys the view does not take are answered as such.
TEST_F(RoadShow, ThePanelsEntriesStartFromTheCursorWithTheOptions)
{
    struct Case {
        int32_t photo, names, poi;
        int32_t textureMode;
        int32_t signs;
    } cases[] = {
        {0, 1, 0, 1, NAV_SIGNS_LABELS},  // no photo: the height colours
        {1, 0, 1, 3, 1},
        {1, 1, 1, 3, NAV_SIGNS_LABELS | 1},
    };
    for (const Case& c : cases) {
        const std::string name = "photo " + std::to_string(c.photo) + " names " + std::to_string(c.names) +
                                 " poi " + std::to_string(c.poi);
        const int before = FramesPosted();
        EXPECT_EQ(road3d_Start(0, 7, c.photo, c.names, c.poi, kOriginX + 3000, kOriginY + 2000, 1), ROAD3D_DONE);
        ASSERT_NE(gI3DControl.textureBlock, nullptr) << name;
        EXPECT_EQ(gI3DControl.textureBlockSize, size_t{0xA00000}) << name;
        EXPECT_EQ(BetweenPasses([] { return gMain3DRoad.textureMode; }), c.textureMode) << name;
        EXPECT_STREQ(gI3D.currentDataset, "hills") << name;
        ASSERT_TRUE(NextFrame(before)) << name;
        EXPECT_EQ(GetVisibleNavSigns(), c.signs) << name;
        EXPECT_EQ(BetweenPasses([] { return gBarca.position.x; }), 3000 * 8) << name << ": the cursor is the viewpoint";

        EXPECT_EQ(road3d_ProcessKey(28), ROAD3D_DONE) << name;  // the next key mode
        EXPECT_EQ(road3d_ProcessKey(72), ROAD3D_DONE) << name;
        EXPECT_EQ(road3d_ProcessKey(72 + 128), ROAD3D_DONE) << name;
        EXPECT_EQ(road3d_ProcessKey(71), ROAD3D_KEY_NOT_TAKEN) << name;
        EXPECT_EQ(road3d_ProcessKey(47), ROAD3D_KEY_NOT_TAKEN) << name << ": the camera follows the boat";
        EXPECT_EQ(road3d_ProcessKey(45), ROAD3D_KEY_NOT_TAKEN) << name;

        EXPECT_EQ(road3d_Stop(), ROAD3D_DONE) << name;
        EXPECT_EQ(gI3DControl.stopped, 1) << name;
        EXPECT_EQ(gI3DControl.textureBlock, nullptr) << name;
    }
}

TEST(RoadStart, BeforeTheInitialisationFails)
{
    EXPECT_EQ(I3D_Start(nullptr, 0), I3D_FAILED);
    EXPECT_TRUE(gRoadDoubles.Logged("I3D_Init must have been called, before I3D_Go3D -1"));
    // The show neither waits for the queue nor touches threads not made.
    EXPECT_EQ(I3D_Show(1, 0, 1, {0, 0, 0, 0}), 0) << "the show reports success all the same";
    M3DQueue_Send(&gM3DQueue, M3D_CMD_REDRAW, 0);
    M3DCommand none;
    EXPECT_EQ(M3DQueue_TryReceive(&gM3DQueue, &none), 0) << "a queue not made holds nothing";
}

// The road loop's screen error: a whole pixel more above 6000 vertices,
// half a pixel from 3001, half a pixel less below 2000 while above 2.
TEST(RoadLoop, TheScreenErrorFollowsTheRoadThresholds)
{
    struct Case {
        int32_t vertices;
        float error;
        float expected;
    };
    const Case cases[] = {
        {6001, 6.0f, 7.0f}, {6000, 6.0f, 6.5f}, {4000, 6.0f, 6.5f}, {3001, 6.0f, 6.5f},
        {3000, 6.0f, 6.0f}, {1999, 6.0f, 5.5f}, {1999, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        gScreenError = c.error;
        int32_t refineNeeded = 1;
        float lastChange = 0.0f;
        float before = 0.0f;
        Main3DAdjustScreenError(c.vertices, &refineNeeded, &lastChange, &before);
        EXPECT_EQ(gScreenError, c.expected) << c.vertices << " vertices from " << c.error;
        EXPECT_EQ(before, c.error);
        EXPECT_EQ(refineNeeded, c.expected == c.error ? 0 : 1);
    }
}

} // namespace
