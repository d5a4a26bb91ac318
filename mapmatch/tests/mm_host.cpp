/*
 * Serves a generated network to the matcher through plain callbacks and sets up either the
 * library's matcher or one of the test's own on it. All callbacks share one host record: they read
 * the network and the error switches from it and leave their counters and last arguments there.
 * StartMatcher and ConfigureMatcher reset that record first, so a test has to set its switches
 * after them. The network is held by pointer and must outlive the matching. The remaining helpers
 * build routes, fixes, polylines and marker records for the tests.
 */
#include "mapmatch/tests/mm_host.h"

#include "mapmatch/map_matcher.h"
#include "mapmatch/signal_validator.h"
#include "mapmatch/tests/build_traits.h"

#include <algorithm>
#include <cstring>

namespace {

// The callbacks are plain function pointers without a context argument, so what they serve has to
// be reachable at file scope.
TestHost gHost;

} // namespace

TestHost& Host() { return gHost; }

void ResetHost(const networkgen::Network* network)
{
    // Assigning a fresh record clears switches, counters and the shape buffer together, so a field
    // added to TestHost is reset without a change here. Without a network the shape and one-way
    // callbacks fail, and the segments callback answers only if ids is set.
    gHost = TestHost{};
    gHost.network = network;
}

int16_t TestShape(int32_t segmentId, int16_t* count, tagVERTEX*& vertices)
{
    ++gHost.shapeCalls;
    const networkgen::Segment* segment = gHost.network ? gHost.network->Find(segmentId) : nullptr;
    // Fails before either output is written, so the caller sees its own values unchanged.
    if (segment == nullptr || gHost.unknownShapes.count(segmentId) != 0) {
        return 0;
    }
    // One buffer serves all calls, so the vertices handed out last only until the next shape call
    // or reset; a caller that needs two shapes must copy the first.
    gHost.buffer = ToVertices(segment->vertices);
    // An entry here changes only the number reported, not the vertices: with 2 for a segment of
    // three, the caller sees the first two.
    const auto reported = gHost.shapeCounts.find(segmentId);
    *count = reported != gHost.shapeCounts.end() ? reported->second : static_cast<int16_t>(gHost.buffer.size());
    vertices = gHost.missingVertices.count(segmentId) != 0 ? nullptr : gHost.buffer.data();
    return 1;
}

int16_t TestSegmentsInRect(uint32_t x, uint32_t y, uint32_t radius, int16_t* count, uint32_t* ids)
{
    ++gHost.segmentsCalls;
    // Recorded before the failure switch is looked at, so a test can check what was asked even
    // when the answer is a failure. The count comes in as the capacity of ids and goes out as the
    // number found.
    gHost.lastX = x;
    gHost.lastY = y;
    gHost.lastRadius = radius;
    gHost.lastCapacity = *count;
    if (gHost.failSegments || (gHost.network == nullptr && !gHost.ids)) {
        return 0;
    }
    // The fix's coordinates come as unsigned words: west and south of the
    // origin they are negative.
    std::vector<int32_t> found = gHost.ids ? *gHost.ids
                                           : gHost.network->Near(static_cast<int32_t>(x), static_cast<int32_t>(y),
                                                                 static_cast<int32_t>(radius),
                                                                 static_cast<size_t>(std::max<int16_t>(*count, 0)));
    // Limits the writing to the caller's capacity, with a negative one taken as 0. A reportedCount
    // replaces only the number given back: with 150 reported and room for 100, at most 100 ids are
    // written.
    const size_t written = std::min(found.size(), static_cast<size_t>(std::max<int16_t>(*count, 0)));
    for (size_t i = 0; i < written; ++i) {
        ids[i] = static_cast<uint32_t>(found[i]);
    }
    *count = gHost.reportedCount ? *gHost.reportedCount : static_cast<int16_t>(written);
    return 1;
}

int16_t TestOneWay(int32_t segmentId, int16_t* restriction)
{
    ++gHost.oneWayCalls;
    const networkgen::Segment* segment = gHost.network ? gHost.network->Find(segmentId) : nullptr;
    if (segment == nullptr) {
        return 0;
    }
    *restriction = segment->oneWay;
    return 1;
}

int16_t TestTypeRoad(int32_t segmentId, int16_t* wanted)
{
    // Unlike the one-way query, this one does not look the segment up, so an id outside the
    // network also succeeds and gets the default flag.
    ++gHost.typeRoadCalls;
    *wanted = gHost.unwanted.count(segmentId) != 0 ? 0 : gHost.wanted;
    return 1;
}

int16_t TestConnectivity(int32_t, int16_t* count, uint32_t*& ids)
{
    *count = 0;
    // Success with no neighbours, whatever the id. The set-up functions below do not install this
    // callback; only tests that set it themselves use it.
    ids = nullptr;
    return 1;
}

void StartMatcher(const networkgen::Network& network, int16_t useCase)
{
    ResetHost(&network);
    InstallMatcher(useCase);
}

void InstallMatcher(int16_t useCase)
{
    // Must come first: the setters refuse while the library has no matcher, and a new Initialize
    // drops callbacks set earlier. The results are not checked here, so a failed step shows up
    // only in a later match.
    MAPMATCHERLIB_Initialize(kLogExtent, 1.0, false, kLogBuffer, kLogBuffer, kLogBuffer);
    MAPMATCHERLIB_SetShapeFunctionPtr(TestShape);
    MAPMATCHERLIB_SetSegmentsInRectFunctionPtr(TestSegmentsInRect);
    MAPMATCHERLIB_SetOneWayQueryFunctionPtr(TestOneWay);
    kBuild.installTypeRoad(TestTypeRoad);
    MAPMATCHERLIB_SetWeightFactors(kLogHeadingFactor, kLogProximityFactor, 0);
    MAPMATCHERLIB_SetUseCase(useCase);
}

void ConfigureMatcher(CMapMatcher& matcher, const networkgen::Network& network, int16_t useCase)
{
    // Clears what an earlier set-up left and points the callbacks at this network before the
    // matcher can use them.
    ResetHost(&network);
    matcher.Initialize(kLogExtent, 1.0, false, kLogBuffer, kLogBuffer, kLogBuffer);
    matcher.SetShapeFunctionPtr(TestShape);
    matcher.SetSegmentsInRectFunctionPtr(TestSegmentsInRect);
    matcher.SetOneWayFunctionPtr(TestOneWay);
    kBuild.setTypeRoad(matcher, TestTypeRoad);
    matcher.SetRelativeWeights(kLogHeadingFactor, kLogProximityFactor, 0);
    matcher.SetUseCase(useCase);
}

TestRoute MakeRoute(const networkgen::Network& network, const networkgen::Path& path,
                    const std::vector<networkgen::Vertex>& usedPart)
{
    std::vector<int32_t> ids;
    std::vector<uint8_t> classes;
    for (const networkgen::Leg& leg : path) {
        ids.push_back(leg.segment);
        const networkgen::Segment* segment = network.Find(leg.segment);
        // A leg whose segment is not in the network still gets a class, which keeps the two lists
        // the same length.
        classes.push_back(segment != nullptr ? segment->roadClass : networkgen::kStreetClass);
    }
    TestRoute route = MakeRoute(ids, classes);
    route.usedPart = ToVertices(usedPart);
    return route;
}

TestRoute MakeRoute(const std::vector<int32_t>& ids, std::vector<uint8_t> classes)
{
    TestRoute route;
    route.ids = ids;
    // The route information refuses a null table or byte array, so both are filled with one blank
    // entry for each segment.
    route.values.assign(ids.size(), 0);
    route.table.assign(ids.size(), nullptr);
    route.bytes.assign(ids.size(), 0);
    route.classes = std::move(classes);
    // Pads a short class list with street classes and cuts a long one, so that there is exactly
    // one class for each id.
    route.classes.resize(ids.size(), networkgen::kStreetClass);
    return route;
}

int32_t InstallRoute(const TestRoute& route)
{
    // The route information borrows these arrays instead of copying them, so the route must stay
    // alive and unmoved while it is installed. The counts are narrowed to 16 bits, which limits a
    // route to 32767 ids.
    return MAPMATCHERLIB_SetRouteInformation2(static_cast<int16_t>(route.ids.size()), route.ids.data(),
                                              route.values.data(), route.table.data(), route.bytes.data(),
                                              route.classes.data(), static_cast<int16_t>(route.usedPart.size()),
                                              route.usedPart.data());
}

int32_t InstallRoute(CMapMatcher& matcher, const TestRoute& route)
{
    return matcher.SetRouteInformation2(static_cast<int16_t>(route.ids.size()), route.ids.data(), route.values.data(),
                                        route.table.data(), route.bytes.data(), route.classes.data(),
                                        static_cast<int16_t>(route.usedPart.size()), route.usedPart.data());
}

tagGPSSIGNAL Signal(int32_t x, int32_t y, int32_t heading, int32_t speed)
{
    return tagGPSSIGNAL{x, y, heading, 0, kBuild.speedWord(speed)};
}

std::vector<tagVERTEX> ToVertices(const std::vector<networkgen::Vertex>& vertices)
{
    std::vector<tagVERTEX> out;
    for (const networkgen::Vertex& v : vertices) {
        out.push_back(tagVERTEX{v.x, v.y});
    }
    return out;
}

std::vector<networkgen::Vertex> Straight(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int pieces)
{
    std::vector<networkgen::Vertex> vertices;
    for (int i = 0; i <= pieces; ++i) {
        // Widening to 64 bits keeps the difference and the product from overflowing. Multiplying
        // before dividing makes the last vertex land exactly on the end: 0 to 10 in 3 pieces gives
        // 0, 3, 6, 10. The number of pieces must be at least 1, since it is the divisor.
        vertices.push_back(networkgen::Vertex{x0 + static_cast<int32_t>((int64_t{x1} - x0) * i / pieces),
                                              y0 + static_cast<int32_t>((int64_t{y1} - y0) * i / pieces)});
    }
    return vertices;
}

tagGPSMATCHEDINFO Untouched()
{
    tagGPSMATCHEDINFO info;
    // Fills the padding between the fields as well, which the comparison of whole records in
    // IsUntouched relies on.
    std::memset(&info, 0x5A, sizeof info);
    return info;
}

bool IsUntouched(const tagGPSMATCHEDINFO& info)
{
    const tagGPSMATCHEDINFO untouched = Untouched();
    return std::memcmp(&info, &untouched, sizeof info) == 0;
}

int32_t ValidateHeading(int32_t previous, int32_t heading)
{
    const tagMAPRECT extent{-100, 100, 100, -100};
    // Both fixes stand at the origin, inside the extent, with the same speed of 10, so only the
    // headings can change the answer.
    const tagGPSSIGNAL last{0, 0, previous, 0, 10};
    CSignalValidator validator;
    validator.Initialise(tagGPSSIGNAL{0, 0, heading, 0, 10}, extent);
    return validator.ValidateSignal(&last);
}
