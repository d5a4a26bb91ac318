/*
 * Builds street grids as network models, writes a model to disk, opens it through the ROUTERLIB
 * interface and asks it for routes. Each route helper works in two phases: the calculate call
 * reports how many links and end points the route has, then buffers of that size are handed to the
 * matching result call. Blocks lends the interface raw memory for per-link successors, and
 * takeLists trims it into the returned RouterLibRoute. Stdout is captured around these calls, and
 * gtest allows one capture at a time, so callers must not hold one of their own.
 */
#include "road/router/tests/router_lib_test_support.h"

#include <algorithm>

// The link order fixes which index a test must use. For 3 columns and 2 rows, links 0 to 3 are
// horizontal and 4 to 6 vertical. A single row or column simply leaves one of the two groups
// empty.
roadnet::Network routerlib_Grid(int32_t columns, int32_t rows, int32_t step, bool geographic, int32_t x0,
                                int32_t y0)
{
    roadnet::Network n;
    n.geographic = geographic;
    // A geographic tile spans four steps whatever the step is; a planar one stays at 4000, which
    // equals four steps only at the default step of 1000.
    n.tileSize = geographic ? 4 * step : 4000;
    n.speeds = {{2, 10}};
    const auto add = [&](roadnet::Point a, roadnet::Point b) {
        roadnet::Link l;
        // The middle point uses integer division, so ends at 0 and 1000 give 500, while an odd sum
        // loses its half.
        l.shape = {a, {(a.x + b.x) / 2, (a.y + b.y) / 2}, b};
        l.roadType = 2;
        l.linkClass = 0;
        n.links.push_back(l);
    };
    const auto at = [&](int32_t i, int32_t j) { return roadnet::Point{x0 + i * step, y0 + j * step}; };
    for (int32_t j = 0; j < rows; ++j) {
        for (int32_t i = 0; i + 1 < columns; ++i) {
            add(at(i, j), at(i + 1, j));
        }
    }
    for (int32_t i = 0; i < columns; ++i) {
        for (int32_t j = 0; j + 1 < rows; ++j) {
            add(at(i, j), at(i, j + 1));
        }
    }
    return n;
}

RouterLibNetwork::RouterLibNetwork(const roadnet::Network& network, const std::string& name, roadnet::Damage damage)
{
    base_ = dir_ / ("networkdata/" + name);
    EXPECT_EQ(roadnet::Write(network, base_, &layout_, damage), "");
    testing::internal::CaptureStdout();
    // The result is stored rather than checked here, so a test that writes a damaged network can
    // examine `opened` itself.
    opened = ROUTERLIB_Open(netPath().c_str(), &handle, &linkCount, &geographic, network.dataVersion);
    ROUTERLIB_SetTravelMode(handle, 3);
    ROUTERLIB_SetRouteType(handle, ROUTETYPE_FASTEST);
    ROUTERLIB_SetRouteLevel(handle, 2);
    testing::internal::GetCapturedStdout();
}

RouterLibNetwork::~RouterLibNetwork()
{
    // This body runs before the members are destroyed, so the handle is closed while the folder
    // owned by dir_ still exists.
    ROUTERLIB_Close(handle);
}

namespace {

// Per-link blocks of the interface's room and the pointer lists to them.
struct Blocks {
    // The outer vectors get their full size here and must not grow or be copied later, because the
    // pointer lists refer to the inner buffers. Entries that the interface leaves unwritten keep
    // -7 or 0xEE.
    explicit Blocks(size_t n) : successors(n, std::vector<int32_t>(ROUTERLIB_SUCCESSOR_ROOM, -7)),
                                classes(n, std::vector<uint8_t>(ROUTERLIB_SUCCESSOR_ROOM, 0xEE))
    {
        for (size_t i = 0; i < n; ++i) {
            successorPointers.push_back(successors[i].data());
            classPointers.push_back(classes[i].data());
        }
    }
    std::vector<std::vector<int32_t>> successors;
    std::vector<std::vector<uint8_t>> classes;
    std::vector<int32_t*> successorPointers;
    std::vector<uint8_t*> classPointers;
};

// The per-link lists sized for the request's link count; that count.
size_t sizeLists(RouterLibRoute& r)
{
    // A negative link count is treated as zero, which leaves every list empty.
    const size_t n = static_cast<size_t>(std::max(r.linkCount, 0));
    r.links.assign(n, 0);
    r.lengths.assign(n, 0);
    r.times.assign(n, 0);
    r.kinds.assign(n, 0);
    r.counts.assign(n, 0);
    r.classes.assign(n, 0);
    return n;
}

void takeLists(RouterLibRoute& r, Blocks& blocks)
{
    for (size_t i = 0; i < r.links.size(); ++i) {
        // The last link has no following link on the route, so its lists stay empty whatever its
        // count says: counts of 2, 1 and 5 give lists of 2, 1 and 0 entries. Other counts must not
        // exceed ROUTERLIB_SUCCESSOR_ROOM.
        const size_t count = i + 1 < r.links.size() ? r.counts[i] : 0;
        r.successors.emplace_back(blocks.successors[i].begin(), blocks.successors[i].begin() + count);
        r.successorClasses.emplace_back(blocks.classes[i].begin(), blocks.classes[i].begin() + count);
    }
}

}  // namespace

RouterLibRoute routerlib_Single(int32_t handle, const std::vector<POINT>& points, int16_t heading, std::string* lines)
{
    RouterLibRoute r;
    int32_t reserved = 0;
    r.startCounts.assign(1, 0);
    r.endCounts.assign(1, 0);
    testing::internal::CaptureStdout();
    r.result = ROUTERLIB_CalculateRoute(handle, points.data(), static_cast<int32_t>(points.size()), &r.length,
                                        &r.time, &reserved, &r.linkCount, 0, &r.startCounts[0], &r.endCounts[0],
                                        heading, 0);
    // Sizing has to wait until the calculation has filled in linkCount and the end piece counts.
    const size_t n = sizeLists(r);
    r.startShapes.assign(1, POLYLINE(static_cast<size_t>(r.startCounts[0])));
    r.endShapes.assign(1, POLYLINE(static_cast<size_t>(r.endCounts[0])));
    Blocks blocks(n);
    r.copied = ROUTERLIB_GetRouteResult(handle, r.links.data(), r.lengths.data(), r.times.data(),
                                        r.startShapes[0].data(), r.endShapes[0].data(), r.kinds.data(),
                                        blocks.successorPointers.data(), r.counts.data());
    const std::string printed = testing::internal::GetCapturedStdout();
    if (lines != nullptr) {
        *lines = printed;
    }
    // This result call receives no class buffers, so r.classes stays zero and successorClasses
    // holds only the 0xEE fill.
    takeLists(r, blocks);
    return r;
}

RouterLibRoute routerlib_Combined(int32_t handle, const std::vector<POINT>& points, int16_t heading,
                                  int32_t legOption)
{
    RouterLibRoute r;
    int32_t reserved = 0;
    // Three points make two legs. With one point or none a single leg is still kept, so the count
    // arrays are never empty.
    const size_t legs = points.size() > 1 ? points.size() - 1 : 1;
    r.startCounts.assign(legs, 0);
    r.endCounts.assign(legs, 0);
    testing::internal::CaptureStdout();
    r.result = ROUTERLIB_CalculateCombRoute(handle, points.data(), static_cast<int32_t>(points.size()), &r.length,
                                            &r.time, &reserved, &r.linkCount, 0, r.startCounts.data(),
                                            r.endCounts.data(), heading, legOption);
    const size_t n = sizeLists(r);
    std::vector<POINT*> starts;
    std::vector<POINT*> ends;
    for (size_t j = 0; j < legs; ++j) {
        r.startShapes.emplace_back(static_cast<size_t>(r.startCounts[j]));
        r.endShapes.emplace_back(static_cast<size_t>(r.endCounts[j]));
    }
    // Pointers are collected in a second loop, once the shape lists have stopped growing.
    for (size_t j = 0; j < legs; ++j) {
        starts.push_back(r.startShapes[j].data());
        ends.push_back(r.endShapes[j].data());
    }
    Blocks blocks(n);
    r.copied = ROUTERLIB_GetCombRouteResult(handle, r.links.data(), r.lengths.data(), r.times.data(), starts.data(),
                                            ends.data(), r.kinds.data(), blocks.successorPointers.data(),
                                            r.counts.data(), r.classes.data(), blocks.classPointers.data());
    testing::internal::GetCapturedStdout();
    takeLists(r, blocks);
    return r;
}
