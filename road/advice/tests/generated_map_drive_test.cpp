// The scripted drive over a map the road-map writer generates, read through
// the map data reader.
#include "road/advice/tests/generated_map.h"
#include "road/mapreader/MapDataReader.h"

#include <gtest/gtest.h>

namespace {

// The next use-case id to be handed out.
int32_t nextUseCase()
{
    int32_t probe = -1;
    EXPECT_EQ(MAPDATAREADER_RegisterUseCase(&probe), 1);
    MAPDATAREADER_UnRegisterUseCase(probe);
    return probe + 1;
}

TEST(GeneratedMapDrive, EightLinksWithAViaPoint)
{
    AdviceTempDir dir;
    const drive::RouteLayout layout = drive::EightLinkRoute();
    std::vector<int32_t> ids;
    std::string error;
    ASSERT_TRUE(drive::WriteRouteMap(layout.links, dir / "", &ids, &error)) << error;
    ASSERT_EQ(MAPDATAREADER_Initialise(dir / "map.prj.EU"), 1);
    {
        drive::Route route(layout, ids);
        drive::SampleGenerator generator;
        // The reader's own answers first: the stored name, and the shape of
        // the second link in its stored order.
        std::string name;
        generator->GetLinkName(ids[1], name);
        EXPECT_EQ(name, "Via Beta");
        std::vector<POINT> points;
        EXPECT_EQ(generator->GetLinkShape(ids[1], points), 1);
        EXPECT_EQ(points, layout.links[1].points);
        EXPECT_EQ(generator->GetLinkShape(987654, points), -3);

        const int32_t first = nextUseCase();
        drive::ExpectEightLinkDrive(drive::DriveEightLinkRoute(route));
        const int32_t last = nextUseCase() - 1;
        // Every use case of the shape lookups was handed back.
        EXPECT_GT(last - first, 100);
        for (int32_t id = first; id < last; ++id) {
            ASSERT_EQ(MAPDATAREADER_IsUseCaseRegistered(id), 0) << id;
        }
    }
    while (OpenMapData() != nullptr) {
        MAPDATAREADER_UnInitialise();
    }
}

} // namespace
