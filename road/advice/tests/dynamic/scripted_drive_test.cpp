// The scripted drives over the fake map reader.
#include "road/advice/tests/drive_route.h"
#include "road/advice/tests/dynamic/fake_map_reader.h"

#include <gtest/gtest.h>

namespace {

// The layout's links in the fake map, ids 101, 102, ...
std::vector<int32_t> fakeMapOf(const drive::RouteLayout& layout)
{
    // The fake map is shared by the tests of this program, so links left by an earlier test are
    // dropped first.
    fakemap_Clear();
    std::vector<int32_t> ids;
    for (size_t i = 0; i < layout.links.size(); ++i) {
        ids.push_back(101 + static_cast<int32_t>(i));
        const drive::MapLink& link = layout.links[i];
        // A link without a name is stored with a single blank as its name.
        fakemap_AddLink(drive::kTheme, ids.back(), link.name.empty() ? " " : link.name, {link.points});
    }
    return ids;
}

TEST(ScriptedDrive, EightLinksWithAViaPoint)
{
    const drive::RouteLayout layout = drive::EightLinkRoute();
    drive::Route route(layout, fakeMapOf(layout));
    drive::SampleGenerator generator;
    const std::vector<drive::Step> steps = drive::DriveEightLinkRoute(route);
    drive::ExpectEightLinkDrive(steps);
    // Each use case registered during the drive must have been released by its end.
    EXPECT_EQ(fakemap_HeldUseCases(), 0);
}

} // namespace
