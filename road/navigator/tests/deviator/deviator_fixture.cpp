/*
 * Prepares what a deviator test starts from: a generated road network, the arrays and points of a
 * route, and a clean call record. SetUp replaces the shared record first and only then points it
 * at this fixture's network, because GetCommonPoint answers from there. The route is handed over
 * as raw pointers into a RouteArrays, whose vectors must agree in length. StartMatching comes
 * before a check that needs the matcher, and TearDown releases it after each test.
 */
#include "road/navigator/tests/deviator/deviator_fixture.h"

#include <algorithm>

RouteArrays RouteArrays::For(std::vector<int32_t> links, std::vector<int32_t> lengths)
{
    RouteArrays a;
    const size_t n = links.size();
    a.links = std::move(links);
    a.lengths = lengths.empty() ? std::vector<int32_t>(n, 1000) : std::move(lengths);
    for (size_t i = 0; i < n; ++i) {
        a.times.push_back(static_cast<int32_t>(i + 1));
        a.attributes.push_back(static_cast<uint8_t>(40 + i));
        a.itemCounts.push_back(static_cast<uint8_t>(i % 20));
        std::array<int32_t, 20> values{};
        values.fill(static_cast<int32_t>(7000 + i));
        a.itemStore.push_back(values);
    }
    // The pointers are taken in a second pass because push_back above may move the store. They
    // point into this object's own store, so a copied RouteArrays would still refer to the buffers
    // of its source.
    for (auto& values : a.itemStore) {
        a.items.push_back(values.data());
    }
    return a;
}

ROUTEPOINT Point(int32_t x, int32_t y, enumFLAGTYPE role, const char* name)
{
    ROUTEPOINT p;
    p.id = 77;
    p.x = x;
    p.y = y;
    p.name = name;
    p.role = role;
    p.kind = SEL_ADDRESS;
    return p;
}

std::vector<int32_t> AddEastwardLinks(networkgen::Network& network, const std::vector<int32_t>& lengths, int32_t y)
{
    std::vector<int32_t> ids;
    int32_t x = 0;
    for (const int32_t length : lengths) {
        const int pieces = std::max(1, length / 100);
        ids.push_back(network.Add(Straight(x, y, x + length, y, pieces)));
        // The next link starts on exactly the vertex where this one ends, which GetCommonPoint
        // needs to find them joined.
        x += length;
    }
    return ids;
}

void DeviatorTest::SetUp()
{
    dev_ResetCalls();
    dev_Calls().network = &network;
    deviator.SetThemeName(kTheme);
}

void DeviatorTest::TearDown() { MAPMATCHERLIB_Release(); }

int32_t DeviatorTest::SetRoute(RouteArrays& a, const std::vector<ROUTEPOINT>& points, int16_t maxInvalidSignals,
                               float minStitchKm, float maxDeviationKm)
{
    return deviator.SetRoute(points, static_cast<int32_t>(a.links.size()), a.links.data(), a.lengths.data(),
                             a.times.data(), static_cast<int16_t>(a.start.size()), static_cast<int16_t>(a.end.size()),
                             a.start.empty() ? nullptr : a.start.data(), a.end.empty() ? nullptr : a.end.data(),
                             a.attributes.data(), a.items.data(), a.itemCounts.data(), maxInvalidSignals, minStitchKm,
                             maxDeviationKm);
}

void DeviatorTest::StartMatching() { StartMatcher(network, MM_USE_FREE); }

void DeviatorTest::Feed(const std::vector<tagGPSSIGNAL>& samples)
{
    for (const tagGPSSIGNAL& s : samples) {
        deviator.AddOffRouteSample(s);
    }
}
