// The road build's dataset functions: their texts go to the road program's
// log entry, the placeholder stands at the handed-over position, and an
// open texture link file holds the link-file lock until it is closed.
#include "terrain/dam/dam_lib.h"
#include "terrain/view3d/ddsmgr.h"
#include "terrain/view3d/i3d_api.h"
#include "terrain/view3d/i3d_control.h"
#include "terrain/view3d/i3d_dataset.h"
#include "terrain/view3d/navsigns.h"
#include "terrain/view3d/refiner.h"
#include "terrain/view3d/tests/road_doubles_road.h"
#include "tools/terrainwriter/terrainwriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

class RoadDatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
            gRoadDoubles.texts.clear();
        }
        static uint16_t frame[I3D_FRAME_WIDTH * I3D_FRAME_HEIGHT];
        I3D_ControlInit(frame);
        ASSERT_EQ(Refiner_Init(), 0);
        ASSERT_EQ(InitNavSigns(4096, 0.8f), 0);
        char pattern[] = "/tmp/k5-road3d-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        std::snprintf(gI3D.basePath, sizeof gI3D.basePath, "%s", folder_.c_str());
        gI3D.placeholder = 0;
    }
    void TearDown() override
    {
        I3D_CloseTextureLinkFile();
        std::filesystem::remove_all(folder_);
    }

    static int LockValue()
    {
        int value = -1;
        sem_getvalue(&gI3DControl.linkFileLock, &value);
        return value;
    }

    void WriteLinks(const std::string& name) const
    {
        terrainwriter::TextureLinks links;
        links.tiles = 1;
        links.links.push_back({{"AREA", 0, 0, 256, 256}});
        ASSERT_TRUE(terrainwriter::WriteFile(folder_ + "/" + name + ".d2t", terrainwriter::WriteTextureLinks(links)));
    }

    std::string folder_;
};

TEST_F(RoadDatasetTest, FailuresAreLoggedAsErrors)
{
    EXPECT_EQ(I3D_OpenDataset("none"), -15);
    const std::string dds = folder_ + "/none.dds";
    EXPECT_TRUE(gRoadDoubles.Logged("ERR3D M3dOpenDataset: failed opening dataset " + dds + " ( #-15 )\n"));
    EXPECT_EQ(I3D_OpenTextureLinkFile("none"), -21);
    const std::string d2t = folder_ + "/none.d2t";
    EXPECT_TRUE(
        gRoadDoubles.Logged("ERR3D M3dOpenTextureLinkFile: failure in opening texture link file " + d2t + " ( #-21 )\n"));
    std::lock_guard<std::mutex> lock(gRoadDoubles.mutex);
    for (const auto& [level, text] : gRoadDoubles.texts) {
        EXPECT_EQ(level, 1) << text;
    }
}

TEST_F(RoadDatasetTest, AnOpenLinkFileHoldsTheLockUntilItIsClosed)
{
    WriteLinks("links");
    ASSERT_EQ(LockValue(), 1);
    ASSERT_EQ(I3D_OpenTextureLinkFile("links"), 0);
    EXPECT_EQ(LockValue(), 0);
    // Opening again closes the last one first: the lock is held once.
    ASSERT_EQ(I3D_OpenTextureLinkFile("links"), 0);
    EXPECT_EQ(LockValue(), 0);
    // A failed opening closes the open one and leaves the lock free, so
    // that a start waiting for it does not wait for ever.
    EXPECT_EQ(I3D_OpenTextureLinkFile("none"), -21);
    EXPECT_EQ(LockValue(), 1);
    ASSERT_EQ(I3D_OpenTextureLinkFile("links"), 0);
    // The paused loop closes it on its own thread.
    std::thread loop([] { I3D_CloseTextureLinkFile(); });
    loop.join();
    EXPECT_EQ(LockValue(), 1);
    I3D_CloseTextureLinkFile();
    EXPECT_EQ(LockValue(), 1);
}

TEST_F(RoadDatasetTest, ThePlaceholderStandsAtTheHandedOverPosition)
{
    I3D_SetPosition(1234567, 5432100);
    OpenDummyDataset();
    EXPECT_STREQ(gI3D.currentDataset, "DUMMY");
    EXPECT_EQ(gI3D.originX, 1234567);
    EXPECT_EQ(gI3D.originY, 5432100);
    EXPECT_EQ(gSignsMgr.originEast, 1234567);
    EXPECT_EQ(gSignsMgr.originNorth, 5432100);
    EXPECT_EQ(gI3DDatasetType, 0);
    EXPECT_TRUE(gRoadDoubles.Logged("* Opening DUMMY dataset *\n"));

    // Beyond the date line the placeholder takes the eastern type.
    I3D_SetPosition(20038400, 0);
    OpenDummyDataset();
    EXPECT_EQ(gI3DDatasetType, I3D_DATASET_EAST);
    gI3DDatasetType = 0;

    // Linking the camera to the boat asks for the handed-over pose.
    I3D_SetHeading(135.0f);
    gI3D.follow = 0;
    I3D_LinkCameraToBoat();
    EXPECT_EQ(gI3D.follow, 1);
    EXPECT_EQ(gI3D.requestedX, 20038400);
    EXPECT_EQ(gI3D.requestedY, 0);
    EXPECT_EQ(gI3D.requestedHeading, 135.0f);
}

// An origin and bounds past the integer ranges in a dataset's header are
// held to the ranges' ends (NaN 0) when the dataset is opened and its
// bounds are taken into the charts' range.
TEST_F(RoadDatasetTest, OriginAndBoundsPastTheRangesAreHeldToTheirEnds)
{
    ASSERT_EQ(InitDamLib(0x300000, nullptr, 1000, 4096, nullptr), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double originX, originY;
        double minX, maxX;
        int32_t x, y;
        double chartMinX, chartMaxX;
    };
    constexpr double kMost = 9223372036854775807.0;
    const Case cases[] = {
        {"inside", 1000.5, -2000.5, -10.5, 10.5, 1000, -2000, -10, 10},
        {"at the 32-bit ends", INT32_MAX, INT32_MIN, 0, 1, INT32_MAX, INT32_MIN, 0, 1},
        {"one past them", 2147483648.0, -2147483649.0, 0, 1, INT32_MAX, INT32_MIN, 0, 1},
        {"far past", 1e300, -1e300, -1e300, 1e300, INT32_MAX, INT32_MIN, -kMost - 1, kMost - I3D_MERCATOR_TURN},
        {"not numbers", nan, nan, nan, nan, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terrainwriter::DatasetContent dataset;
        dataset.originX = c.originX;
        dataset.originY = c.originY;
        dataset.world = {c.minX, 0, c.maxX, 1};
        ASSERT_TRUE(terrainwriter::WriteFile(folder_ + "/far.dds", terrainwriter::WriteDataset(dataset)));
        I3D_CloseDataset();
        ASSERT_EQ(I3D_OpenDataset("far"), 0);
        EXPECT_EQ(gI3D.originX, c.x);
        EXPECT_EQ(gI3D.originY, c.y);
        double minX = 1, minY = 1, maxX = 1, maxY = 1;
        const int32_t initialised = gI3D.initialised;
        gI3D.initialised = 1;
        const int32_t bounds = I3D_GetDatasetBounds("far", &minX, &minY, &maxX, &maxY, 1);
        gI3D.initialised = initialised;
        ASSERT_EQ(bounds, 0);
        EXPECT_EQ(minX, c.chartMinX);
        EXPECT_EQ(maxX, c.chartMaxX);
    }
    I3D_CloseDataset();
    gI3DDatasetType = 0;
    ShutDownDamLib();
}

TEST_F(RoadDatasetTest, TheCardsDatasetsAtMost25AndBoundsBeforeInitialisation)
{
    gRoadDoubles.datasets.clear();
    for (int i = 0; i < 30; ++i) {
        gRoadDoubles.datasets.push_back("area" + std::to_string(i));
    }
    gRoadDoubles.datasets.insert(gRoadDoubles.datasets.begin() + 1, std::string(DDS_NAME_SIZE, 'x'));
    EXPECT_EQ(I3D_ListDatasets(), 25);
    EXPECT_TRUE(gRoadDoubles.Logged("I2D_Available3DDatasets dds count = 25 "));
    EXPECT_STREQ(GetDdsnameList()[0], "area0");
    EXPECT_STREQ(GetDdsnameList()[1], "area1");   // the name too long for a slot is skipped
    EXPECT_STREQ(GetDdsnameList()[24], "area24");
    gRoadDoubles.datasets.clear();
    EXPECT_EQ(I3D_ListDatasets(), 0);

    const int32_t initialised = gI3D.initialised;
    gI3D.initialised = 0;
    double minX = 1, minY = 1, maxX = 1, maxY = 1;
    EXPECT_EQ(I3D_GetDatasetBounds("area0", &minX, &minY, &maxX, &maxY, 0), -24);
    gI3D.initialised = initialised;
}

} // namespace
