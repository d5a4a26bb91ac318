// The route deviator's test fixture: generated networks (tools/networkgen)
// served to the real road map matcher by the matcher's own test host, the
// route arrays a route plan would hand over, and the neighbours' records
// reset for every test.
#pragma once

#include "mapmatch/mapmatcherlib.h"
#include "mapmatch/tests/mm_host.h"
#include "road/gui/wm_windows.h"
#include "road/navigator/CRouteDeviator.h"
#include "road/navigator/tests/deviator/deviator_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

inline constexpr const char* kTheme = "Roads";

// The route arrays of a route plan, in vectors of exactly their size (so
// that a read past one is caught).
struct RouteArrays {
    std::vector<int32_t> links;
    std::vector<int32_t> lengths;
    std::vector<int32_t> times;
    std::vector<POINT> start;
    std::vector<POINT> end;
    std::vector<uint8_t> attributes;
    std::vector<uint8_t> itemCounts;
    std::vector<std::array<int32_t, 20>> itemStore;
    std::vector<int32_t*> items;

    // Lengths, times 1..n, attributes and item buffers for the links.
    static RouteArrays For(std::vector<int32_t> links, std::vector<int32_t> lengths = {});
};

// A route point at the position with the role.
ROUTEPOINT Point(int32_t x, int32_t y, enumFLAGTYPE role, const char* name = "");

// Links of a straight road network: consecutive links eastward from
// (0, 0) with the given lengths, each a straight segment with a vertex
// every 100 m or less. The ids are 1, 2, ... in that order.
std::vector<int32_t> AddEastwardLinks(networkgen::Network& network, const std::vector<int32_t>& lengths,
                                      int32_t y = 0);

class DeviatorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // SetRoute with the arrays: the points, MaxInvalidSignals and the two
    // distances in kilometres.
    int32_t SetRoute(RouteArrays& arrays, const std::vector<ROUTEPOINT>& points, int16_t maxInvalidSignals = 10,
                     float minStitchKm = 10.0f, float maxDeviationKm = 1.0f);
    // The real matcher over `network` (free matching), as the activity log
    // sets it up.
    void StartMatching();
    // The samples given one by one.
    void Feed(const std::vector<tagGPSSIGNAL>& samples);

    networkgen::Network network;
    CRouteDeviator deviator;
};
