// The scripted drives over the fake map reader.
#include "road/advice/tests/drive_route.h"
#include "road/advice/tests/dynamic/fake_map_reader.h"

#include <gtest/gtest.h>

namespace {

// The spec's links in the fake map, ids 101, 102, ...
std::vector<int32_t> fakeMapOf(const drive::RouteSpec& spec)
{
    fakemap_Clear();
    std::vector<int32_t> ids;
    for (size_t i = 0; i < spec.links.size(); ++i) {
        ids.push_back(101 + static_cast<int32_t>(i));
        const drive::MapLink& link = spec.links[i];
        fakemap_AddLink(drive::kTheme, ids.back(), link.name.empty() ? " " : link.name, {link.points});
    }
    return ids;
}

TEST(ScriptedDrive, EightLinksWithAViaPoint)
{
    const drive::RouteSpec spec = drive::EightLinkRoute();
    drive::Route route(spec, fakeMapOf(spec));
    drive::SampleGenerator generator;
    const std::vector<drive::Step> steps = drive::DriveEightLinkRoute(route);
    drive::ExpectEightLinkDrive(steps);
    EXPECT_EQ(fakemap_HeldUseCases(), 0);
}

} // namespace
