// The host of the map matcher's tests: callbacks that serve a generated
// network (tools/networkgen), with counters and switches for the error
// cases, and the set-up the activity log makes.
#pragma once

#include "mapmatch/mapmatcherlib.h"
#include "tools/networkgen/networkgen.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

struct TestHost {
    const networkgen::Network* network = nullptr;
    // The segments callback: answers these ids (in this order) instead of
    // the network's, reports this count instead of the number written, or
    // fails.
    std::optional<std::vector<int32_t>> ids;
    std::optional<int16_t> reportedCount;
    bool failSegments = false;
    // The shape callback: segments it does not know, counts it reports
    // instead of the real one, segments it gives a count without vertices.
    std::set<int32_t> unknownShapes;
    std::map<int32_t, int16_t> shapeCounts;
    std::set<int32_t> missingVertices;
    // The road-type query: the flag it writes for every segment but these.
    int16_t wanted = 1;
    std::set<int32_t> unwanted;

    int shapeCalls = 0;
    int segmentsCalls = 0;
    int typeRoadCalls = 0;
    int oneWayCalls = 0;
    uint32_t lastX = 0;
    uint32_t lastY = 0;
    uint32_t lastRadius = 0;
    int16_t lastCapacity = 0;
    std::vector<tagVERTEX> buffer;
};

// The host the callbacks serve; a fresh one for each test.
TestHost& Host();
void ResetHost(const networkgen::Network* network = nullptr);

int16_t TestShape(int32_t segmentId, int16_t* count, tagVERTEX*& vertices);
int16_t TestSegmentsInRect(uint32_t x, uint32_t y, uint32_t radius, int16_t* count, uint32_t* ids);
int16_t TestOneWay(int32_t segmentId, int16_t* restriction);
int16_t TestTypeRoad(int32_t segmentId, int16_t* wanted);
int16_t TestConnectivity(int32_t segmentId, int16_t* count, uint32_t*& ids);

// The activity log's extent, buffers, radius and factors.
constexpr tagMAPRECT kLogExtent{-25000000, 15433199, 25000000, -15433199};
constexpr int32_t kLogBuffer = 120;
constexpr int16_t kLogHeadingFactor = 5;
constexpr int16_t kLogProximityFactor = 9;

// Initialises the library as the activity log does (buffers 120, radius
// 120, factors 5, 9, 0, use case 0) with the test callbacks on `network`,
// the road-type query where the build has one.
void StartMatcher(const networkgen::Network& network, int16_t useCase = 0);
// The same without touching the host (while another thread matches).
void InstallMatcher(int16_t useCase = 0);

class CMapMatcher;
// The same set-up on a matcher of the test's own.
void ConfigureMatcher(CMapMatcher& matcher, const networkgen::Network& network, int16_t useCase = 0);

// Installs `path` as the route: its ids, street classes with highway legs
// as 10, and with `usedPart` the first segment's used part.
struct TestRoute {
    std::vector<int32_t> ids;
    std::vector<int32_t> values;
    std::vector<uint32_t*> table;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> classes;
    std::vector<tagVERTEX> usedPart;
};
TestRoute MakeRoute(const networkgen::Network& network, const networkgen::Path& path,
                    const std::vector<networkgen::Vertex>& usedPart = {});
// A route of the ids with these road classes (street classes without).
TestRoute MakeRoute(const std::vector<int32_t>& ids, std::vector<uint8_t> classes = {});
int32_t InstallRoute(const TestRoute& route);
int32_t InstallRoute(CMapMatcher& matcher, const TestRoute& route);

// A fix; the speed is written as the build's host writes it.
tagGPSSIGNAL Signal(int32_t x, int32_t y, int32_t heading, int32_t speed = 10);
// A straight polyline of `pieces` equal sub-segments.
std::vector<networkgen::Vertex> Straight(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int pieces);
// A record filled with a value no match writes.
tagGPSMATCHEDINFO Untouched();
bool IsUntouched(const tagGPSMATCHEDINFO& info);
// The plausibility test's answer for a moving fix with the heading after
// an accepted fix with the previous heading.
int32_t ValidateHeading(int32_t previous, int32_t heading);
std::vector<tagVERTEX> ToVertices(const std::vector<networkgen::Vertex>& vertices);
