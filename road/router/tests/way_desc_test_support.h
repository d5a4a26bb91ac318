// What the way-description tests share: a route's arrays as the route
// plan hands them over, routers over shapes in memory or over a written
// network's link store, and a route described chunk by chunk.
#pragma once

#include "road/router/CRouteResult.h"
#include "road/router/CWayDescLib.h"
#include "road/router/tests/way_routers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// A route's per-link arrays and the pointer lists Build takes.
struct WayRoute {
    std::vector<int32_t> links, lengths, times;
    std::vector<uint8_t> kinds, counts, classes;
    std::vector<std::vector<int32_t>> successors;
    std::vector<std::vector<uint8_t>> successorClasses;

    // n links 1..n of length 100, time 10, kind 0, class 3, one successor
    // each (the next link; the last has none).
    static WayRoute Plain(int32_t n)
    {
        WayRoute r;
        for (int32_t i = 0; i < n; ++i) {
            r.links.push_back(i + 1);
            r.lengths.push_back(100);
            r.times.push_back(10);
            r.kinds.push_back(0);
            r.classes.push_back(3);
            r.successors.push_back(i + 1 < n ? std::vector<int32_t>{i + 2} : std::vector<int32_t>{});
            r.successorClasses.push_back(i + 1 < n ? std::vector<uint8_t>{3} : std::vector<uint8_t>{});
            r.counts.push_back(static_cast<uint8_t>(r.successors.back().size()));
        }
        return r;
    }
    static WayRoute Of(const CRouteResult& result)
    {
        WayRoute r;
        r.links = result.links;
        r.lengths = result.linkLengths;
        r.times = result.linkTimes;
        r.kinds = result.linkKinds;
        r.classes = result.roadClasses;
        r.successors = result.successorLinks;
        r.successorClasses = result.successorClasses;
        for (const std::vector<int32_t>& s : r.successors) {
            r.counts.push_back(static_cast<uint8_t>(s.size()));
        }
        return r;
    }
    // Sets link i's junction: its successors and their classes.
    void SetJunction(size_t i, const std::vector<int32_t>& links, uint8_t cls = 3)
    {
        successors[i] = links;
        successorClasses[i].assign(links.size(), cls);
        counts[i] = static_cast<uint8_t>(links.size());
    }

    void Build(CWayDescLib& lib)
    {
        successorPointers.clear();
        classPointers.clear();
        for (size_t i = 0; i < links.size(); ++i) {
            successorPointers.push_back(successors[i].data());
            classPointers.push_back(successorClasses[i].data());
        }
        lib.Build(static_cast<int16_t>(links.size()), links.data(), lengths.data(), times.data(), kinds.data(),
                  successorPointers.data(), counts.data(), classes.data(), classPointers.data());
    }

    std::vector<int32_t*> successorPointers;
    std::vector<uint8_t*> classPointers;
};

// A straight link from (0, 0) leaving at the turn angle (degrees,
// counter-clockwise from the way back along the arriving link, which runs
// about north into (0, 0)). Both lines lie half a degree past a whole
// degree, so that the whole degrees survive the truncation.
inline WAYSHAPE way_Ray(double turnAngle, double length = 1000)
{
    const double phi = (turnAngle + 270.5) * 3.14159265358979 / 180;
    return {{0, 0}, {static_cast<int32_t>(std::lround(length * std::cos(phi))),
                     static_cast<int32_t>(std::lround(length * std::sin(phi)))}};
}
inline WAYSHAPE way_Arriving()
{
    WAYSHAPE back = way_Ray(0);
    return {back[1], back[0]};
}

// One chunk's records.
struct WayChunk {
    int16_t first = 0;
    int16_t reached = 0;
    std::vector<ROUTESECTION> records;
};

// The route from link index 0 in chunks of `size` links (each from the
// last record's lastLinkIndex + 1), with the lines printed captured; stops
// when the route's end is reached, a count fails or a chunk does not move
// forward (a test failure).
inline std::vector<WayChunk> way_Describe(CWayDescLib& lib, int16_t linkCount, int16_t size)
{
    std::vector<WayChunk> chunks;
    int16_t first = 0;
    testing::internal::CaptureStdout();
    for (int guard = 0; guard < 10000; ++guard) {
        WayChunk chunk;
        chunk.first = first;
        const int16_t last = static_cast<int16_t>(std::min<int32_t>(first + size - 1, linkCount - 1));
        int16_t count = 0;
        if (lib.GetDescCount(first, last, &chunk.reached, &count) != 1) {
            break;
        }
        chunk.records.resize(static_cast<size_t>(count));
        int16_t filled = 0;
        EXPECT_EQ(lib.GetDescriptions(chunk.records.data(), &filled), 1);
        EXPECT_LE(filled, count);
        chunk.records.resize(static_cast<size_t>(filled));
        chunks.push_back(chunk);
        if (chunk.reached >= linkCount) {
            break;
        }
        const int16_t next = chunk.records.empty() ? chunk.reached
                                                   : static_cast<int16_t>(chunk.records.back().lastLinkIndex + 1);
        if (next <= first) {
            ADD_FAILURE() << "a chunk from " << first << " does not move forward";
            break;
        }
        first = next;
    }
    testing::internal::GetCapturedStdout();
    return chunks;
}

// Every chunk's records in order.
inline std::vector<ROUTESECTION> way_Records(const std::vector<WayChunk>& chunks)
{
    std::vector<ROUTESECTION> all;
    for (const WayChunk& c : chunks) {
        all.insert(all.end(), c.records.begin(), c.records.end());
    }
    return all;
}
